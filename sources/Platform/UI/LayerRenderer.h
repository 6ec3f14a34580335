// Draws a layer tree with cairo.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/LayerState.h"

typedef struct _cairo cairo_t;

namespace ui {

class Layer;

// Draws a layer tree with cairo: transforms, alpha groups, clips (also rounded), masks, cached
// glows, and fast paths that blit images unscaled when they land on whole device pixels, also
// after a quarter turn. With the compositor's frame records it also blits rasterised subtrees of
// layers that did not change, and draws what moves more cheaply: moved pictures at whole pixels,
// turned ones with a fast bilinear filter. Still frames stay exact.
class LayerRenderer {
 public:
  // `scale`: device pixels per point of the target; `time`: when the presentation values are taken.
  LayerRenderer(cairo_t* cr, float scale, double time);

  // Only what can reach this device rectangle is drawn (null: no limit).
  void setCullRect(const gfx::Rect& deviceRect) { mCull = deviceRect; }
  // Uses what the compositor's damage pass recorded for frame `frame` (see RenderCache); copies of
  // subtrees are kept for what lies within `screen` (device pixels).
  void useFrameRecords(std::uint64_t frame, const gfx::Rect& screen);

  // Draws the layer placed in its superlayer, whose space maps to device pixels by `parentToDevice`.
  void drawLayer(Layer& layer, const gfx::AffineTransform& parentToDevice);
  // Draws the layer's own look (background, contents, sublayers, border) in its bounds space,
  // which maps to device pixels by `toDevice`, with an alpha for everything.
  void drawContent(Layer& layer, const LayerState& s, const gfx::AffineTransform& toDevice, float alpha);

  // The layer's look in its bounds (sublayers included, its own opacity, transform and shadow not).
  static gfx::Image snapshot(Layer& layer, float scale, double time);
  // Brings the layer's glow image up to date; false when it has none.
  static bool ensureShadow(Layer& layer, const LayerState& s, float scale, double time);
  // What the layer draws itself (bounds, glow), in its bounds space.
  static gfx::Rect visualRect(const Layer& layer, const LayerState& s);
  // Extents of the layer and everything under it, in its bounds space.
  static gfx::Rect subtreeExtents(const Layer& layer, const LayerState& s, double time);
  // Whether the layer's picture, drawn whole at full strength on whole pixels, or its background
  // pattern of an opaque tile, is opaque all over the device rectangle: then nothing drawn before
  // it shows there.
  static bool hidesAllBeneath(Layer& layer, const gfx::AffineTransform& parentToDevice,
                              const gfx::Rect& deviceArea, double time, float scale);

 private:
  // The opaque-pattern half of hidesAllBeneath, for a whole-pixel device area.
  static bool patternHides(Layer& layer, const LayerState& s, const gfx::AffineTransform& m,
                           const gfx::Rect& area);
  void drawImage(const gfx::Image& image, const gfx::Rect& dest, const gfx::AffineTransform& toDevice,
                 float alpha, Layer* cacheOwner);
  // `opaque`: the tile has no see-through pixel (then it is copied in rather than blended).
  void drawPattern(const gfx::Image& tile, const gfx::Rect& area, float radius,
                   const gfx::AffineTransform& toDevice, float alpha, bool opaque);
  // Whether the layer's background pattern is of an opaque tile (worked out once per tile).
  static bool patternOpaque(Layer& layer);
  bool culled(const gfx::Rect& deviceRect) const;
  bool sublayerReaches(const Layer& layer, const LayerState& s,
                       const gfx::AffineTransform& toDevice) const;
  // The layer's rasterised look for this frame, brought up to date when that pays; null when the
  // layer is to be drawn as it is. `extents`: of the subtree, in the layer's bounds space;
  // `origin`: where the copy goes, in device pixels.
  const gfx::Image* subtreeCopy(Layer& layer, const LayerState& s,
                                const gfx::AffineTransform& toDevice, const gfx::Rect& extents,
                                gfx::Point& origin);
  bool drawsCheaply(const Layer& layer, const LayerState& s,
                    const gfx::AffineTransform& toDevice) const;
  static void dropCopiesBelow(Layer& layer);
  // A later sibling's picture that hides what lies beneath it, in device pixels.
  struct PendingCover {
    Layer* layer;
    gfx::Rect rect;
  };
  std::optional<PendingCover> coverOf(Layer& layer,
                                      const gfx::AffineTransform& parentToDevice) const;

  cairo_t* mCr;
  float mScale;
  double mTime;
  gfx::Rect mCull = gfx::Rect::null();
  bool mRecords = false;
  std::uint64_t mFrame = 0;
  gfx::Rect mScreen = gfx::Rect::null();
  // For the layer being drawn: pictures that move may land on whole pixels (`mSnap`), turned ones
  // may use the fast filter (`mFast`).
  bool mSnap = false;
  bool mFast = false;
  // Pictures drawn later over what is being drawn (the compositor's frames only).
  std::vector<PendingCover> mCovers;
};

}  // namespace ui
