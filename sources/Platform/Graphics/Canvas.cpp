// Canvas operations mapped onto cairo, with the phone's separate fill/stroke paints and global alpha.
#include "Platform/Graphics/Canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/ImageCodecs.h"
#include "Platform/Graphics/TextLayoutCache.h"

namespace gfx {

// A cairo gradient or surface pattern shared by copies of a Paint.
struct PaintPattern {
  cairo_pattern_t* pattern = nullptr;
  // Takes over the caller's reference and releases it in the destructor. Copying is deleted
  // because two holders would release the same reference twice; Paint shares the holder through a
  // shared_ptr instead.
  explicit PaintPattern(cairo_pattern_t* p) : pattern(p) {}
  ~PaintPattern() { cairo_pattern_destroy(pattern); }
  PaintPattern(const PaintPattern&) = delete;
  PaintPattern& operator=(const PaintPattern&) = delete;
};

// An image mask locked to the device space in force when it was set.
struct MaskLayer {
  Image image;
  // Maps device positions to mask pixels. Kept in device terms so that later changes to the user
  // transform do not move the mask; perform() joins it with the transform current at drawing time.
  cairo_matrix_t deviceToPattern;
};

namespace {

cairo_matrix_t toCairo(const AffineTransform& t) {
  cairo_matrix_t m;
  // Both sides use the same order: a, b are the x axis's image (xx, yx) and c, d the y axis's (xy,
  // yy). fromCairo() must mirror it, since transforms make the round trip through both.
  cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
  return m;
}

AffineTransform fromCairo(const cairo_matrix_t& m) { return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}; }

void addStops(cairo_pattern_t* p, const Gradient& g) {
  for (const GradientStop& s : g.stops) {
    const Color& c = s.color;
    // Offsets are brought into 0 to 1, so a stop at 1.2 lands on the end of the gradient.
    cairo_pattern_add_color_stop_rgba(p, std::clamp(s.offset, 0.0, 1.0), c.r, c.g, c.b, c.a);
  }
}

cairo_operator_t toCairo(BlendMode m) {
  switch (m) {
    case BlendMode::Normal: return CAIRO_OPERATOR_OVER;
    case BlendMode::Multiply: return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::Screen: return CAIRO_OPERATOR_SCREEN;
    case BlendMode::Overlay: return CAIRO_OPERATOR_OVERLAY;
    case BlendMode::Darken: return CAIRO_OPERATOR_DARKEN;
    case BlendMode::Lighten: return CAIRO_OPERATOR_LIGHTEN;
    case BlendMode::ColorDodge: return CAIRO_OPERATOR_COLOR_DODGE;
    case BlendMode::ColorBurn: return CAIRO_OPERATOR_COLOR_BURN;
    case BlendMode::SoftLight: return CAIRO_OPERATOR_SOFT_LIGHT;
    case BlendMode::HardLight: return CAIRO_OPERATOR_HARD_LIGHT;
    case BlendMode::Difference: return CAIRO_OPERATOR_DIFFERENCE;
    case BlendMode::Exclusion: return CAIRO_OPERATOR_EXCLUSION;
    case BlendMode::Hue: return CAIRO_OPERATOR_HSL_HUE;
    case BlendMode::Saturation: return CAIRO_OPERATOR_HSL_SATURATION;
    case BlendMode::Color: return CAIRO_OPERATOR_HSL_COLOR;
    case BlendMode::Luminosity: return CAIRO_OPERATOR_HSL_LUMINOSITY;
    case BlendMode::Clear: return CAIRO_OPERATOR_CLEAR;
    case BlendMode::Copy: return CAIRO_OPERATOR_SOURCE;
    case BlendMode::SourceIn: return CAIRO_OPERATOR_IN;
    case BlendMode::SourceOut: return CAIRO_OPERATOR_OUT;
    case BlendMode::SourceAtop: return CAIRO_OPERATOR_ATOP;
    case BlendMode::DestinationOver: return CAIRO_OPERATOR_DEST_OVER;
    case BlendMode::DestinationIn: return CAIRO_OPERATOR_DEST_IN;
    case BlendMode::DestinationOut: return CAIRO_OPERATOR_DEST_OUT;
    case BlendMode::DestinationAtop: return CAIRO_OPERATOR_DEST_ATOP;
    case BlendMode::Xor: return CAIRO_OPERATOR_XOR;
    case BlendMode::PlusLighter: return CAIRO_OPERATOR_ADD;
  }
  // Reached for a value that matches no enumerator; it then draws as Normal.
  return CAIRO_OPERATOR_OVER;
}

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

// ---- Paint

Paint::Paint(Color c) : mColor(c) {}

Paint Paint::linear(const Gradient& g, Point start, Point end, unsigned extend) {
  Paint p;
  cairo_pattern_t* pat = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
  addStops(pat, g);
  // Cairo's extend mode covers both ends at once, so any flag other than ExtendNone pads both.
  // Extending one end alone is done by the clip in drawLinearGradient().
  cairo_pattern_set_extend(pat, extend == ExtendNone ? CAIRO_EXTEND_NONE : CAIRO_EXTEND_PAD);
  p.mPattern = std::make_shared<PaintPattern>(pat);
  return p;
}

Paint Paint::radial(const Gradient& g, Point c0, float r0, Point c1, float r1, unsigned extend) {
  Paint p;
  // Negative radii are raised to zero, which leaves a point circle.
  cairo_pattern_t* pat = cairo_pattern_create_radial(c0.x, c0.y, std::max(0.0f, r0), c1.x, c1.y,
                                                     std::max(0.0f, r1));
  addStops(pat, g);
  cairo_pattern_set_extend(pat, extend == ExtendNone ? CAIRO_EXTEND_NONE : CAIRO_EXTEND_PAD);
  p.mPattern = std::make_shared<PaintPattern>(pat);
  return p;
}

Paint Paint::pattern(const Image& tile, Point phase, FilterQuality quality) {
  Paint p;
  // With no tile there is nothing to repeat, so the paint becomes a transparent solid colour and
  // needs no pattern.
  if (tile.isNull()) {
    p.mColor = Color::clear();
    return p;
  }
  cairo_pattern_t* pat = cairo_pattern_create_for_surface(tile.cairoSurface());
  cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pat, static_cast<cairo_filter_t>(cairoFilterValue(quality)));
  // User space → tile pixels: tiles are laid at the image's point size from the phase point.
  cairo_matrix_t m;
  // The translation is added after the scale but acts first on a point: pixel = (user - phase) *
  // scale. With scale 2 and phase 10, user x 13 reads tile pixel 6.
  cairo_matrix_init_scale(&m, tile.scale(), tile.scale());
  cairo_matrix_translate(&m, -phase.x, -phase.y);
  cairo_pattern_set_matrix(pat, &m);
  p.mPattern = std::make_shared<PaintPattern>(pat);
  p.mImage = tile;
  return p;
}

// ---- Canvas

Canvas::Canvas(cairo_t* cr, float scale) { attach(cr, scale); }

// Layers are ended before plain saves are undone, so a context that the caller still references
// gets its groups and saves back in balance, and unfinished layers are still composed.
Canvas::~Canvas() {
  while (!mLayers.empty()) endLayer();
  while (!mStack.empty()) restore();
  if (mCr) cairo_destroy(mCr);
}

void Canvas::attach(cairo_t* cr, float scale) {
  if (mCr) cairo_destroy(mCr);
  // Takes its own reference, so the caller keeps its own and must release it separately, as the
  // OffscreenCanvas constructor does.
  mCr = cr ? cairo_reference(cr) : nullptr;
  mScale = (std::isfinite(scale) && scale > 0) ? scale : 1.0f;
  // The base is the transform in force at attach time. currentTransform() and setTransform() work
  // relative to it, which hides a scale set up beforehand from callers. It must be invertible
  // because currentTransform() inverts it; otherwise identity is used.
  mBase = {};
  if (mCr) {
    cairo_matrix_t m;
    cairo_get_matrix(mCr, &m);
    mBase = fromCairo(m);
    if (!mBase.isInvertible()) mBase = {};
  }
}

void Canvas::save() {
  if (!mCr) return;
  // Two stacks move together: cairo keeps the transform, clip and line settings, while mStack
  // keeps paints, alpha, blend mode and masks. Pushing or popping one without the other would pair
  // a state with the wrong clip.
  cairo_save(mCr);
  mStack.push_back(mState);
}

void Canvas::restore() {
  if (!mCr || mStack.empty()) return;
  // The save a layer made is undone by ending the layer (cairo cannot restore across a group).
  if (!mLayers.empty() && mLayers.back().depth == mStack.size()) {
    endLayer();
    return;
  }
  cairo_restore(mCr);
  mState = std::move(mStack.back());
  mStack.pop_back();
}

void Canvas::translate(float dx, float dy) {
  // A non-finite offset counts as zero while the other axis still moves; scale(), by contrast,
  // ignores the whole call.
  if (mCr) cairo_translate(mCr, finiteOr(dx, 0), finiteOr(dy, 0));
}

void Canvas::scale(float sx, float sy) {
  // A zero scale would make the matrix singular, which puts cairo into a permanent error state.
  if (!mCr || !std::isfinite(sx) || !std::isfinite(sy) || sx == 0 || sy == 0) return;
  cairo_scale(mCr, sx, sy);
}

void Canvas::rotate(float radians) {
  if (!mCr || !std::isfinite(radians)) return;
  cairo_matrix_t m = toCairo(AffineTransform::makeRotation(radians));
  cairo_transform(mCr, &m);
}

void Canvas::concat(const AffineTransform& t) {
  // Singular or non-finite transforms are dropped, leaving the current one as it was, for the same
  // reason as a zero scale.
  if (!mCr || !t.isInvertible() || !std::isfinite(t.tx) || !std::isfinite(t.ty)) return;
  cairo_matrix_t m = toCairo(t);
  // Applied in front of the existing transform: new coordinates pass through t first, then through
  // what was already set.
  cairo_transform(mCr, &m);
}

AffineTransform Canvas::currentTransform() const {
  if (!mCr) return {};
  cairo_matrix_t m;
  cairo_get_matrix(mCr, &m);
  // user → device = user → points · base, so user → points = user → device · base⁻¹.
  return fromCairo(m).concat(mBase.invert());
}

void Canvas::setTransform(const AffineTransform& t) {
  if (!mCr || !t.isInvertible()) return;
  // The counterpart of currentTransform(): t is followed by the base, so passing the identity
  // returns to the transform found at attach rather than to raw device pixels.
  cairo_matrix_t m = toCairo(t.concat(mBase));
  cairo_set_matrix(mCr, &m);
}

AffineTransform Canvas::deviceTransform() const {
  if (!mCr) return {};
  cairo_matrix_t m;
  cairo_get_matrix(mCr, &m);
  return fromCairo(m);
}

// ---- paths

void Canvas::beginPath() {
  if (mCr) cairo_new_path(mCr);
}
void Canvas::moveTo(Point p) {
  if (mCr) cairo_move_to(mCr, p.x, p.y);
}
void Canvas::lineTo(Point p) {
  if (!mCr) return;
  // Without a current point the line has no start, so its end becomes the start of a new subpath.
  if (cairo_has_current_point(mCr)) cairo_line_to(mCr, p.x, p.y);
  else cairo_move_to(mCr, p.x, p.y);
}
void Canvas::curveTo(Point c1, Point c2, Point e) {
  if (!mCr) return;
  // With no current point the curve starts at its first control point.
  if (!cairo_has_current_point(mCr)) cairo_move_to(mCr, c1.x, c1.y);
  cairo_curve_to(mCr, c1.x, c1.y, c2.x, c2.y, e.x, e.y);
}
void Canvas::quadCurveTo(Point c, Point e) {
  if (!mCr) return;
  if (!cairo_has_current_point(mCr)) cairo_move_to(mCr, c.x, c.y);
  double x0, y0;
  // The start point enters the formula below, so it has to exist before this call. On one axis,
  // start 0, control 3 and end 6 give cubic controls at 2 and 4.
  cairo_get_current_point(mCr, &x0, &y0);
  // The cubic with the same shape: control points two thirds of the way to the quadratic's.
  cairo_curve_to(mCr, x0 + 2.0 / 3 * (c.x - x0), y0 + 2.0 / 3 * (c.y - y0), e.x + 2.0 / 3 * (c.x - e.x),
                 e.y + 2.0 / 3 * (c.y - e.y), e.x, e.y);
}
void Canvas::arc(Point c, float r, float a0, float a1) {
  // Cairo runs from a0 towards increasing angles, adding full turns to a1 if it is smaller, and
  // joins an existing current point to the arc's start with a line. arcNegative() runs towards
  // decreasing angles.
  if (mCr && r >= 0 && std::isfinite(a0) && std::isfinite(a1)) cairo_arc(mCr, c.x, c.y, r, a0, a1);
}
void Canvas::arcNegative(Point c, float r, float a0, float a1) {
  if (mCr && r >= 0 && std::isfinite(a0) && std::isfinite(a1)) cairo_arc_negative(mCr, c.x, c.y, r, a0, a1);
}
void Canvas::addRect(const Rect& r) {
  if (mCr && !r.isNull()) cairo_rectangle(mCr, r.x(), r.y(), r.width(), r.height());
}
void Canvas::addRoundedRect(const Rect& rect, float radius) {
  if (!mCr || rect.isNull()) return;
  // Standardized first so that width and height are not negative when they bound the radius.
  Rect r = rect.standardized();
  // Half the shorter side is the largest radius that fits: a 100 by 40 rectangle asked for 50 gets
  // 20 and becomes a capsule. A non-finite radius gives square corners.
  float rad = std::clamp(finiteOr(radius, 0), 0.0f, std::min(r.width(), r.height()) / 2);
  if (rad <= 0) {
    addRect(r);
    return;
  }
  // Starts afresh so no line is drawn from an earlier point. The four quarter arcs follow in order
  // around the shape, and cairo adds the straight sides between them.
  cairo_new_sub_path(mCr);
  cairo_arc(mCr, r.maxX() - rad, r.minY() + rad, rad, -M_PI / 2, 0);
  cairo_arc(mCr, r.maxX() - rad, r.maxY() - rad, rad, 0, M_PI / 2);
  cairo_arc(mCr, r.minX() + rad, r.maxY() - rad, rad, M_PI / 2, M_PI);
  cairo_arc(mCr, r.minX() + rad, r.minY() + rad, rad, M_PI, 3 * M_PI / 2);
  cairo_close_path(mCr);
}
void Canvas::addEllipse(const Rect& rect) {
  if (!mCr || rect.isNull()) return;
  Rect r = rect.standardized();
  // A zero side would become a zero scale below.
  if (r.width() <= 0 || r.height() <= 0) return;
  // Draws a unit circle under a stretched transform. Cairo converts points to device space as they
  // are added, and the path is not part of the saved state, so restoring keeps the ellipse but
  // leaves the pen of a later stroke unstretched.
  cairo_save(mCr);
  cairo_translate(mCr, r.midX(), r.midY());
  cairo_scale(mCr, r.width() / 2, r.height() / 2);
  cairo_new_sub_path(mCr);
  cairo_arc(mCr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(mCr);
  cairo_restore(mCr);
}
void Canvas::addLines(const std::vector<Point>& pts) {
  if (!mCr || pts.empty()) return;
  // Begins a new subpath even if there is a current point, unlike lineTo(). A single point only
  // moves there.
  cairo_move_to(mCr, pts[0].x, pts[0].y);
  for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(mCr, pts[i].x, pts[i].y);
}
void Canvas::closePath() {
  if (mCr) cairo_close_path(mCr);
}
bool Canvas::hasCurrentPoint() const { return mCr && cairo_has_current_point(mCr); }
Point Canvas::currentPoint() const {
  if (!hasCurrentPoint()) return {};
  double x, y;
  cairo_get_current_point(mCr, &x, &y);
  return {static_cast<float>(x), static_cast<float>(y)};
}
Rect Canvas::pathBounds() const {
  if (!mCr) return Rect::null();
  double x0, y0, x1, y1;
  cairo_path_extents(mCr, &x0, &y0, &x1, &y1);
  // Cairo reports an empty path as all zeros. The current point tells that apart from a real path
  // collapsed at the origin.
  if (x0 == 0 && y0 == 0 && x1 == 0 && y1 == 0 && !cairo_has_current_point(mCr)) return Rect::null();
  return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
}

// ---- drawing core

void Canvas::setSource(const Paint& p, float alpha) {
  if (p.isSolid()) {
    const Color& c = p.mColor;
    cairo_set_source_rgba(mCr, c.r, c.g, c.b, c.a * alpha);
  } else {
    // The alpha is not used for patterns. perform() sends a pattern with alpha below 1 through a
    // group and passes 1 here.
    cairo_set_source(mCr, p.mPattern->pattern);
  }
}

// The common route for drawing with the state's alpha, blend mode and masks. A plain case runs op
// straight on the target; otherwise op draws into a group that is composed once. Pass null for
// paint when op sets its own source, which then has to apply mOpAlpha itself. The callers own the
// path: op may keep it, and they clear it afterwards.
void Canvas::perform(const Paint* paint, const std::function<void()>& op) {
  if (!mCr) return;
  const float alpha = mState.alpha;
  if (alpha <= 0) {
    // Nothing shows, but the path is still consumed by the caller's op semantics.
    return;
  }
  const bool masked = !mState.masks.empty();
  // A solid colour carries the global alpha itself, an operation with its own source applies
  // mOpAlpha; gradients and patterns need a group painted with the alpha.
  const bool grouped = masked || (alpha < 1 && paint && !paint->isSolid());
  cairo_operator_t op0 = toCairo(mState.blend);
  if (!grouped) {
    cairo_set_operator(mCr, op0);
    if (paint) setSource(*paint, alpha);
    // Valid only while op runs; it goes back to 1 right after.
    mOpAlpha = alpha;
    op();
    mOpAlpha = 1;
    return;
  }
  // Inside the group everything is drawn at full strength with OVER. Alpha and blend mode wait
  // until composition, so they act once on the finished result and not on each overlapping part.
  cairo_push_group(mCr);
  cairo_set_operator(mCr, CAIRO_OPERATOR_OVER);
  if (paint) setSource(*paint, 1);
  mOpAlpha = 1;
  op();
  cairo_pattern_t* group = cairo_pop_group(mCr);
  // Keeps the operator and the group source from staying set on the context after composition.
  cairo_save(mCr);
  cairo_set_operator(mCr, op0);
  if (masked) {
    // Each mask multiplies the coverage: the group is composed through them one by one.
    cairo_pattern_t* current = group;
    cairo_matrix_t userToDevice;
    cairo_get_matrix(mCr, &userToDevice);
    // Handles all masks but the last, each through an intermediate group. With three masks this
    // runs twice; with one it does not run, and the single mask is applied directly to the target
    // below.
    for (std::size_t i = 0; i + 1 < mState.masks.size(); ++i) {
      cairo_push_group(mCr);
      cairo_set_source(mCr, current);
      cairo_pattern_t* mask = cairo_pattern_create_for_surface(mState.masks[i]->image.cairoSurface());
      cairo_matrix_t m;
      // Cairo wants pattern matrices from user space, and multiply applies its first argument
      // first: user to device, then device to mask pixels.
      cairo_matrix_multiply(&m, &userToDevice, &mState.masks[i]->deviceToPattern);
      cairo_pattern_set_matrix(mask, &m);
      cairo_pattern_set_extend(mask, CAIRO_EXTEND_PAD);
      cairo_set_operator(mCr, CAIRO_OPERATOR_OVER);
      cairo_mask(mCr, mask);
      cairo_pattern_destroy(mask);
      // Frees intermediate results as they are replaced; the context's source still holds a
      // reference. The original group is excluded because it is released once at the end.
      if (current != group) cairo_pattern_destroy(current);
      current = cairo_pop_group(mCr);
    }
    const MaskLayer& last = *mState.masks.back();
    cairo_pattern_t* mask = cairo_pattern_create_for_surface(last.image.cairoSurface());
    cairo_matrix_t m;
    cairo_matrix_multiply(&m, &userToDevice, &last.deviceToPattern);
    cairo_pattern_set_matrix(mask, &m);
    // The clip ends the mask at its rectangle; padding keeps its edges from fading inside it.
    cairo_pattern_set_extend(mask, CAIRO_EXTEND_PAD);
    if (alpha < 1) {
      // Fold the alpha into the source so one mask call does both.
      cairo_push_group(mCr);
      cairo_set_source(mCr, current);
      cairo_paint_with_alpha(mCr, alpha);
      if (current != group) cairo_pattern_destroy(current);
      current = cairo_pop_group(mCr);
    }
    cairo_set_source(mCr, current);
    // This call reaches the real target, so it is the one that uses the state's blend mode.
    cairo_mask(mCr, mask);
    cairo_pattern_destroy(mask);
    if (current != group) cairo_pattern_destroy(current);
  } else {
    cairo_set_source(mCr, group);
    cairo_paint_with_alpha(mCr, alpha);
  }
  cairo_restore(mCr);
  cairo_pattern_destroy(group);
}

void Canvas::fill(FillRule rule) {
  if (!mCr) return;
  cairo_set_fill_rule(mCr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  // The path is preserved here and dropped on the next line, so it is gone afterwards even when
  // alpha is 0 and perform() returns without running the operation.
  perform(&mState.fill, [this] { cairo_fill_preserve(mCr); });
  cairo_new_path(mCr);
}

void Canvas::fillPreserve(FillRule rule) {
  if (!mCr) return;
  cairo_set_fill_rule(mCr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  // The path stays, so an outline can follow with stroke() without building the shape again.
  perform(&mState.fill, [this] { cairo_fill_preserve(mCr); });
}

void Canvas::stroke() {
  if (!mCr) return;
  // Width, caps, joins and dashes come from cairo's own state, where the setters put them.
  perform(&mState.stroke, [this] { cairo_stroke_preserve(mCr); });
  cairo_new_path(mCr);
}

void Canvas::strokePreserve() {
  if (mCr) perform(&mState.stroke, [this] { cairo_stroke_preserve(mCr); });
}

void Canvas::clip(FillRule rule) {
  if (!mCr) return;
  cairo_set_fill_rule(mCr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  // Intersects with the existing clip and consumes the path. A clip can shrink but not grow until
  // the matching restore().
  cairo_clip(mCr);
}

void Canvas::clipToRect(const Rect& r) {
  if (!mCr) return;
  // Any path under construction is discarded, otherwise it would become part of the clip.
  cairo_new_path(mCr);
  if (r.isNull() || r.isEmpty()) {
    // Nothing may be drawn any more at this level.
    cairo_rectangle(mCr, 0, 0, 0, 0);
  } else {
    cairo_rectangle(mCr, r.x(), r.y(), r.width(), r.height());
  }
  cairo_clip(mCr);
}

void Canvas::clipToMask(const Image& mask, const Rect& r) {
  if (!mCr) return;
  // Without a mask or an area nothing can show through, so everything is clipped away.
  if (mask.isNull() || r.isEmpty()) {
    clipToRect(Rect::zero());
    return;
  }
  auto layer = std::make_shared<MaskLayer>();
  layer->image = mask;
  // Pattern space (mask pixels) from device space: undo the CTM, then map the rectangle.
  cairo_matrix_t toUser;
  // Despite its name this holds user to device until the inversion on the next line.
  cairo_get_matrix(mCr, &toUser);
  cairo_matrix_invert(&toUser);
  cairo_matrix_t userToPattern;
  // Maps the rectangle onto the whole mask. A 64-pixel-wide mask over a rectangle at x 10 and 32
  // wide sends user x 26 to (26 - 10) * 2 = 32, its middle.
  cairo_matrix_init_scale(&userToPattern, mask.pixelWidth() / static_cast<double>(r.width()),
                          mask.pixelHeight() / static_cast<double>(r.height()));
  cairo_matrix_translate(&userToPattern, -r.x(), -r.y());
  cairo_matrix_multiply(&layer->deviceToPattern, &toUser, &userToPattern);
  // Outside the rectangle the mask is transparent; clipping to it also speeds the groups up.
  cairo_new_path(mCr);
  cairo_rectangle(mCr, r.x(), r.y(), r.width(), r.height());
  cairo_clip(mCr);
  // Masks live in the state, so restore() removes them together with the clip made above. Several
  // masks add up, and perform() multiplies them.
  mState.masks.push_back(std::move(layer));
}

Rect Canvas::clipBounds() const {
  if (!mCr) return Rect::null();
  double x0, y0, x1, y1;
  cairo_clip_extents(mCr, &x0, &y0, &x1, &y1);
  // An empty clip is reported as a null rectangle; otherwise the bounds are in the current user
  // space.
  if (x1 <= x0 || y1 <= y0) return Rect::null();
  return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
}

void Canvas::fillRect(const Rect& r) {
  // This helper and its siblings below replace whatever path was being built. A null rectangle
  // adds nothing, so the fill then has an empty path.
  beginPath();
  addRect(r);
  fill();
}
void Canvas::strokeRect(const Rect& r) {
  beginPath();
  addRect(r);
  stroke();
}
void Canvas::fillEllipse(const Rect& r) {
  beginPath();
  addEllipse(r);
  fill();
}
void Canvas::strokeEllipse(const Rect& r) {
  beginPath();
  addEllipse(r);
  stroke();
}
void Canvas::strokeLine(Point a, Point b) {
  beginPath();
  moveTo(a);
  lineTo(b);
  stroke();
}

void Canvas::clearRect(const Rect& r) {
  if (!mCr || r.isNull()) return;
  // Goes to cairo directly and not through perform(), so alpha, blend mode and masks have no say;
  // the transform and the clip still do.
  cairo_save(mCr);
  cairo_new_path(mCr);
  cairo_rectangle(mCr, r.x(), r.y(), r.width(), r.height());
  cairo_set_operator(mCr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(mCr);
  cairo_restore(mCr);
}

void Canvas::clear(Color c) {
  if (!mCr) return;
  cairo_save(mCr);
  // With no transform and no clip the colour reaches the whole current target, and SOURCE replaces
  // what was there, alpha included. The surrounding save brings transform and clip back.
  cairo_identity_matrix(mCr);
  cairo_reset_clip(mCr);
  cairo_set_operator(mCr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(mCr, c.r, c.g, c.b, c.a);
  cairo_paint(mCr);
  cairo_restore(mCr);
}

// Covers the whole clip area with the fill paint and leaves the current path alone.
void Canvas::paint() { perform(&mState.fill, [this] { cairo_paint(mCr); }); }

void Canvas::setFillPaint(const Paint& p) { mState.fill = p; }
void Canvas::setStrokePaint(const Paint& p) { mState.stroke = p; }

void Canvas::setLineWidth(float w) {
  // Unusable widths are ignored and the earlier width stays. Cairo applies the transform in force
  // at stroke time, so the line scales with it.
  if (mCr && std::isfinite(w) && w >= 0) cairo_set_line_width(mCr, w);
}
float Canvas::lineWidth() const { return mCr ? static_cast<float>(cairo_get_line_width(mCr)) : 1.0f; }
void Canvas::setLineCap(LineCap cap) {
  if (!mCr) return;
  cairo_set_line_cap(mCr, cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                          : cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                   : CAIRO_LINE_CAP_BUTT);
}
void Canvas::setLineJoin(LineJoin join) {
  if (!mCr) return;
  cairo_set_line_join(mCr, join == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                           : join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                     : CAIRO_LINE_JOIN_MITER);
}
void Canvas::setMiterLimit(float limit) {
  // Limits below 1 are ignored and the earlier limit stays.
  if (mCr && std::isfinite(limit) && limit >= 1) cairo_set_miter_limit(mCr, limit);
}
void Canvas::setLineDash(const std::vector<float>& lengths, float phase) {
  if (!mCr) return;
  std::vector<double> d;
  double total = 0;
  for (float v : lengths) {
    // Negative or non-finite lengths would put cairo into an error state.
    if (!std::isfinite(v) || v < 0) {
      // One bad length discards the whole pattern, and lines become solid.
      cairo_set_dash(mCr, nullptr, 0, 0);
      return;
    }
    d.push_back(v);
    total += v;
  }
  // Covers both an empty list, which means solid lines, and all-zero lengths, which cairo treats
  // as an error.
  if (total <= 0) {
    cairo_set_dash(mCr, nullptr, 0, 0);
    return;
  }
  cairo_set_dash(mCr, d.data(), static_cast<int>(d.size()), finiteOr(phase, 0));
}

void Canvas::setAntialias(bool on) {
  // Stored in both places: cairo does the work, and the copy in the state follows save() and
  // restore().
  mState.antialias = on;
  if (mCr) cairo_set_antialias(mCr, on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}
void Canvas::setBlendMode(BlendMode mode) { mState.blend = mode; }
// NaN would pass through clamp unchanged, so it is caught first and means opaque.
void Canvas::setAlpha(float alpha) { mState.alpha = std::isnan(alpha) ? 1.0f : std::clamp(alpha, 0.0f, 1.0f); }

// ---- gradients

void Canvas::drawLinearGradient(const Gradient& g, Point start, Point end, unsigned extend) {
  if (!mCr || g.stops.empty()) return;
  Paint p = Paint::linear(g, start, end, extend == ExtendNone ? ExtendNone : ExtendBoth);
  double dx = end.x - start.x, dy = end.y - start.y;
  double len = std::hypot(dx, dy);
  cairo_save(mCr);
  // A zero-length gradient has no direction and therefore no boundary line, so it is left
  // unclipped.
  if (extend != ExtendBoth && extend != ExtendNone && len > 0) {
    // One end extends: clip to the half-plane on the other end's side of its boundary line.
    double ux = dx / len, uy = dy / len;
    double x0, y0, x1, y1;
    cairo_clip_extents(mCr, &x0, &y0, &x1, &y1);
    // Large enough for the clip shape to reach past the visible area from either end, wherever the
    // gradient starts.
    double big = std::hypot(x1 - x0, y1 - y0) + std::hypot(start.x - x0, start.y - y0) + len + 1;
    // Extending before the start keeps what lies behind the end point; extending after the end
    // keeps what lies ahead of the start. For a gradient from (0, 0) to (10, 0) extended after its
    // end, base is (0, 0), dir is 1, and x >= 0 remains.
    Point base = (extend & ExtendBeforeStart) ? end : start;
    double dir = (extend & ExtendBeforeStart) ? -1 : 1;
    double bx = base.x, by = base.y;
    cairo_new_path(mCr);
    // The first two corners lie on the boundary line through base, at right angles to the
    // gradient; the next two are pushed away from it along dir.
    cairo_move_to(mCr, bx - uy * big, by + ux * big);
    cairo_line_to(mCr, bx + uy * big, by - ux * big);
    cairo_line_to(mCr, bx + uy * big + dir * ux * big, by - ux * big + dir * uy * big);
    cairo_line_to(mCr, bx - uy * big + dir * ux * big, by + ux * big + dir * uy * big);
    cairo_close_path(mCr);
    cairo_clip(mCr);
  }
  // Paints the whole clip area, so the clip decides where the gradient ends. The restore below
  // removes that clip again.
  perform(&p, [this] { cairo_paint(mCr); });
  cairo_restore(mCr);
}

void Canvas::drawRadialGradient(const Gradient& g, Point c0, float r0, Point c1, float r1, unsigned extend) {
  if (!mCr || g.stops.empty()) return;
  Paint p = Paint::radial(g, c0, r0, c1, r1, extend == ExtendNone ? ExtendNone : ExtendBoth);
  cairo_save(mCr);
  if (extend != ExtendBoth && extend != ExtendNone) {
    cairo_new_path(mCr);
    if (!(extend & ExtendAfterEnd)) {
      // Only inside the end circle.
      cairo_arc(mCr, c1.x, c1.y, std::max(0.0f, r1), 0, 2 * M_PI);
    } else {
      // Everything but the inside of the start circle.
      double x0, y0, x1, y1;
      cairo_clip_extents(mCr, &x0, &y0, &x1, &y1);
      // A rectangle slightly larger than the clip with the circle inside it: under the even-odd
      // rule set below, the circle becomes a hole.
      cairo_rectangle(mCr, x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2);
      cairo_new_sub_path(mCr);
      cairo_arc(mCr, c0.x, c0.y, std::max(0.0f, r0), 0, 2 * M_PI);
      cairo_set_fill_rule(mCr, CAIRO_FILL_RULE_EVEN_ODD);
    }
    cairo_clip(mCr);
  }
  perform(&p, [this] { cairo_paint(mCr); });
  cairo_restore(mCr);
}

// ---- images

void Canvas::drawSurface(cairo_surface_t* surface, double ppx, double ppy, const Rect& dest,
                         FilterQuality quality, bool pad) {
  // The paint is null because the surface is the source. ppx and ppy are surface pixels per user
  // unit, and the clip to dest bounds the drawing even when padding extends the surface without
  // end.
  perform(nullptr, [&] {
    cairo_save(mCr);
    cairo_new_path(mCr);
    cairo_rectangle(mCr, dest.x(), dest.y(), dest.width(), dest.height());
    cairo_clip(mCr);
    cairo_translate(mCr, dest.x(), dest.y());
    // From here one unit is one surface pixel, so the surface goes at the origin unscaled.
    cairo_scale(mCr, 1.0 / ppx, 1.0 / ppy);
    cairo_set_source_surface(mCr, surface, 0, 0);
    cairo_pattern_t* pat = cairo_get_source(mCr);
    cairo_matrix_t dev;
    cairo_get_matrix(mCr, &dev);
    // True when surface pixels fall exactly on device pixels. A 2x image drawn at its point size
    // on a canvas scaled by 2 gives 2 * 1/2 = 1, and a whole-number offset completes the test.
    bool pixelExact = dev.xx == 1 && dev.yy == 1 && dev.xy == 0 && dev.yx == 0 &&
                      dev.x0 == std::floor(dev.x0) && dev.y0 == std::floor(dev.y0);
    // Pad keeps scaled edges from fading into the transparent outside; 1:1 copies need no filter.
    cairo_pattern_set_extend(pat, (pad && !pixelExact) ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
    cairo_pattern_set_filter(pat, pixelExact ? CAIRO_FILTER_NEAREST
                                             : static_cast<cairo_filter_t>(cairoFilterValue(quality)));
    if (mOpAlpha < 1) cairo_paint_with_alpha(mCr, mOpAlpha);
    else cairo_paint(mCr);
    cairo_restore(mCr);
  });
}

void Canvas::drawImage(const Image& image, const Rect& dest, FilterQuality quality) {
  if (!mCr || image.isNull() || dest.isNull() || dest.isEmpty()) return;
  Rect d = dest.standardized();
  // Pixels per user unit on each axis: 64 pixels across 32 units give 2. Image and destination may
  // differ in proportions, and the image then stretches.
  drawSurface(image.cairoSurface(), image.pixelWidth() / static_cast<double>(d.width()),
              image.pixelHeight() / static_cast<double>(d.height()), d, quality, true);
}

void Canvas::drawImage(const Image& image, Point topLeft, FilterQuality quality) {
  if (image.isNull()) return;
  drawImage(image, Rect(topLeft, image.size()), quality);
}

void Canvas::drawImagePart(const Image& image, const Rect& source, const Rect& dest, FilterQuality quality) {
  if (!mCr || image.isNull() || source.isEmpty() || dest.isEmpty()) return;
  // The source is in points and is limited to the image, so no pixels outside it are asked for. A
  // part lying wholly outside draws nothing.
  Rect src = source.standardized().intersection(Rect(Point(), image.size()));
  if (src.isNull() || src.isEmpty()) return;
  Rect d = dest.standardized();
  const double s = image.scale();
  double px = src.x() * s, py = src.y() * s, pw = src.width() * s, ph = src.height() * s;
  double ppx = pw / d.width(), ppy = ph / d.height();
  // Checked in pixels after scaling: a source x of 1.5 points is whole at scale 2 but not at scale
  // 1.
  bool integral = px == std::floor(px) && py == std::floor(py) && pw == std::floor(pw) && ph == std::floor(ph);
  if (integral) {
    // A sub-surface pads with its own edge pixels, so nothing from outside the part bleeds in.
    cairo_surface_t* sub = cairo_surface_create_for_rectangle(image.cairoSurface(), px, py, pw, ph);
    drawSurface(sub, ppx, ppy, d, quality, true);
    cairo_surface_destroy(sub);
    return;
  }
  // Fractional parts: draw the whole image offset and clipped to the destination.
  cairo_save(mCr);
  cairo_new_path(mCr);
  cairo_rectangle(mCr, d.x(), d.y(), d.width(), d.height());
  cairo_clip(mCr);
  // Places the whole image so that the wanted part falls on the destination: with px 1.5 and ppx 2
  // it starts 0.75 units to the left. The clip above hides the rest.
  Rect whole(d.x() - static_cast<float>(px / ppx), d.y() - static_cast<float>(py / ppy),
             static_cast<float>(image.pixelWidth() / ppx), static_cast<float>(image.pixelHeight() / ppy));
  drawSurface(image.cairoSurface(), ppx, ppy, whole, quality, false);
  cairo_restore(mCr);
}

void Canvas::drawTiledImage(const Image& image, const Rect& dest, FilterQuality quality) {
  if (!mCr || image.isNull() || dest.isEmpty()) return;
  Rect d = dest.standardized();
  // The phase is the rectangle's own corner, so a tile begins exactly there, wherever the
  // rectangle lies.
  Paint p = Paint::pattern(image, d.origin, quality);
  perform(&p, [&] {
    cairo_new_path(mCr);
    cairo_rectangle(mCr, d.x(), d.y(), d.width(), d.height());
    cairo_fill(mCr);
  });
}

// ---- layers

void Canvas::beginTransparencyLayer(float alpha) {
  if (!mCr) return;
  // The save comes first so that the depth recorded below counts it. restore() compares against
  // this depth to recognise the layer's own save, and endLayer() unwinds down to it.
  save();
  float a = std::isnan(alpha) ? 1.0f : std::clamp(alpha, 0.0f, 1.0f);
  mLayers.push_back({mStack.size(), a});
  cairo_push_group(mCr);
  // Inside the layer drawing starts plain; the layer is composed with the outer alpha and mode.
  mState.alpha = 1;
  mState.blend = BlendMode::Normal;
  // The saved state still holds the outer masks, and they apply once when the finished layer is
  // composed. Keeping them here as well would mask the content twice.
  mState.masks.clear();
}

void Canvas::endTransparencyLayer() {
  if (!mCr || mLayers.empty()) return;
  endLayer();
}

void Canvas::endLayer() {
  // Taken off the list before anything is unwound; the copy keeps the depth and alpha for use
  // below.
  Layer layer = mLayers.back();
  mLayers.pop_back();
  // Saves made inside the layer end with it.
  while (mStack.size() > layer.depth) {
    cairo_restore(mCr);
    mState = std::move(mStack.back());
    mStack.pop_back();
  }
  cairo_pattern_t* group = cairo_pop_group(mCr);
  // Back to the state of begin: its alpha and mode compose the layer.
  cairo_restore(mCr);
  mState = std::move(mStack.back());
  mStack.pop_back();
  float keep = mState.alpha;
  // The layer's alpha joins the outer one for this composition only: 0.8 outside and 0.5 for the
  // layer give 0.4. The outer value is put back afterwards.
  mState.alpha = keep * layer.alpha;
  // No paint is passed, as the group is the source. perform() adds the outer blend mode and masks,
  // and mOpAlpha carries the alpha when no mask calls for another group.
  perform(nullptr, [&] {
    cairo_set_source(mCr, group);
    if (mOpAlpha < 1) cairo_paint_with_alpha(mCr, mOpAlpha);
    else cairo_paint(mCr);
  });
  mState.alpha = keep;
  cairo_pattern_destroy(group);
}

// ---- text

void Canvas::paintWith(const std::function<void(cairo_t*)>& draw) {
  if (!mCr) return;
  // The callback finds the fill paint already set as the source. It may be drawing into a
  // temporary group, and at alpha 0 it is not called at all.
  perform(&mState.fill, [&] { draw(mCr); });
}

Size Canvas::drawText(std::string_view text, Point topLeft, const Font& font) {
  const TextLayout& layout = TextLayoutCache::shared().get(text, font, 0, 0, LineBreakMode::WordWrap);
  layout.draw(*this, topLeft);
  return layout.size();
}

Size Canvas::drawText(std::string_view text, const Rect& rect, const Font& font, LineBreakMode mode,
                      TextAlignment alignment) {
  if (rect.isNull()) return {};
  Rect r = rect.standardized();
  const TextLayout& layout = TextLayoutCache::shared().get(text, font, r.width(), 0, mode, r.height(), alignment);
  layout.draw(*this, r.origin);
  return layout.size();
}

void Canvas::drawTextAtBaseline(std::string_view text, Point baselineLeft, const Font& font) {
  const TextLayout& layout = TextLayoutCache::shared().get(text, font, 0, 0, LineBreakMode::WordWrap);
  // Layouts are placed by their top edge, so the baseline is converted: a baseline at y 100 with
  // the first baseline 12 below the top puts the layout at 88.
  layout.draw(*this, {baselineLeft.x, baselineLeft.y - layout.firstBaseline()});
}

void Canvas::drawLayout(const TextLayout& layout, Point topLeft) { layout.draw(*this, topLeft); }

// ---- offscreen

Image Canvas::makeImage(Size points, float scale, const std::function<void(Canvas&)>& draw) {
  OffscreenCanvas c(points, scale);
  // An empty callback is allowed and yields a blank image.
  if (draw) draw(c);
  return c.takeImage();
}

OffscreenCanvas::OffscreenCanvas(Size points, float scale) {
  float s = (std::isfinite(scale) && scale > 0) ? scale : 1.0f;
  mSize = points;
  // Written as a negated comparison so that NaN also counts as unusable.
  if (!(points.width > 0) || !(points.height > 0) || !std::isfinite(points.width) || !std::isfinite(points.height)) {
    mSize = {};
  }
  // Rounds up so a partial pixel still gets room, with a little slack for float error: 100.00001
  // stays 100 pixels rather than becoming 101.
  double pw = std::ceil(mSize.width * s - 1e-4), ph = std::ceil(mSize.height * s - 1e-4);
  if (pw > 0 && ph > 0 && pw <= kMaxImageSide && ph <= kMaxImageSide && pw * ph <= kMaxImagePixels) {
    mPixelWidth = static_cast<int>(pw);
    mPixelHeight = static_cast<int>(ph);
    mSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, mPixelWidth, mPixelHeight);
  } else {
    // A canvas that draws nowhere keeps every caller's code path simple.
    mSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
  }
  cairo_t* cr = cairo_create(mSurface);
  // Scaled before attach() so the scale becomes part of the base transform, and callers draw in
  // points.
  cairo_scale(cr, s, s);
  attach(cr, s);
  // attach() holds its own reference, so this drops just the local one.
  cairo_destroy(cr);
}

OffscreenCanvas::OffscreenCanvas(const Image& start) : OffscreenCanvas(start.size(), start.scale()) {
  if (start.isNull() || mPixelWidth == 0) return;
  // A separate, unscaled context copies pixel for pixel, and SOURCE carries the alpha over instead
  // of blending. The canvas's own state stays untouched.
  cairo_t* cr = cairo_create(mSurface);
  cairo_set_source_surface(cr, start.cairoSurface(), 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
}

OffscreenCanvas::~OffscreenCanvas() {
  // The context keeps its own reference to the surface until the base destructor drops it.
  cairo_surface_destroy(mSurface);
}

Image OffscreenCanvas::image() const {
  if (mTaken || mPixelWidth == 0) return {};
  // Drawing may still be pending inside cairo; it has to reach memory before the pixels are read.
  cairo_surface_flush(mSurface);
  return Image::fromPremultipliedARGB(mPixelWidth, mPixelHeight,
                                      reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(mSurface)),
                                      cairo_image_surface_get_stride(mSurface), baseScale());
}

Image OffscreenCanvas::takeImage() {
  if (mTaken || mPixelWidth == 0) return {};
  cairo_surface_flush(cairo_get_target(cairo()));
  // From now on image() and takeImage() return an empty image.
  mTaken = true;
  // The context keeps drawing into a throw-away surface so later calls are harmless.
  Image out = Image::fromCairoSurface(mSurface, baseScale());
  cairo_surface_t* dead = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
  cairo_t* cr = cairo_create(dead);
  // Replaces the old context, which releases its hold on the handed-over surface, so later drawing
  // cannot change the image.
  attach(cr, baseScale());
  cairo_destroy(cr);
  cairo_surface_destroy(dead);
  return out;
}

}  // namespace gfx
