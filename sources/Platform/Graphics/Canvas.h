// A drawing context over cairo, in points: paths, paints, images, clipping, blending, text.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"

typedef struct _cairo cairo_t;

namespace gfx {

class Font;

enum class FillRule { NonZero, EvenOdd };
enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };

// Porter-Duff and separable blend modes (cairo operators).
enum class BlendMode {
  Normal,      // source over
  Multiply,
  Screen,
  Overlay,
  Darken,
  Lighten,
  ColorDodge,
  ColorBurn,
  SoftLight,
  HardLight,
  Difference,
  Exclusion,
  Hue,
  Saturation,
  Color,
  Luminosity,
  Clear,
  Copy,        // source replaces destination
  SourceIn,
  SourceOut,
  SourceAtop,
  DestinationOver,
  DestinationIn,
  DestinationOut,
  DestinationAtop,
  Xor,
  PlusLighter,  // additive, saturating
};

struct GradientStop {
  double offset = 0;  // 0…1
  Color color;
};

// Colour stops of a linear or radial gradient, in order of offset.
struct Gradient {
  std::vector<GradientStop> stops;
  Gradient() = default;
  Gradient(std::vector<GradientStop> s) : stops(std::move(s)) {}
  // Two colours at 0 and 1.
  Gradient(Color from, Color to) : stops{{0, from}, {1, to}} {}
};

// Whether a gradient continues its end colours past its start and end points.
enum GradientExtend : unsigned {
  ExtendNone = 0,
  ExtendBeforeStart = 1,
  ExtendAfterEnd = 2,
  ExtendBoth = 3,
};

struct PaintPattern;
struct MaskLayer;

// Something to fill or stroke with: a solid colour, a gradient or a tiled image.
class Paint {
 public:
  Paint() = default;
  Paint(Color c);
  static Paint linear(const Gradient& g, Point start, Point end, unsigned extend = ExtendBoth);
  static Paint radial(const Gradient& g, Point startCenter, float startRadius, Point endCenter,
                      float endRadius, unsigned extend = ExtendBoth);
  // The image repeated at its own point size, anchored at `phase` in user space.
  static Paint pattern(const Image& tile, Point phase = {}, FilterQuality quality = FilterQuality::Good);

  bool isSolid() const { return !mPattern; }
  Color color() const { return mColor; }  // the solid colour
  const Image& patternImage() const { return mImage; }

 private:
  friend class Canvas;
  Color mColor = Color::black();
  std::shared_ptr<PaintPattern> mPattern;  // gradients and tiles
  Image mImage;
};

// Draws in points. An offscreen canvas has a base scale (pixels per point); the current transform
// is relative to that. Fill and stroke paints, line style, alpha and blend mode belong to the
// graphics state that save()/restore() keep. Operations on a path consume it (as the phone does);
// the *Preserve forms keep it.
class Canvas {
 public:
  // Wraps an external cairo context (adds a reference). Its transform at this moment becomes the
  // canvas's point space; `scale` is the device pixels per point there (baseScale()).
  explicit Canvas(cairo_t* cr, float scale = 1);
  virtual ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cairo() const { return mCr; }
  float baseScale() const { return mScale; }

  // Graphics state stack. Unbalanced restores are ignored.
  void save();
  void restore();
  int saveDepth() const { return static_cast<int>(mStack.size()); }
  // Saves now and restores when it goes out of scope.
  class SavedState {
   public:
    explicit SavedState(Canvas& c) : mCanvas(c) { mCanvas.save(); }
    ~SavedState() { mCanvas.restore(); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

   private:
    Canvas& mCanvas;
  };

  // Transforms (prepended to the current one, as the phone's context functions do).
  void translate(float dx, float dy);
  void scale(float sx, float sy);
  void rotate(float radians);
  void concat(const AffineTransform& t);
  // User space to the canvas's point space (excludes the base scale).
  AffineTransform currentTransform() const;
  // Replaces the user transform (relative to the base scale).
  void setTransform(const AffineTransform& t);
  // User space to device pixels.
  AffineTransform deviceTransform() const;

  // Path building. Angles in radians, positive towards +y; arc goes with increasing angle.
  void beginPath();
  void moveTo(Point p);
  void lineTo(Point p);
  void curveTo(Point c1, Point c2, Point end);
  void quadCurveTo(Point c, Point end);
  void arc(Point center, float radius, float startAngle, float endAngle);
  void arcNegative(Point center, float radius, float startAngle, float endAngle);
  void addRect(const Rect& r);
  // Corner radius clamped to half the shorter side.
  void addRoundedRect(const Rect& r, float radius);
  void addEllipse(const Rect& r);
  void addLines(const std::vector<Point>& points);
  void closePath();
  bool hasCurrentPoint() const;
  Point currentPoint() const;
  // The path's bounding box in user space (null when there is no path).
  Rect pathBounds() const;

  void fill(FillRule rule = FillRule::NonZero);
  void fillPreserve(FillRule rule = FillRule::NonZero);
  void stroke();
  void strokePreserve();
  // Intersects the clip with the current path (consumed).
  void clip(FillRule rule = FillRule::NonZero);
  void clipToRect(const Rect& r);
  // Masks what follows with the alpha of an image drawn into the rectangle. Masks intersect;
  // restore() lifts them with the rest of the state.
  void clipToMask(const Image& mask, const Rect& r);
  // The clip's bounding box in user space.
  Rect clipBounds() const;

  void fillRect(const Rect& r);
  void strokeRect(const Rect& r);
  void fillEllipse(const Rect& r);
  void strokeEllipse(const Rect& r);
  void strokeLine(Point from, Point to);
  // Makes the rectangle transparent (ignores paint, alpha and blend mode; respects the clip).
  void clearRect(const Rect& r);
  // Makes the whole canvas transparent, or one colour (ignoring the clip and the transform).
  void clear(Color c = Color::clear());
  // Covers the clip area with the fill paint.
  void paint();

  // Paints.
  void setFillColor(Color c) { setFillPaint(Paint(c)); }
  void setStrokeColor(Color c) { setStrokePaint(Paint(c)); }
  void setFillPaint(const Paint& p);
  void setStrokePaint(const Paint& p);
  const Paint& fillPaint() const { return mState.fill; }
  const Paint& strokePaint() const { return mState.stroke; }

  // Line style.
  void setLineWidth(float w);
  float lineWidth() const;
  void setLineCap(LineCap cap);
  void setLineJoin(LineJoin join);
  void setMiterLimit(float limit);
  // Lengths of on/off runs; an empty list gives solid lines.
  void setLineDash(const std::vector<float>& lengths, float phase = 0);

  void setAntialias(bool on);
  bool antialias() const { return mState.antialias; }
  void setBlendMode(BlendMode mode);
  BlendMode blendMode() const { return mState.blend; }
  // Global alpha applied to every fill, stroke, image and text.
  void setAlpha(float alpha);
  float alpha() const { return mState.alpha; }

  // Gradients fill the clip area (clip first to limit them).
  void drawLinearGradient(const Gradient& g, Point start, Point end, unsigned extend = ExtendNone);
  void drawRadialGradient(const Gradient& g, Point startCenter, float startRadius, Point endCenter,
                          float endRadius, unsigned extend = ExtendNone);

  // Images. The whole image into a rectangle (scaled to fit it).
  void drawImage(const Image& image, const Rect& dest, FilterQuality quality = FilterQuality::Good);
  // At its own point size with its top-left corner at the point.
  void drawImage(const Image& image, Point topLeft, FilterQuality quality = FilterQuality::Good);
  // A part of the image (in the image's points) into a rectangle; nothing outside the part bleeds in.
  void drawImagePart(const Image& image, const Rect& source, const Rect& dest,
                     FilterQuality quality = FilterQuality::Good);
  // The image repeated at its own size from the rectangle's top-left corner, clipped to it.
  void drawTiledImage(const Image& image, const Rect& dest, FilterQuality quality = FilterQuality::Good);

  // Groups: everything drawn until the matching end is composed at once with an alpha (and the
  // blend mode current at begin).
  void beginTransparencyLayer(float alpha = 1);
  void endTransparencyLayer();

  // Text in the fill paint. `topLeft` is the top-left corner of the first line's box (as the
  // phone's point drawing does); the first baseline lies ascender points below it. Returns the size.
  Size drawText(std::string_view text, Point topLeft, const Font& font);
  // Wrapped and aligned inside a rectangle, clipped to its height by whole lines; returns the size.
  Size drawText(std::string_view text, const Rect& rect, const Font& font,
                LineBreakMode mode = LineBreakMode::WordWrap,
                TextAlignment alignment = TextAlignment::Left);
  // One line with its baseline's left end at the point.
  void drawTextAtBaseline(std::string_view text, Point baselineLeft, const Font& font);
  // A prepared layout; `topLeft` as above.
  void drawLayout(const TextLayout& layout, Point topLeft);

  // A new transparent image of a size in points at a scale, drawn by `draw` in points.
  static Image makeImage(Size points, float scale, const std::function<void(Canvas&)>& draw);

  // Raw cairo drawing that ends in fills (cairo_fill, pango_cairo_show_layout, ...): runs `draw`
  // with the fill paint as source and the blend mode, global alpha and masks applied.
  void paintWith(const std::function<void(cairo_t*)>& draw);

 protected:
  Canvas() = default;
  void attach(cairo_t* cr, float scale);

 private:
  struct State {
    Paint fill;
    Paint stroke{Color::black()};
    float alpha = 1;
    BlendMode blend = BlendMode::Normal;
    bool antialias = true;
    std::vector<std::shared_ptr<MaskLayer>> masks;
  };
  struct Layer {
    std::size_t depth;  // mStack size after the layer's own save
    float alpha;
  };
  // Runs one drawing operation with paint, alpha, blend mode and masks applied. Without a paint
  // the operation sets its own source (images).
  void perform(const Paint* paint, const std::function<void()>& op);
  void setSource(const Paint& p, float alpha);
  void drawSurface(cairo_surface_t* surface, double pixelsPerPointX, double pixelsPerPointY,
                   const Rect& dest, FilterQuality quality, bool pad);
  void endLayer();

  cairo_t* mCr = nullptr;
  float mScale = 1;
  AffineTransform mBase;  // the context's transform when attached: user space starts there
  float mOpAlpha = 1;     // alpha an operation with its own source applies (1 inside groups)
  State mState;
  std::vector<State> mStack;
  std::vector<Layer> mLayers;
};

// A canvas drawing into its own transparent pixel buffer at a scale: the way new images are made.
class OffscreenCanvas : public Canvas {
 public:
  // Size in points; pixels = ceil(points × scale). An empty size makes a 0×0 canvas that draws
  // nothing and gives a null image.
  OffscreenCanvas(Size points, float scale);
  // Starts from a copy of an image's pixels, at its scale.
  explicit OffscreenCanvas(const Image& start);
  ~OffscreenCanvas() override;

  Size size() const { return mSize; }
  int pixelWidth() const { return mPixelWidth; }
  int pixelHeight() const { return mPixelHeight; }
  // A snapshot of the pixels so far (copied); the canvas can go on drawing.
  Image image() const;
  // The pixels without copying; the canvas draws nothing afterwards.
  Image takeImage();

 private:
  Size mSize;
  int mPixelWidth = 0;
  int mPixelHeight = 0;
  cairo_surface_t* mSurface = nullptr;
  bool mTaken = false;
};

}  // namespace gfx
