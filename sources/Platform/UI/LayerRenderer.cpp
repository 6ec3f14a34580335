// Layer drawing with cairo.
#include "Platform/UI/LayerRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "Platform/Graphics/Blur.h"
#include "Platform/Graphics/CairoHandles.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/UI/AffineBlitter.h"
#include "Platform/UI/DrawingLimits.h"
#include "Platform/UI/FlipTransition.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/RenderCache.h"

// Layer drawing with cairo. Matrices are set absolutely (layer space to device pixels), so a
// layer's drawing never depends on what was drawn before it.
namespace ui {

namespace {

cairo_matrix_t toCairo(const gfx::AffineTransform& m) {
  cairo_matrix_t c;
  cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
  return c;
}

void setMatrix(cairo_t* cr, const gfx::AffineTransform& m) {
  cairo_matrix_t c = toCairo(m);
  cairo_set_matrix(cr, &c);
}

void pathRect(cairo_t* cr, const gfx::Rect& r, float radius) {
  gfx::Rect s = r.standardized();
  // The radius is held to half the shorter side so that opposite corners cannot overlap: a 40 by
  // 20 rectangle asked for radius 15 gets 10. Zero or negative results fall back to a plain
  // rectangle.
  float rad = std::min({radius, s.size.width / 2, s.size.height / 2});
  if (rad <= 0) {
    cairo_rectangle(cr, s.origin.x, s.origin.y, s.size.width, s.size.height);
    return;
  }
  const double x0 = s.minX(), y0 = s.minY(), x1 = s.maxX(), y1 = s.maxY();
  // Starting a new sub-path keeps cairo from joining an earlier current point to the first arc.
  // The straight sides come from cairo linking the end of one arc to the start of the next.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x1 - rad, y0 + rad, rad, -M_PI / 2, 0);
  cairo_arc(cr, x1 - rad, y1 - rad, rad, 0, M_PI / 2);
  cairo_arc(cr, x0 + rad, y1 - rad, rad, M_PI / 2, M_PI);
  cairo_arc(cr, x0 + rad, y0 + rad, rad, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void setColor(cairo_t* cr, gfx::Color c, float alpha) {
  cairo_set_source_rgba(cr, std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                        std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a * alpha, 0.0f, 1.0f));
}

// Alphas this close to 1 are drawn as opaque: no group or clip needed.
constexpr float kOpaqueAlpha = 0.999f;

bool near(double a, double b) { return std::fabs(a - b) < 1e-4; }
bool nearInteger(double v) { return std::fabs(v - std::round(v)) < 1e-3; }

// 1, 2 or 3 quarter turns (clockwise on screen) at unit scale; 0 otherwise.
int quarterTurn(const gfx::AffineTransform& d) {
  // With y pointing down, this matrix sends (1, 0) to (0, 1), so the right-hand direction turns
  // downwards: one clockwise quarter. Translation is not looked at; callers test it separately.
  if (near(d.a, 0) && near(d.b, 1) && near(d.c, -1) && near(d.d, 0)) return 1;
  if (near(d.a, -1) && near(d.b, 0) && near(d.c, 0) && near(d.d, -1)) return 2;
  if (near(d.a, 0) && near(d.b, -1) && near(d.c, 1) && near(d.d, 0)) return 3;
  return 0;
}

// Fills the current path with the source at `alpha` (a plain fill when opaque enough).
void fillCurrentPath(cairo_t* cr, float alpha) {
  if (alpha >= kOpaqueAlpha) {
    cairo_fill(cr);
  } else {
    // Clipping uses up the path and the clip stays on the context, so callers hold a
    // CairoSavedState around this call.
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
  }
}

void blit(cairo_t* cr, cairo_surface_t* surface, double x, double y, int w, int h, float alpha) {
  gfx::CairoSavedState saved(cr);
  // x and y are device pixels, so the layer matrix must be out of the way. With the nearest filter
  // and whole coordinates each source pixel lands on one device pixel.
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, surface, x, y);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, x, y, w, h);
  fillCurrentPath(cr, alpha);
}

gfx::Rect gravityRect(ContentsGravity g, const gfx::Rect& b, gfx::Size img, float scale) {
  // Sizes count as equal when they differ by less than about one device pixel: 0.501 points at
  // scale 2. Scales below 1 are treated as 1.
  const float tol = 1.0f / std::max(scale, 1.0f) + 1e-3f;
  switch (g) {
    case ContentsGravity::Resize:
      // A backing image drawn for these bounds keeps its pixels unscaled.
      if (std::fabs(img.width - b.size.width) < tol && std::fabs(img.height - b.size.height) < tol) {
        return {b.origin, img};
      }
      return b;
    case ContentsGravity::ResizeAspect:
    case ContentsGravity::ResizeAspectFill: {
      if (img.width <= 0 || img.height <= 0) return b;
      float sx = b.size.width / img.width, sy = b.size.height / img.height;
      // The smaller factor fits the whole image inside, the larger covers the bounds. A 200 by 100
      // image in a 100 by 100 box gives factors 0.5 and 1: fitted it is 100 by 50, filling it
      // stays 200 by 100 and sticks out 50 on the left and right.
      float k = g == ContentsGravity::ResizeAspect ? std::min(sx, sy) : std::max(sx, sy);
      gfx::Size s{img.width * k, img.height * k};
      return {b.midX() - s.width / 2, b.midY() - s.height / 2, s.width, s.height};
    }
    default: break;
  }
  // The remaining gravities start centred on both axes, then the two switches move x and y
  // independently. Top therefore stays centred across, and TopLeft is changed by both.
  float x = b.midX() - img.width / 2, y = b.midY() - img.height / 2;
  switch (g) {
    case ContentsGravity::Left:
    case ContentsGravity::TopLeft:
    case ContentsGravity::BottomLeft: x = b.minX(); break;
    case ContentsGravity::Right:
    case ContentsGravity::TopRight:
    case ContentsGravity::BottomRight: x = b.maxX() - img.width; break;
    default: break;
  }
  switch (g) {
    case ContentsGravity::Top:
    case ContentsGravity::TopLeft:
    case ContentsGravity::TopRight: y = b.minY(); break;
    case ContentsGravity::Bottom:
    case ContentsGravity::BottomLeft:
    case ContentsGravity::BottomRight: y = b.maxY() - img.height; break;
    default: break;
  }
  return {x, y, img.width, img.height};
}

bool sameLinear(const gfx::AffineTransform& a, const gfx::AffineTransform& b) {
  // The comparison is exact and leaves out the translation: subtreeCopy can shift a held copy, but
  // not turn or scale it.
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d;
}

// The properties a rasterised subtree holds of its own layer.
bool sameLook(const LayerState& a, const LayerState& b) {
  // Opacity, shadow and transform are left out because they are not part of the copy: drawLayer
  // applies the first two when it draws, and subtreeCopy compares matrices itself.
  return a.bounds == b.bounds && a.backgroundColor == b.backgroundColor &&
         a.borderColor == b.borderColor && a.borderWidth == b.borderWidth &&
         a.cornerRadius == b.cornerRadius;
}

// Where the contents image lands in device pixels.
gfx::AffineTransform imageToDevice(const gfx::Image& image, const gfx::Rect& dest,
                                   const gfx::AffineTransform& toDevice) {
  // The result maps image pixels, not points, to device pixels. A picture 200 pixels wide in a 100
  // point rectangle on a scale 2 device gives 100 / 200 * 2 = 1, which unitScale recognises as a
  // plain copy.
  return gfx::AffineTransform(dest.size.width / image.pixelWidth(), 0, 0,
                              dest.size.height / image.pixelHeight(), dest.origin.x, dest.origin.y)
      .concat(toDevice);
}

bool unitScale(const gfx::AffineTransform& d) {
  return near(d.a, 1) && near(d.d, 1) && near(d.b, 0) && near(d.c, 0);
}

bool contentAnimatedBelow(const Layer& l) {
  for (auto& s : l.sublayers()) {
    // The animations of the layer passed in do not count, just those of its descendants at any
    // depth.
    if (s->hasRunningAnimations() || contentAnimatedBelow(*s)) return true;
  }
  return false;
}

}  // namespace

// One time is kept for the whole pass, so the presentation states of a layer and its sublayers are
// taken at the same moment.
LayerRenderer::LayerRenderer(cairo_t* cr, float scale, double time) : mCr(cr), mScale(scale), mTime(time) {}

bool LayerRenderer::culled(const gfx::Rect& deviceRect) const {
  // A null mCull means there is no damage limit, so nothing is culled.
  return !mCull.isNull() && !deviceRect.intersects(mCull);
}

gfx::Rect LayerRenderer::visualRect(const Layer& layer, const LayerState& s) {
  gfx::Rect r = s.bounds.standardized();
  if (s.shadowOpacity > 0 && s.shadowColor.a > 0 && !layer.masksToBounds()) {
    const RenderCache& c = layer.renderParts().cache;
    // The rectangle of the cached glow is exact when there is one; otherwise the reach is
    // estimated from the bounds and the blur radius. drawLayer calls ensureShadow first so that
    // the current glow is measured here.
    gfx::Rect shadow = !c.shadow.isNull() && !c.shadowRect.isNull()
                           ? c.shadowRect
                           : r.inset(-(3 * s.shadowRadius + 2), -(3 * s.shadowRadius + 2));
    r = r.unionWith(shadow.offset(s.shadowOffset.width, s.shadowOffset.height));
  }
  if (layer.renderParts().transition) {
    // The pictures of a transition may be drawn outside the bounds, so room is added on each side:
    // a 100 by 100 layer is taken as 150 by 160.
    r = r.unionWith(r.inset(-r.size.width * 0.25f, -r.size.height * 0.3f));
  }
  return r;
}

gfx::Rect LayerRenderer::subtreeExtents(const Layer& layer, const LayerState& s, double time) {
  gfx::Rect r = visualRect(layer, s);
  // Sublayers are clipped to the bounds here, so they cannot widen the result and the walk can
  // stop.
  if (layer.masksToBounds()) return r;
  for (auto& sub : layer.sublayers()) {
    if (sub->isHidden()) continue;
    LayerState ss = sub->presentationState(time);
    // Each sublayer measures itself in its own space; its transform brings that rectangle into
    // this layer's space before it is joined.
    r = r.unionWith(ss.toSuperlayer().apply(subtreeExtents(*sub, ss, time)));
  }
  return r;
}

bool LayerRenderer::ensureShadow(Layer& layer, const LayerState& s, float scale, double time) {
  RenderCache& c = layer.renderParts().cache;
  // The glow follows the shape of the whole subtree, so running animations below force a new one
  // on each call, even when the version and the look still match.
  const bool animated = contentAnimatedBelow(layer);
  if (!c.shadow.isNull() && !animated && c.shadowVersion == layer.subtreeVersion() &&
      c.shadowRadius == s.shadowRadius && c.shadowColor == s.shadowColor && c.shadowScale == scale) {
    return true;
  }
  LayerState content = s;
  content.shadowOpacity = 0;
  // The area starts from the bare bounds rather than visualRect, which would count the shadow
  // being built.
  gfx::Rect ext = content.bounds.standardized();
  for (auto& sub : layer.sublayers()) {
    if (sub->isHidden()) continue;
    LayerState ss = sub->presentationState(time);
    ext = ext.unionWith(ss.toSuperlayer().apply(subtreeExtents(*sub, ss, time)));
  }
  // Room for the blur to spread into: a radius of 8 gives 3 * 8 + 1 = 25 points on every side.
  const float margin = std::ceil(3 * s.shadowRadius) + 1;
  gfx::Rect area = ext.inset(-margin, -margin).integral();
  // The old glow goes before any of the checks that can give up, so a failure leaves no outdated
  // shadow behind. A null image also makes the next call try again.
  c.shadow = {};
  c.shadowRect = gfx::Rect::null();
  // A glow beyond the side limit is left out altogether, and the caller then draws the layer
  // without a shadow.
  if (area.isEmpty() || area.size.width * scale > kMaxGlowSide || area.size.height * scale > kMaxGlowSide) return false;
  gfx::OffscreenCanvas canvas(area.size, scale);
  if (canvas.pixelWidth() == 0) return false;
  {
    LayerRenderer r(canvas.cairo(), scale, time);
    // The corner of the area becomes pixel (0, 0). With an origin of (-25, -25) and scale 2, the
    // layer's own (0, 0) lands on pixel (50, 50).
    gfx::AffineTransform m = gfx::AffineTransform::makeTranslation(-area.origin.x, -area.origin.y)
                                 .concat(gfx::AffineTransform::makeScale(scale, scale));
    r.drawContent(layer, content, m, 1);
  }
  gfx::Image alpha = canvas.takeImage();
  // The canvas is in pixels, so the radius is scaled too: 8 points become 16 pixels at scale 2.
  c.shadow = gfx::blurredTint(alpha, s.shadowRadius * scale, s.shadowColor.withAlpha(1));
  c.shadowRect = area;
  c.shadowVersion = layer.subtreeVersion();
  c.shadowRadius = s.shadowRadius;
  c.shadowColor = s.shadowColor;
  c.shadowScale = scale;
  // The colour's own alpha is applied when the glow is drawn.
  return !c.shadow.isNull();
}

void LayerRenderer::drawImage(const gfx::Image& image, const gfx::Rect& dest,
                              const gfx::AffineTransform& toDevice, float alpha, Layer* cacheOwner) {
  // The cheapest way that fits is tried first: a pixel copy, then a copy of a turned picture, then
  // AffineBlitter when speed is asked for, and last cairo's resampling. Null images, empty
  // destinations and zero alpha draw nothing.
  if (image.isNull() || dest.isEmpty() || alpha <= 0) return;
  const int pw = image.pixelWidth(), ph = image.pixelHeight();
  if (pw <= 0 || ph <= 0) return;
  const gfx::AffineTransform d = imageToDevice(image, dest, toDevice);
  cairo_surface_t* surface = image.cairoSurface();
  if (!surface) return;
  // In motion a picture may land on the nearest whole pixel: half a pixel off for a frame is not
  // seen, resampling it would cost several times a copy.
  const bool whole = (nearInteger(d.tx) && nearInteger(d.ty)) || mSnap;
  if (unitScale(d) && whole) {
    gfx::Rect dev(std::round(d.tx), std::round(d.ty), pw, ph);
    if (culled(dev)) return;
    blit(mCr, surface, dev.origin.x, dev.origin.y, pw, ph, alpha);
    return;
  }
  if (int q = quarterTurn(d); q != 0 && whole) {
    // A turned picture swaps its sides: 100 by 50 pixels turned once with translation (300, 20)
    // covers x 250 to 300 and y 20 to 120.
    gfx::Rect dev = d.apply(gfx::Rect(0, 0, pw, ph));
    if (culled(dev)) return;
    gfx::Image turned;
    if (cacheOwner) {
      RenderCache& c = cacheOwner->renderParts().cache;
      // The turned picture is kept with the layer and made again when the pixel pointer or the
      // number of turns changes. Without a cacheOwner the turn is done on every call.
      if (c.rotated.isNull() || c.rotatedFrom.bytes() != image.bytes() || c.rotatedQuarter != q) {
        c.rotated = image.rotatedByDegrees(90.0 * q);
        c.rotatedFrom = image;
        c.rotatedQuarter = q;
      }
      turned = c.rotated;
    } else {
      turned = image.rotatedByDegrees(90.0 * q);
    }
    if (cairo_surface_t* ts = turned.cairoSurface()) {
      blit(mCr, ts, std::round(dev.origin.x), std::round(dev.origin.y), turned.pixelWidth(),
           turned.pixelHeight(), alpha);
    }
    return;
  }
  if (culled(d.apply(gfx::Rect(0, 0, pw, ph)))) return;
  // The square root of the determinant is the mean scale over both axes: stretching by 2 one way
  // and 0.5 the other gives 1.
  const double k = std::sqrt(std::fabs(d.determinant()));
  // Pictures shrunk below 0.6 skip the fast path and get cairo's GOOD filter further down, since
  // bilinear sampling would pass over source pixels.
  if (mFast && k >= 0.6) {
    const gfx::Rect box = d.apply(gfx::Rect(0, 0, pw, ph));
    std::vector<AffineBlitter::Cover> covers;
    for (const PendingCover& p : mCovers) {
      // Just the covers that touch this picture matter. For those, the opaque runs are worked out
      // once per picture, recognised by its pixel pointer, and kept in the covering layer's cache.
      if (!p.rect.intersects(box)) continue;
      RenderCache& c = p.layer->renderParts().cache;
      const gfx::Image& contents = p.layer->contents();
      if (c.opaqueFrom.bytes() != contents.bytes()) {
        c.opaque = AffineBlitter::OpaqueRows::of(contents);
        c.opaqueFrom = contents;
      }
      // The entry points into the covering layer's cache, so the list must not outlive this call.
      covers.push_back(
          {&c.opaque, static_cast<int>(p.rect.origin.x), static_cast<int>(p.rect.origin.y)});
    }
    // When the blitter does not take the job, the cairo path below draws the picture instead.
    if (AffineBlitter::draw(mCr, image, d, alpha, covers)) return;
  }
  gfx::CairoSavedState saved(mCr);
  setMatrix(mCr, d);
  cairo_set_source_surface(mCr, surface, 0, 0);
  cairo_pattern_t* p = cairo_get_source(mCr);
  cairo_pattern_set_filter(p, k < 0.6 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR);
  // Samples just outside the picture repeat its edge pixels; otherwise the filter would mix in
  // transparency and fade the edges. The rectangle keeps the repeated pixels from being painted
  // further out.
  cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
  cairo_rectangle(mCr, 0, 0, pw, ph);
  fillCurrentPath(mCr, alpha);
}

namespace {

bool opaqueAllOver(const gfx::Image& image) {
  const int w = image.pixelWidth(), h = image.pixelHeight(), stride = image.stride();
  const std::uint8_t* bytes = image.bytes();
  if (!bytes || w <= 0 || h <= 0) return false;
  for (int y = 0; y < h; ++y) {
    // The stride is in bytes and may exceed the width, so each row is located from it before being
    // read as 32-bit pixels with alpha in the top byte.
    const auto* row = reinterpret_cast<const std::uint32_t*>(bytes + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      if ((row[x] >> 24) != 0xff) return false;
    }
  }
  return true;
}

}  // namespace

bool LayerRenderer::patternOpaque(Layer& layer) {
  const gfx::Image& tile = layer.backgroundPattern();
  if (tile.isNull()) return false;
  RenderCache& c = layer.renderParts().cache;
  // Scanning each pixel is costly, so the answer is kept until the tile's pixel pointer changes.
  if (c.patternOpaqueFrom.bytes() != tile.bytes()) {
    c.patternOpaque = opaqueAllOver(tile);
    c.patternOpaqueFrom = tile;
  }
  return c.patternOpaque;
}

void LayerRenderer::drawPattern(const gfx::Image& tile, const gfx::Rect& area, float radius,
                                const gfx::AffineTransform& toDevice, float alpha, bool opaque) {
  cairo_surface_t* surface = tile.cairoSurface();
  if (!surface || tile.pixelWidth() <= 0 || tile.pixelHeight() <= 0) return;
  gfx::CairoSavedState saved(mCr);
  setMatrix(mCr, toDevice);
  pathRect(mCr, area, radius);
  gfx::CairoPattern pattern(cairo_pattern_create_for_surface(surface));
  cairo_pattern_t* p = pattern.get();
  cairo_matrix_t pm;
  // A pattern matrix runs from layer space to tile pixels, the reverse of a drawing matrix. With a
  // tile scale of 2 and an area starting at x = 10, x = 10 reads tile pixel 0 and x = 11 reads
  // pixel 2, so the tiling starts at the area's corner.
  cairo_matrix_init_scale(&pm, tile.scale(), tile.scale());
  cairo_matrix_translate(&pm, -area.origin.x, -area.origin.y);
  cairo_pattern_set_matrix(p, &pm);
  cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
  gfx::AffineTransform pixelToDevice =
      gfx::AffineTransform::makeScale(1.0 / tile.scale(), 1.0 / tile.scale()).concat(toDevice);
  // When one tile pixel covers one device pixel, nearest sampling keeps it sharp; other scales or
  // turns need smoothing.
  bool aligned = near(pixelToDevice.a, 1) && near(pixelToDevice.d, 1) && near(pixelToDevice.b, 0) &&
                 near(pixelToDevice.c, 0);
  cairo_pattern_set_filter(p, aligned ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
  cairo_set_source(mCr, p);
  // An opaque tile at full strength replaces what it covers: copied, not blended (the same pixels,
  // edges included, for a little of the work).
  if (opaque && alpha >= kOpaqueAlpha) cairo_set_operator(mCr, CAIRO_OPERATOR_SOURCE);
  fillCurrentPath(mCr, alpha);
}

// Parts are painted from back to front: background, pattern, contents, custom drawing, sublayers,
// border. The alpha goes to the layer's own parts but is not handed to the sublayers, so a caller
// with a faded layer must use a group when sublayers show. Shadow and mask are left to drawLayer.
void LayerRenderer::drawContent(Layer& layer, const LayerState& s, const gfx::AffineTransform& m, float alpha) {
  const gfx::Rect b = s.bounds.standardized();
  gfx::CairoSavedState saved(mCr);
  setMatrix(mCr, m);
  if (layer.renderParts().transition) {
    // The pictures of the flip hold the whole look: background, content, sublayers and border.
    auto frame = layer.renderParts().transition->frameAt(mTime, b, mScale);
    drawImage(frame.image, frame.rect, m, alpha, nullptr);
    return;
  }
  if (layer.masksToBounds()) {
    // The clip lasts until this method returns, so it also trims the sublayers and the border.
    // Cairo keeps it in device space, so later matrix changes do not move it.
    pathRect(mCr, b, s.cornerRadius);
    cairo_clip(mCr);
  }
  if (s.backgroundColor.a > 0) {
    setMatrix(mCr, m);
    pathRect(mCr, b, s.cornerRadius);
    setColor(mCr, s.backgroundColor, alpha);
    cairo_fill(mCr);
  }
  if (!layer.backgroundPattern().isNull()) {
    drawPattern(layer.backgroundPattern(), b, s.cornerRadius, m, alpha, patternOpaque(layer));
  }
  if (!layer.contents().isNull()) {
    gfx::Rect dest = gravityRect(layer.contentsGravity(), b, layer.contents().size(), mScale);
    drawImage(layer.contents(), dest, m, alpha, &layer);
  }
  if (layer.hasCustomDrawing()) {
    setMatrix(mCr, m);
    // Custom drawing may overlap itself. Collecting it in a group fades the finished picture once,
    // instead of each stroke letting the one below show through.
    if (alpha < kOpaqueAlpha) cairo_push_group(mCr);
    {
      gfx::Canvas canvas(mCr, mScale);
      layer.drawInContext(canvas);
    }
    if (alpha < kOpaqueAlpha) {
      cairo_pop_group_to_source(mCr);
      cairo_paint_with_alpha(mCr, alpha);
    }
  }
  // A sublayer opaque over the whole frame's damage hides every one before it: they are not drawn
  // (the menu over the instrument it opened on, say).
  std::size_t first = 0;
  if (mRecords && !mCull.isNull()) {
    // The search runs from the topmost sublayer down and stops at index 1, since index 0 has no
    // sibling beneath it. The layer's own background and contents are still drawn.
    for (std::size_t j = layer.sublayers().size(); j-- > 1;) {
      if (hidesAllBeneath(*layer.sublayers()[j], m, mCull, mTime, mScale)) {
        first = j;
        break;
      }
    }
  }
  // Pictures drawn over earlier siblings hide them where they are opaque.
  std::vector<std::pair<std::size_t, PendingCover>> covers;
  if (mRecords) {
    // A cover matters to siblings before it, so the first one drawn needs no entry.
    for (std::size_t j = first + 1; j < layer.sublayers().size(); ++j) {
      if (auto cover = coverOf(*layer.sublayers()[j], m)) covers.emplace_back(j, *cover);
    }
  }
  for (std::size_t i = first; i < layer.sublayers().size(); ++i) {
    auto sub = layer.sublayers()[i];
    // Covers from further up the tree are already in mCovers. Those of later siblings are added
    // for this sublayer and trimmed off afterwards: with covers at 1 and 2, sublayer 0 sees both,
    // 1 sees the second, and 2 sees just the inherited ones.
    const std::size_t inherited = mCovers.size();
    for (const auto& [j, cover] : covers) {
      if (j > i) mCovers.push_back(cover);
    }
    drawLayer(*sub, m);
    mCovers.resize(inherited);
  }
  if (s.borderWidth > 0 && s.borderColor.a > 0) {
    setMatrix(mCr, m);
    float w = s.borderWidth;
    // A stroke is centred on its path, so the path moves in by half the width to keep the border
    // inside the bounds. Width 2 and radius 10 give a path of radius 9, whose outer edge has
    // radius 10 again.
    pathRect(mCr, b.inset(w / 2, w / 2), std::max(0.0f, s.cornerRadius - w / 2));
    cairo_set_line_width(mCr, w);
    setColor(mCr, s.borderColor, alpha);
    cairo_stroke(mCr);
  }
}

void LayerRenderer::useFrameRecords(std::uint64_t frame, const gfx::Rect& screen) {
  // From here on drawLayer trusts a layer's motion record when its frame number matches, and may
  // use covers and subtree copies. The renderers made here for shadows, copies and snapshots do
  // not call this, so they draw the subtree directly.
  mRecords = true;
  mFrame = frame;
  mScreen = screen;
}

bool LayerRenderer::sublayerReaches(const Layer& layer, const LayerState& s,
                                    const gfx::AffineTransform& m) const {
  // The reach is the visible part of the layer: the damage, cut down to the bounds when the layer
  // clips. It stays null when neither limits it, and then the first sublayer that is not hidden
  // settles the answer.
  gfx::Rect reach = mCull;
  if (layer.masksToBounds()) {
    const gfx::Rect own = m.apply(s.bounds.standardized());
    reach = reach.isNull() ? own : reach.intersection(own);
    if (reach.isNull() || reach.isEmpty()) return false;
  }
  for (auto& sub : layer.sublayers()) {
    if (sub->isHidden()) continue;
    if (reach.isNull()) return true;
    const LayerState ss = sub->presentationState(mTime);
    if (ss.opacity < kMinDrawnOpacity) continue;
    const gfx::Rect ext = (sub->masksToBounds() || sub->sublayers().empty())
                              ? visualRect(*sub, ss)
                              : subtreeExtents(*sub, ss, mTime);
    if (ss.toSuperlayer().concat(m).apply(ext).intersects(reach)) return true;
  }
  return false;
}

bool LayerRenderer::drawsCheaply(const Layer& layer, const LayerState& s,
                                 const gfx::AffineTransform& m) const {
  // True means that drawing directly costs about as much as showing a copy, so subtreeCopy makes
  // none. The tests on the contents mirror the copying branches of drawImage.
  if (layer.hasCustomDrawing()) return false;
  for (auto& sub : layer.sublayers()) {
    if (!sub->isHidden()) return false;
  }
  const gfx::Image& contents = layer.contents();
  if (contents.isNull() || contents.pixelWidth() <= 0 || contents.pixelHeight() <= 0) return true;
  const gfx::Rect dest =
      gravityRect(layer.contentsGravity(), s.bounds.standardized(), contents.size(), mScale);
  if (dest.isEmpty()) return true;
  const gfx::AffineTransform d = imageToDevice(contents, dest, m);
  return (unitScale(d) || quarterTurn(d) != 0) &&
         ((nearInteger(d.tx) && nearInteger(d.ty)) || mSnap);
}

std::optional<LayerRenderer::PendingCover> LayerRenderer::coverOf(
    Layer& layer, const gfx::AffineTransform& parentToDevice) const {
  // A plain picture, drawn whole at full strength on whole pixels.
  const gfx::Image& contents = layer.contents();
  if (layer.isHidden() || contents.isNull() || !layer.sublayers().empty() || layer.mask() ||
      layer.masksToBounds() || layer.renderParts().transition) {
    return std::nullopt;
  }
  const LayerState s = layer.presentationState(mTime);
  // The test is for exactly full strength, and mSnap is not accepted further down, because the
  // covered pixels may be skipped for good. The picture itself may have transparent parts;
  // drawImage passes its opaque runs on to the blitter.
  if (s.opacity < 1) return std::nullopt;
  const gfx::AffineTransform m = s.toSuperlayer().concat(parentToDevice);
  const gfx::Rect dest =
      gravityRect(layer.contentsGravity(), s.bounds.standardized(), contents.size(), mScale);
  if (dest.isEmpty()) return std::nullopt;
  const gfx::AffineTransform d = imageToDevice(contents, dest, m);
  if (!unitScale(d) || !nearInteger(d.tx) || !nearInteger(d.ty)) return std::nullopt;
  return PendingCover{
      &layer, gfx::Rect(static_cast<float>(std::round(d.tx)), static_cast<float>(std::round(d.ty)),
                        static_cast<float>(contents.pixelWidth()),
                        static_cast<float>(contents.pixelHeight()))};
}

bool LayerRenderer::patternHides(Layer& layer, const LayerState& s, const gfx::AffineTransform& m,
                                 const gfx::Rect& area) {
  // The pattern fills the bounds, rounded at the corners when asked.
  if (s.cornerRadius > 0 || !patternOpaque(layer)) return false;
  // Just upright, unskewed patterns are accepted, because the rectangle around a tilted one would
  // include corners it does not fill.
  if (!near(m.b, 0) || !near(m.c, 0)) return false;
  // Only the whole pixels inside the bounds are drawn at full strength.
  const gfx::Rect filled = m.apply(s.bounds.standardized());
  // Edges that cut through a pixel are rounded inwards: a span from 10.4 to 50.6 counts as 11 to
  // 50.
  const gfx::Rect inner =
      gfx::Rect::fromPoints({std::ceil(filled.minX()), std::ceil(filled.minY())},
                            {std::floor(filled.maxX()), std::floor(filled.maxY())});
  return inner.contains(area);
}

bool LayerRenderer::hidesAllBeneath(Layer& layer, const gfx::AffineTransform& parentToDevice,
                                    const gfx::Rect& deviceArea, double time, float scale) {
  const gfx::Image& contents = layer.contents();
  // A false answer merely costs some drawing, while a wrong true would leave holes, so each
  // doubtful case returns false. The cheap tests come before the row by row one.
  if (deviceArea.isNull() || deviceArea.isEmpty()) return false;
  if (layer.isHidden() || layer.mask() || layer.renderParts().transition) return false;
  const LayerState s = layer.presentationState(time);
  if (s.opacity < kOpaqueAlpha) return false;
  const gfx::AffineTransform m = s.toSuperlayer().concat(parentToDevice);
  if (patternHides(layer, s, m, deviceArea.integral())) return true;
  if (contents.isNull()) return false;
  // Rounded corners clip the picture.
  if (layer.masksToBounds() && s.cornerRadius > 0) return false;
  const gfx::Rect bounds = s.bounds.standardized();
  const gfx::Rect dest = gravityRect(layer.contentsGravity(), bounds, contents.size(), scale);
  if (dest.isEmpty()) return false;
  const gfx::AffineTransform d = imageToDevice(contents, dest, m);
  if (!unitScale(d) || !nearInteger(d.tx) || !nearInteger(d.ty)) return false;
  const gfx::Rect picture(static_cast<float>(std::round(d.tx)), static_cast<float>(std::round(d.ty)),
                          static_cast<float>(contents.pixelWidth()), static_cast<float>(contents.pixelHeight()));
  const gfx::Rect area = deviceArea.integral();
  // Both must hold, since gravity can place a picture that is larger or smaller than the bounds.
  if (!picture.contains(area) || !m.apply(bounds).contains(area)) return false;
  RenderCache& c = layer.renderParts().cache;
  if (c.opaqueFrom.bytes() != contents.bytes()) {
    c.opaque = AffineBlitter::OpaqueRows::of(contents);
    c.opaqueFrom = contents;
  }
  const AffineBlitter::OpaqueRows& rows = c.opaque;
  // The area is moved into the picture's own pixels: a picture at x = 100 and damage from 120 to
  // 180 give x0 = 20 and x1 = 80, with the end excluded.
  const int x0 = static_cast<int>(area.minX() - picture.minX()), x1 = static_cast<int>(area.maxX() - picture.minX());
  const int y0 = static_cast<int>(area.minY() - picture.minY()), y1 = static_cast<int>(area.maxY() - picture.minY());
  // This also keeps the row numbers below within the rowStart table.
  if (y0 < 0 || y1 > rows.height || x0 < 0 || x1 > rows.width) return false;
  for (int y = y0; y < y1; ++y) {
    bool covered = false;
    const std::uint32_t end = rows.rowStart[static_cast<std::size_t>(y) + 1];
    for (std::uint32_t r = rows.rowStart[static_cast<std::size_t>(y)]; r < end && !covered; ++r) {
      // One run has to span the whole width. Runs of 0 to 40 and 60 to 100 do not cover 20 to 80,
      // and neither would two that merely touch at 50.
      covered = rows.runs[r].first <= x0 && rows.runs[r].second >= x1;
    }
    if (!covered) return false;
  }
  return true;
}

void LayerRenderer::dropCopiesBelow(Layer& layer) {
  for (auto& sub : layer.sublayers()) {
    // The layer passed in keeps its own copy; just the levels beneath are released.
    sub->renderParts().cache.subtree = {};
    dropCopiesBelow(*sub);
  }
}

// Returns a held copy, a new one, or null when the layer should be drawn directly; origin is set
// just when a copy is returned. The copy has neither the layer's opacity nor its shadow, and
// belongs to the layer's cache, so the pointer holds until that entry changes.
const gfx::Image* LayerRenderer::subtreeCopy(Layer& layer, const LayerState& s,
                                             const gfx::AffineTransform& m,
                                             const gfx::Rect& extents, gfx::Point& origin) {
  const gfx::Rect deviceExtents = m.apply(extents);
  RenderCache& c = layer.renderParts().cache;
  // A subtree that changes by itself is drawn as it is; a copy of it would be out of date by the
  // next frame, so any held one goes.
  if (c.animatedBelow || layer.renderParts().transition) {
    c.subtree = {};
    return nullptr;
  }
  if (drawsCheaply(layer, s, m)) return nullptr;
  const gfx::Rect needed = mScreen.isNull() ? deviceExtents : deviceExtents.intersection(mScreen);
  if (needed.isNull() || needed.isEmpty()) return nullptr;
  if (!c.subtree.isNull() && c.subtreeVersion == layer.subtreeVersion() &&
      c.subtreeScale == mScale && sameLinear(c.subtreeMatrix, m) && sameLook(c.subtreeState, s)) {
    // The linear parts are equal, so a shift is all that separates the copy from the present
    // place. With tx going from 100 to 112.4 the shift is 12.4, which is not whole: the copy
    // serves only under mSnap and is shown 12 pixels along.
    const double dx = m.tx - c.subtreeMatrix.tx, dy = m.ty - c.subtreeMatrix.ty;
    const bool whole = nearInteger(dx) && nearInteger(dy);
    const gfx::Rect at = c.subtreeRect.offset(static_cast<float>(std::round(dx)),
                                              static_cast<float>(std::round(dy)));
    // A copy drawn in motion, or shown half a pixel off, serves only while the layer moves.
    if ((whole ? (c.subtreeExact || mSnap) : mSnap) && at.inset(-1, -1).contains(needed)) {
      origin = at.origin;
      return &c.subtree;
    }
  }
  // A new copy pays when the layer moves by translations alone (then it is drawn with the cheaper
  // filters at the nearest whole pixels, and again exactly once it stops), or when nothing about it
  // is in motion and it did not change since the last frame or has just come into sight (then it
  // is likely to be drawn again as it is, for what moves around it).
  bool rough = false;
  if (mSnap && c.translatedOnly) {
    rough = true;
  } else if (c.inMotion || !(c.moved ? c.appeared : c.stable)) {
    return nullptr;
  }
  gfx::AffineTransform built = m;
  if (rough) {
    built.tx = std::round(built.tx);
    built.ty = std::round(built.ty);
  }
  gfx::Rect area = built.apply(extents).integral();
  // A layer in motion will bring more of itself into view, so its copy keeps the full extents. A
  // still one needs just the part on the screen.
  if (!rough && !mScreen.isNull()) area = area.intersection(mScreen.integral());
  // The budget follows the screen size when it is known, and a fixed pixel count otherwise. The
  // side limits apply as well, so a long thin area can be refused within the budget.
  const double maxPixels = mScreen.isNull()
                               ? kMaxCopyPixels
                               : kMaxCopyScreens * mScreen.size.width * mScreen.size.height;
  if (area.isNull() || area.isEmpty() || area.size.width > kMaxCopySide ||
      area.size.height > kMaxCopySide ||
      static_cast<double>(area.size.width) * area.size.height > maxPixels) {
    return nullptr;
  }
  const int w = static_cast<int>(area.size.width), h = static_cast<int>(area.size.height);
  gfx::CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  {
    gfx::CairoContext cr(cairo_create(surface.get()));
    // This renderer has no records, so drawLayer leaves its flags alone and mFast holds for the
    // whole subtree. Alpha is 1 because the opacity is applied when the copy is shown.
    LayerRenderer r(cr.get(), mScale, mTime);
    r.mFast = rough;
    r.drawContent(
        layer, s,
        built.concat(gfx::AffineTransform::makeTranslation(-area.origin.x, -area.origin.y)), 1);
  }
  cairo_surface_flush(surface.get());
  // What the copy holds needs no copies of its own.
  dropCopiesBelow(layer);
  c.subtree = gfx::Image::fromCairoSurface(surface.get(), mScale);
  if (c.subtree.isNull()) return nullptr;
  c.subtreeRect = area;
  // The matrix actually used is stored, rounded if the copy is rough, so that the next shift is
  // measured from where the pixels really are.
  c.subtreeMatrix = built;
  c.subtreeVersion = layer.subtreeVersion();
  c.subtreeState = s;
  c.subtreeScale = mScale;
  c.subtreeExact = !rough;
  origin = area.origin;
  return &c.subtree;
}

void LayerRenderer::drawLayer(Layer& layer, const gfx::AffineTransform& parentToDevice) {
  if (layer.isHidden()) return;
  const LayerState s = layer.presentationState(mTime);
  if (s.opacity < kMinDrawnOpacity) return;
  const gfx::AffineTransform m = s.toSuperlayer().concat(parentToDevice);
  // A layer squashed to nearly nothing has no visible area, and cairo puts the context into an
  // error state when given a matrix it cannot invert.
  if (std::fabs(m.determinant()) < kMinDrawnDeterminant) return;

  // The shortcuts follow the layer's own records; a renderer without records keeps its own.
  struct Restore {
    LayerRenderer& r;
    bool snap, fast;
    ~Restore() {
      r.mSnap = snap;
      r.mFast = fast;
    }
  } restore{*this, mSnap, mFast};
  const RenderCache& rec = layer.renderParts().cache;
  const bool records = mRecords && rec.frame == mFrame;
  // Each layer sets the flags from its own record, and a record from another frame turns both off.
  // Restore puts the parent's values back on every return, so siblings are not affected.
  if (mRecords) {
    mSnap = records && rec.inMotion && rec.moved;
    mFast = records && rec.inMotion;
  }

  // This has to come before the extents are measured, because visualRect reads the glow's
  // rectangle from the cache.
  const bool shadow = s.shadowOpacity > 0 && s.shadowColor.a > 0 && !layer.masksToBounds() &&
                      ensureShadow(layer, s, mScale, mTime);
  gfx::Rect extents = (layer.masksToBounds() || layer.sublayers().empty())
                          ? visualRect(layer, s)
                          : subtreeExtents(layer, s, mTime);
  gfx::Rect deviceExtents = m.apply(extents);
  if (culled(deviceExtents)) return;

  gfx::Point copyOrigin;
  const gfx::Image* copy = records ? subtreeCopy(layer, s, m, extents, copyOrigin) : nullptr;
  int elements = 0;
  if (copy) {
    ++elements;
  } else {
    if (s.backgroundColor.a > 0) ++elements;
    if (!layer.backgroundPattern().isNull()) ++elements;
    if (!layer.contents().isNull() || layer.renderParts().transition) ++elements;
    if (layer.hasCustomDrawing()) ++elements;
    if (s.borderWidth > 0 && s.borderColor.a > 0) ++elements;
  }
  if (shadow) ++elements;
  // Fading overlapping parts one by one lets the lower ones show through: at opacity 0.5, a
  // background under an image would still add 0.25. A group fades the finished result once. A
  // single part without visible sublayers takes the alpha directly and avoids that cost.
  const bool group =
      s.opacity < kOpaqueAlpha && (elements > 1 || (!copy && sublayerReaches(layer, s, m)));
  const bool masked = layer.mask() != nullptr;

  gfx::CairoSavedState saved(mCr);
  if (group || masked) {
    // Cairo sizes a group's surface by the current clip, so clipping to the visible part of the
    // layer first keeps the temporary surfaces small.
    gfx::Rect clip = deviceExtents;
    if (!mCull.isNull()) clip = clip.intersection(mCull);
    if (clip.isNull() || clip.isEmpty()) return;
    clip = clip.integral();
    cairo_identity_matrix(mCr);
    cairo_rectangle(mCr, clip.origin.x, clip.origin.y, clip.size.width, clip.size.height);
    cairo_clip(mCr);
    cairo_push_group(mCr);
  }
  const float alpha = group ? 1.0f : s.opacity;
  if (shadow) {
    const RenderCache& c = layer.renderParts().cache;
    // The factors multiply: opacity 0.5, shadowOpacity 0.8 and a colour alpha of 0.5 draw the glow
    // at 0.2. Inside a group the layer's opacity is left for the end.
    drawImage(c.shadow, c.shadowRect.offset(s.shadowOffset.width, s.shadowOffset.height), m,
              alpha * s.shadowOpacity * std::clamp(s.shadowColor.a, 0.0f, 1.0f), nullptr);
  }
  if (copy) {
    if (cairo_surface_t* surface = copy->cairoSurface()) {
      blit(mCr, surface, copyOrigin.x, copyOrigin.y, copy->pixelWidth(), copy->pixelHeight(),
           alpha);
    }
  } else {
    drawContent(layer, s, m, alpha);
  }
  if (masked) {
    // The finished layer, shadow included, is taken off as a pattern, and the mask layer is drawn
    // into a group of its own. Popping under the identity matrix keeps both in device pixels, so
    // they line up.
    cairo_identity_matrix(mCr);
    gfx::CairoPattern content(cairo_pop_group(mCr));
    cairo_push_group(mCr);
    {
      // What covers the layer does not cover its mask.
      std::vector<PendingCover> covers;
      covers.swap(mCovers);
      drawLayer(*layer.mask(), m);
      covers.swap(mCovers);
    }
    cairo_identity_matrix(mCr);
    gfx::CairoPattern mask(cairo_pop_group(mCr));
    // The first group was used up above, so an opacity group needs a new one to hold the masked
    // result for the final step. Without it the masked picture goes straight to the target,
    // already faded by alpha.
    if (group) cairo_push_group(mCr);
    cairo_set_source(mCr, content.get());
    cairo_mask(mCr, mask.get());
  }
  if (group) {
    cairo_identity_matrix(mCr);
    cairo_pop_group_to_source(mCr);
    cairo_paint_with_alpha(mCr, s.opacity);
  }
}

gfx::Image LayerRenderer::snapshot(Layer& layer, float scale, double time) {
  const LayerState s = layer.presentationState(time);
  const gfx::Rect b = s.bounds.standardized();
  // Empty bounds or a side over the limit return an empty image, so callers must be ready for one.
  if (b.isEmpty() || b.size.width * scale > kMaxImageSide || b.size.height * scale > kMaxImageSide) return {};
  gfx::OffscreenCanvas canvas(b.size, scale);
  if (canvas.pixelWidth() == 0) return {};
  {
    LayerRenderer r(canvas.cairo(), scale, time);
    gfx::AffineTransform m = gfx::AffineTransform::makeTranslation(-b.origin.x, -b.origin.y)
                                 .concat(gfx::AffineTransform::makeScale(scale, scale));
    // drawContent is called directly, so the layer's own transform, opacity, shadow and mask stay
    // out of the picture. The canvas has the size of the bounds, which cuts off sublayers reaching
    // beyond them.
    r.drawContent(layer, s, m, 1);
  }
  return canvas.takeImage();
}

}  // namespace ui
