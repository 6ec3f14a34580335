// Frame scheduling, damage collection and composition.
#include "Platform/UI/Compositor.h"

#include <cairo.h>

#include <cmath>
#include <vector>

#include "Platform/UI/DrawingLimits.h"
#include "Platform/UI/FlipTransition.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/LayerRenderer.h"
#include "Platform/UI/RenderCache.h"

namespace ui {

namespace {
// Keeps one canvas in step with a layer tree by redrawing only the pixels that changed. A change
// request marks a frame due and arms a single timer; the tick calls the host, which composes.
// Composing lets the host prepare, then walks the tree to gather damage against each layer's last
// drawn rectangle and matrix, and finally clears and redraws that clip. The same walk fills the
// per-layer records the renderer reads, so it must run before drawing, with the same frame number.
gfx::Rect unite(const gfx::Rect& a, const gfx::Rect& b) {
  if (a.isNull()) return b;
  if (b.isNull()) return a;
  return a.unionWith(b);
}
}  // namespace

Compositor::Compositor(Layer& root, gfx::Size pointSize, float scale)
    : mRoot(root), mPointSize(pointSize), mScale(scale > 0 ? scale : 1) {
  mCanvas = std::make_unique<gfx::OffscreenCanvas>(mPointSize, mScale);
  // Baseline taken while only the canvas holds the surface; compose() compares against it to
  // notice a picture that image() handed out.
  mCanvasReferences = cairo_surface_get_reference_count(cairo_get_target(mCanvas->cairo()));
  mRoot.mCompositor = this;
  setNeedsFrame();
}

Compositor::~Compositor() {
  // The root may already point at another compositor, whose link must survive.
  if (mRoot.mCompositor == this) mRoot.mCompositor = nullptr;
}

gfx::Size Compositor::pixelSize() const {
  return {static_cast<float>(mCanvas->pixelWidth()), static_cast<float>(mCanvas->pixelHeight())};
}

void Compositor::setNeedsFrame() {
  // Requests raised while composing are dropped, since the running pass picks up what onPrepare
  // changes; without this every layout would make another frame due.
  if (mComposing) return;
  mDirty = true;
  scheduleTick();
}

bool Compositor::needsFrame() const { return mDirty || Layer::activeAnimationCount() > 0; }

void Compositor::scheduleTick() {
  if (mFrameTimer.isActive()) return;
  auto* loop = core::RunLoop::main();
  if (!loop) return;
  // Keeps ticks a frame interval apart without a negative delay: with the last tick at 10.000 and
  // now 10.005, the wait is about 0.0117 s. The hugely negative initial mLastTick makes the first
  // tick due at once.
  double due = std::max(loop->now(), mLastTick + kFrameInterval);
  mFrameTimer = loop->callAfter(due - loop->now(), [this] { tick(); });
}

void Compositor::tick() {
  auto* loop = core::RunLoop::main();
  mLastTick = loop ? loop->now() : 0;
  if (onFrame && needsFrame()) onFrame();
  // Asked again because composing in onFrame clears mDirty; running animations keep the ticks
  // going, otherwise they stop here.
  if (needsFrame()) scheduleTick();
}

// A removed layer is not visited by the next walk, so its recorded rectangles, and those of its
// sublayers, are saved now as pending damage.
void Compositor::layerRemoved(Layer& layer) {
  addSubtreeRects(layer, mPendingDamage);
  setNeedsFrame();
}

void Compositor::addSubtreeRects(Layer& layer, gfx::Rect& damage) {
  if (layer.mHasLastDevice) damage = unite(damage, layer.mLastDeviceRect);
  for (auto& s : layer.sublayers()) addSubtreeRects(*s, damage);
}

namespace {
bool sameLinear(const gfx::AffineTransform& a, const gfx::AffineTransform& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d;
}

bool subtreeAnimates(const Layer& layer) {
  if (layer.hasRunningAnimations()) return true;
  for (auto& s : layer.sublayers()) {
    if (subtreeAnimates(*s)) return true;
  }
  // A mask is not among the sublayers, so its animations need their own check.
  return layer.mask() && subtreeAnimates(*layer.mask());
}
}  // namespace

// Visits a layer before its sublayers, adding the old and new device rectangles of whatever
// changed to the damage and refreshing the records for the next frame. The result tells the parent
// whether anything in here animates.
bool Compositor::collectDamage(Layer& layer, const gfx::AffineTransform& parentToDevice,
                               double time, bool ancestorChanged, bool ancestorInMotion,
                               gfx::Rect& damage) {
  if (layer.isHidden()) {
    if (layer.mHasLastDevice || layer.mPaintDirty) {
      // A layer that was just hidden damages the places where its subtree was last drawn; the
      // sublayers are not visited.
      addSubtreeRects(layer, damage);
      layer.resetDamageRecords();
      layer.mPaintDirty = false;
    }
    return false;
  }
  const LayerState s = layer.presentationState(time);
  const gfx::AffineTransform m = s.toSuperlayer().concat(parentToDevice);
  if (s.shadowOpacity > 0 && s.shadowColor.a > 0 && !layer.masksToBounds()) {
    LayerRenderer::ensureShadow(layer, s, mScale, time);
  }
  gfx::Rect rect = m.apply(LayerRenderer::visualRect(layer, s));
  // A null rectangle adds nothing new, yet the old one is still damaged below, so a layer that
  // fades out gets erased.
  if (std::fabs(m.determinant()) < kMinDrawnDeterminant || s.opacity < kMinDrawnOpacity) rect = gfx::Rect::null();
  const bool moved = !layer.mHasLastDevice || !(m == layer.mLastDeviceMatrix);
  const bool animating = layer.hasRunningAnimations() || layer.mTransition != nullptr;
  const bool changed = ancestorChanged || layer.mPaintDirty || animating || moved;
  // What changes how the sublayers look (alpha, clip, mask, visibility) damages them too; a new
  // picture of this layer alone does not.
  const bool passOn = ancestorChanged || layer.mAppearanceDirty || animating || !layer.mHasLastDevice;
  if (changed) {
    if (layer.mHasLastDevice) damage = unite(damage, layer.mLastDeviceRect);
    damage = unite(damage, rect);
  }
  RenderCache& c = *layer.mCache;
  // The number this frame will have once mFrames is raised at the end of compose();
  // useFrameRecords() is given the same value.
  c.frame = mFrames + 1;
  c.inMotion = ancestorInMotion || animating;
  c.moved = moved;
  c.appeared = !layer.mHasLastDevice;
  c.translatedOnly = layer.mHasLastDevice && sameLinear(m, layer.mLastDeviceMatrix);
  // Compared before seenVersion is overwritten: stable means the subtree's version is the one seen
  // on the previous visit.
  c.stable = c.seenVersion == layer.mSubtreeVersion;
  c.seenVersion = layer.mSubtreeVersion;

  // The records are replaced only now, because moved, passOn and translatedOnly above compare with
  // the previous frame.
  layer.mHasLastDevice = true;
  layer.mLastDeviceRect = rect;
  layer.mLastDeviceMatrix = m;
  layer.mPaintDirty = false;
  layer.mAppearanceDirty = false;
  bool below = false;
  const auto& subs = layer.sublayers();
  if (subs.size() < 2) {
    for (auto& sub : subs) {
      if (collectDamage(*sub, m, time, passOn, c.inMotion, damage)) below = true;
    }
  } else {
    // Each sublayer's damage apart: what changes beneath a later sublayer that hides it opaquely
    // does not show, so it is no damage (the instrument running under the open menu).
    std::vector<gfx::Rect> parts(subs.size(), gfx::Rect::null());
    for (std::size_t i = 0; i < subs.size(); ++i) {
      if (collectDamage(*subs[i], m, time, passOn, c.inMotion, parts[i])) below = true;
    }
    std::vector<gfx::Rect> before(subs.size(), gfx::Rect::null());
    // before[i] joins the damage of the sublayers under i, so before[2] covers parts 0 and 1.
    for (std::size_t i = 1; i < subs.size(); ++i) before[i] = unite(before[i - 1], parts[i - 1]);
    std::size_t first = 0;
    // Searches from the topmost sublayer down. If sublayer 2 of 0 to 3 hides before[2], first
    // becomes 2 and only parts 2 and 3 count. Sublayer 0 has nothing beneath it and is not tested.
    for (std::size_t j = subs.size(); j-- > 1;) {
      if (!before[j].isNull() && LayerRenderer::hidesAllBeneath(*subs[j], m, before[j], time, mScale)) {
        first = j;
        break;
      }
    }
    for (std::size_t i = first; i < subs.size(); ++i) damage = unite(damage, parts[i]);
  }
  c.animatedBelow = below;
  return below || animating || (layer.mask() && subtreeAnimates(*layer.mask()));
}

bool Compositor::composeIfNeeded() {
  if (!needsFrame()) return false;
  compose(false);
  return true;
}

void Compositor::composeFull() { compose(true); }

void Compositor::compose(bool full) {
  // A frame handed out and still kept must not change: go on drawing on a copy of it.
  if (cairo_surface_t* shown = cairo_get_target(mCanvas->cairo());
      mCanvas->pixelWidth() > 0 && cairo_surface_get_reference_count(shown) > mCanvasReferences) {
    mCanvas = std::make_unique<gfx::OffscreenCanvas>(gfx::Image::fromCairoSurface(shown, mScale));
    mCanvasReferences = cairo_surface_get_reference_count(cairo_get_target(mCanvas->cairo()));
  }
  mComposing = true;
  // Cleared before onPrepare, so that needsFrame() afterwards reflects only later changes and
  // running animations.
  mDirty = false;
  if (onPrepare) onPrepare();
  auto* loop = core::RunLoop::main();
  const double time = loop ? loop->now() : 0;
  const gfx::AffineTransform toDevice = gfx::AffineTransform::makeScale(mScale, mScale);

  // The root layer is drawn in its own space: the window's coordinates.
  const gfx::AffineTransform rootToParent = mRoot.presentationState(time).toSuperlayer();
  // The walk and the renderer apply the root's own transform again, so its inverse goes in first
  // and the two cancel, leaving just the device scale. A root transform without an inverse is left
  // in place.
  const gfx::AffineTransform parent =
      rootToParent.isInvertible() ? rootToParent.invert().concat(toDevice) : toDevice;

  // Read after onPrepare, so layers removed during layout are included.
  gfx::Rect damage = mPendingDamage;
  mPendingDamage = gfx::Rect::null();
  collectDamage(mRoot, parent, time, false, false, damage);
  const gfx::Rect screen(0, 0, static_cast<float>(mCanvas->pixelWidth()), static_cast<float>(mCanvas->pixelHeight()));
  // Replaces the collected damage, but the walk above still had to run to refresh the layer
  // records.
  if (full) damage = screen;
  if (!damage.isNull()) damage = damage.integral().intersection(screen);
  mLastDamage = (damage.isNull() || damage.isEmpty()) ? gfx::Rect::null() : damage;

  if (!mLastDamage.isNull()) {
    cairo_t* cr = mCanvas->cairo();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, damage.origin.x, damage.origin.y, damage.size.width, damage.size.height);
    cairo_clip(cr);
    // Old pixels inside the clip are erased first; drawing translucent layers over them would
    // build up from frame to frame.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    LayerRenderer renderer(cr, mScale, time);
    renderer.setCullRect(damage);
    renderer.useFrameRecords(mFrames + 1, screen);
    renderer.drawLayer(mRoot, parent);
    cairo_restore(cr);
  }
  ++mFrames;
  mComposing = false;
}

gfx::Image Compositor::image() const {
  if (mCanvas->pixelWidth() == 0) return {};
  // The image shares the canvas surface, and the reference it holds is what makes the next
  // compose() move to a copy.
  return gfx::Image::fromCairoSurface(cairo_get_target(mCanvas->cairo()), mScale);
}

}  // namespace ui
