// The view tree, drawing into backing images, layout passes, conversions and hit testing.
#include "Platform/UI/View.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/Core/RunLoop.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/UI/Compositor.h"
#include "Platform/UI/DrawingLimits.h"
#include "Platform/UI/LayerRenderer.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewAnimator.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"

namespace ui {

namespace {
// Larger backing images are not made (a hostile size must not exhaust memory).
constexpr double kMaxBackingPixels = 64.0 * 1024 * 1024;

// Compares whole 32-bit pixels with zero and stops at the first that differs, so only a blank
// image costs a full scan. A null image counts as transparent.
bool fullyTransparent(const gfx::Image& img) {
  if (img.isNull()) return true;
  const int w = img.pixelWidth(), h = img.pixelHeight(), stride = img.stride();
  const std::uint8_t* bytes = img.bytes();
  for (int y = 0; y < h; ++y) {
    // Rows are found by the stride, since a row in memory may be longer than its visible pixels.
    const auto* row = reinterpret_cast<const std::uint32_t*>(bytes + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      if (row[x] != 0) return false;
    }
  }
  return true;
}

ContentsGravity gravityFor(ContentMode mode) {
  switch (mode) {
    case ContentMode::ScaleToFill:
    // Redraw has no gravity of its own and stretches the contents as ScaleToFill does.
    case ContentMode::Redraw: return ContentsGravity::Resize;
    case ContentMode::ScaleAspectFit: return ContentsGravity::ResizeAspect;
    case ContentMode::ScaleAspectFill: return ContentsGravity::ResizeAspectFill;
    case ContentMode::Center: return ContentsGravity::Center;
    case ContentMode::Top: return ContentsGravity::Top;
    case ContentMode::Bottom: return ContentsGravity::Bottom;
    case ContentMode::Left: return ContentsGravity::Left;
    case ContentMode::Right: return ContentsGravity::Right;
    case ContentMode::TopLeft: return ContentsGravity::TopLeft;
    case ContentMode::TopRight: return ContentsGravity::TopRight;
    case ContentMode::BottomLeft: return ContentsGravity::BottomLeft;
    case ContentMode::BottomRight: return ContentsGravity::BottomRight;
  }
  return ContentsGravity::Resize;
}
}  // namespace

// The view shares ownership of its layer, while the layer points back with a plain pointer that
// the destructor must clear.
View::View() : mLayer(std::make_shared<Layer>()) { mLayer->mView = this; }

View::~View() {
  mLayer->mView = nullptr;
  // Subviews are shared and may outlive this view, so their plain parent pointers must not be left
  // dangling.
  for (auto& s : mSubviews) s->mSuperview = nullptr;
}

void View::initWithFrame(const gfx::Rect& frame) { setFrame(frame); }

void View::setBackgroundColor(gfx::Color color) {
  // Colour and pattern exclude each other: setting either one clears the other.
  mLayer->setBackgroundPattern({});
  mLayer->setBackgroundColor(color);
}

void View::setBackgroundPattern(const gfx::Image& tile) {
  mLayer->setBackgroundColor(gfx::Color::clear());
  mLayer->setBackgroundPattern(tile);
}

void View::setContentMode(ContentMode mode) {
  mContentMode = mode;
  mLayer->setContentsGravity(gravityFor(mode));
}

View* View::viewWithTag(int tag) {
  // Searches depth first, this view before its subviews, so the first match in that order wins
  // when tags repeat.
  if (mTag == tag) return this;
  for (auto& s : mSubviews) {
    if (View* v = s->viewWithTag(tag)) return v;
  }
  return nullptr;
}

// ---- tree ----

bool View::isDescendantOf(const View* view) const {
  for (const View* v = this; v; v = v->mSuperview) {
    if (v == view) return true;
  }
  return false;
}

Window* View::window() const {
  const View* top = this;
  while (top->mSuperview) top = top->mSuperview;
  // Null when the topmost view is not a window, which is how a detached tree is recognised. A
  // window with no superview returns itself.
  return dynamic_cast<Window*>(const_cast<View*>(top));
}

// Runs once before a move and once after it, telling this view before its subviews. Moving within
// the same window tells no one.
void View::notifyWindowChange(Window* oldWindow, Window* newWindow, bool after) {
  if (oldWindow == newWindow) return;
  if (after) didMoveToWindow(); else willMoveToWindow(newWindow);
  // Copied because the callbacks may add or remove subviews during the walk.
  auto children = mSubviews;
  for (auto& c : children) c->notifyWindowChange(oldWindow, newWindow, after);
}

// The common path of the add and insert methods. It keeps mSubviews, the parent pointer and the
// layer order in step, and index refers to the list as it was before the view is taken out of it.
void View::insertAt(std::shared_ptr<View> view, std::size_t index) {
  // Refuses null, the view itself and its ancestors, any of which would break the tree or close it
  // into a loop.
  if (!view || view.get() == this || isDescendantOf(view.get())) return;
  const bool sameParent = view->mSuperview == this;
  // Both windows are looked up before the move, because window() follows the parent pointers that
  // are about to change.
  Window* oldWindow = view->window();
  Window* newWindow = window();
  if (!sameParent) {
    view->willMoveToSuperview(this);
    view->notifyWindowChange(oldWindow, newWindow, false);
    if (View* old = view->mSuperview) {
      old->willRemoveSubview(*view);
      view->detach();
    }
  } else {
    auto it = std::find(mSubviews.begin(), mSubviews.end(), view);
    std::size_t old = static_cast<std::size_t>(it - mSubviews.begin());
    mSubviews.erase(it);
    // Taking the view out shifts later places down. Moving A to index 3 in A, B, C, D leaves B, C,
    // D and index 2, so A lands before D as asked.
    if (old < index) --index;
  }
  // An index past the end appends. The clamp comes after the callbacks, which may have shortened
  // the list.
  index = std::min(index, mSubviews.size());
  mSubviews.insert(mSubviews.begin() + static_cast<std::ptrdiff_t>(index), view);
  view->mSuperview = this;
  if (index + 1 < mSubviews.size()) {
    // Placed relative to the next subview's layer, not by number, since the layer may hold
    // sublayers that belong to no subview.
    mLayer->insertSublayerBelow(view->mLayer, mSubviews[index + 1]->mLayer.get());
  } else {
    mLayer->addSublayer(view->mLayer);
  }
  // A move within the same parent sends no superview or window callbacks, but didAddSubview below
  // is called either way.
  if (!sameParent) {
    view->didMoveToSuperview();
    view->notifyWindowChange(oldWindow, newWindow, true);
  }
  didAddSubview(*view);
  setNeedsLayout();
  view->setNeedsLayout();
}

// Unlinks layer, list entry and parent pointer without any callback; the callers send those around
// it.
void View::detach() {
  View* parent = mSuperview;
  if (!parent) return;
  // The parent's list may hold the last reference, so erasing the entry could otherwise destroy
  // this view before the final line.
  auto self = shared_from_this();
  mLayer->removeFromSuperlayer();
  auto& list = parent->mSubviews;
  list.erase(std::remove(list.begin(), list.end(), self), list.end());
  mSuperview = nullptr;
}

void View::addSubview(std::shared_ptr<View> view) { insertAt(std::move(view), mSubviews.size()); }

void View::insertSubview(std::shared_ptr<View> view, std::size_t index) {
  insertAt(std::move(view), index);
}

void View::insertSubviewAbove(std::shared_ptr<View> view, const View* sibling) {
  auto it = std::find_if(mSubviews.begin(), mSubviews.end(), [&](auto& s) { return s.get() == sibling; });
  std::size_t index =
      it == mSubviews.end() ? mSubviews.size() : static_cast<std::size_t>(it - mSubviews.begin()) + 1;
  insertAt(std::move(view), index);
}

void View::insertSubviewBelow(std::shared_ptr<View> view, const View* sibling) {
  auto it = std::find_if(mSubviews.begin(), mSubviews.end(), [&](auto& s) { return s.get() == sibling; });
  // An unknown sibling puts the view behind all the others.
  std::size_t index = it == mSubviews.end() ? 0 : static_cast<std::size_t>(it - mSubviews.begin());
  insertAt(std::move(view), index);
}

void View::bringSubviewToFront(const View* view) {
  auto it = std::find_if(mSubviews.begin(), mSubviews.end(), [&](auto& s) { return s.get() == view; });
  if (it == mSubviews.end()) return;
  // Holds the view while it is out of the list. This reorders without insertAt, so no callbacks
  // are sent and no layout is requested.
  auto keep = *it;
  mSubviews.erase(it);
  mSubviews.push_back(keep);
  mLayer->addSublayer(keep->mLayer);
}

void View::sendSubviewToBack(const View* view) {
  auto it = std::find_if(mSubviews.begin(), mSubviews.end(), [&](auto& s) { return s.get() == view; });
  if (it == mSubviews.end()) return;
  auto keep = *it;
  mSubviews.erase(it);
  mSubviews.insert(mSubviews.begin(), keep);
  // Index 0 puts the layer behind every other sublayer, including those that belong to no subview.
  mLayer->insertSublayer(keep->mLayer, 0);
}

void View::exchangeSubviews(std::size_t i, std::size_t j) {
  if (i >= mSubviews.size() || j >= mSubviews.size() || i == j) return;
  std::swap(mSubviews[i], mSubviews[j]);
  auto& layers = mLayer->mSublayers;
  // Layers are searched for, because their positions can differ from the subview indices when the
  // layer has sublayers of its own.
  auto li = std::find(layers.begin(), layers.end(), mSubviews[i]->mLayer);
  auto lj = std::find(layers.begin(), layers.end(), mSubviews[j]->mLayer);
  if (li != layers.end() && lj != layers.end()) std::iter_swap(li, lj);
  // The sublayer list was edited directly, so both layers have to be told that they moved.
  mSubviews[i]->mLayer->markMoved();
  mSubviews[j]->mLayer->markMoved();
}

void View::removeFromSuperview() {
  View* parent = mSuperview;
  if (!parent) return;
  // Keeps the view alive through the callbacks that follow detach, when its parent no longer holds
  // it.
  auto self = shared_from_this();
  Window* oldWindow = window();
  // The "will" callbacks run while the view is still in the tree and the "did" callbacks after it
  // has left, so each sees the matching state.
  parent->willRemoveSubview(*this);
  willMoveToSuperview(nullptr);
  notifyWindowChange(oldWindow, nullptr, false);
  detach();
  didMoveToSuperview();
  notifyWindowChange(oldWindow, nullptr, true);
}

// ---- drawing ----

void View::drawRect(gfx::Canvas&, const gfx::Rect&) { mDrewWithBase = true; }

std::optional<std::string> View::shownPicture() const {
  if (mDrawsOwnContent) return std::string("drawn");
  return std::nullopt;
}

void View::setNeedsDisplay() {
  mNeedsDisplay = true;
  // The next drawing may show something, so until it has run a size change must ask for drawing
  // again.
  mDrawsNothing = false;
  mLayer->markDirty();
}

void View::displayIfNeeded(float scale) {
  // A new scale also forces a redraw, because the backing image has a fixed pixel size.
  if (!mNeedsDisplay && mDisplayScale == scale) return;
  // Cleared before drawing, so a setNeedsDisplay made inside drawRect survives for the next pass.
  mNeedsDisplay = false;
  mDisplayScale = scale;
  display(scale);
}

void View::display(float scale) {
  const gfx::Rect b = bounds();
  // Rounded up so a partly covered pixel is kept: a width of 100.3 at scale 2 is 200.6, counted as
  // 201.
  const double pw = std::ceil(static_cast<double>(b.size.width) * scale);
  const double ph = std::ceil(static_cast<double>(b.size.height) * scale);
  // The negated test also catches NaN, which fails every comparison. An empty or oversized view
  // loses its contents and drawRect is not called.
  if (!(pw >= 1 && ph >= 1) || pw > kMaxImageSide || ph > kMaxImageSide || pw * ph > kMaxBackingPixels) {
    mLayer->setContents({});
    return;
  }
  gfx::OffscreenCanvas canvas(b.size, scale);
  // Moves the bounds origin to the image's corner: with an origin of (0, 50), content at y 50
  // lands on the top row.
  canvas.translate(-b.origin.x, -b.origin.y);
  // The base drawRect sets this flag, so it stays false when an override draws without calling the
  // base.
  mDrewWithBase = false;
  mOfferedPicture = {};
  drawRect(canvas, b);
  gfx::Image image = canvas.takeImage();
  // A backing left empty is not kept, whoever drew it; one that came out as the offered picture
  // is that picture, shared with whoever else shows it.
  const bool empty = fullyTransparent(image);
  if (empty) {
    image = {};
  } else if (!mOfferedPicture.isNull() && image.samePixels(mOfferedPicture)) {
    image = mOfferedPicture;
  }
  mOfferedPicture = {};
  // Both conditions are needed. An override that left the image blank at this size may draw
  // something at another, so it must still be redrawn when the size changes.
  mDrawsNothing = mDrewWithBase && empty;
  mDrawsOwnContent = !mDrawsNothing;
  mLayer->setContents(std::move(image));
}

void View::drawPictureAtZero(gfx::Canvas& canvas, const gfx::Image& picture) {
  if (picture.isNull()) return;
  canvas.drawImage(picture, gfx::Point{0, 0});
  // The picture is offered only when the bounds start at zero, since otherwise the backing would
  // hold it shifted. display shares it only if the finished pixels match.
  if (bounds().origin == gfx::Point{0, 0}) mOfferedPicture = picture;
}

void View::displaySubtreeIfNeeded(float scale) {
  // A hidden view skips its whole subtree, and the display flags there stay set until it is shown.
  if (isHidden()) return;
  displayIfNeeded(scale);
  // Copied because drawRect may change the subviews.
  auto children = mSubviews;
  for (auto& c : children) c->displaySubtreeIfNeeded(scale);
}

gfx::Image View::snapshot(float scale) {
  if (scale <= 0) scale = Screen::main().scale();
  // Layout comes first, since it may resize views that would then have to be drawn again.
  layoutIfNeeded();
  displaySubtreeIfNeeded(scale);
  auto* loop = core::RunLoop::main();
  // Without a main run loop the snapshot is taken at time 0.
  return LayerRenderer::snapshot(*mLayer, scale, loop ? loop->now() : 0);
}

// ---- layout ----

void View::setNeedsLayout() {
  mNeedsLayout = true;
  // A layer with no compositor only keeps the flag, which a later layoutSubtree picks up.
  if (Compositor* c = mLayer->compositor()) c->setNeedsLayout();
}

void View::layoutSubtree() {
  if (mNeedsLayout) {
    // Cleared first, so a request made during layoutSubviews stays set for a later pass. Parents
    // are laid out before their subviews, which then work with the sizes just given to them.
    mNeedsLayout = false;
    layoutSubviews();
  }
  auto children = mSubviews;
  for (auto& c : children) {
    // An earlier sibling's layout may have moved or removed this one, so only views still in this
    // parent are visited.
    if (c->mSuperview == this) c->layoutSubtree();
  }
}

void View::layoutIfNeeded() { layoutSubtree(); }

void View::boundsSizeChanged() {
  setNeedsLayout();
  // A view whose last drawing came from the base drawRect and was blank skips redrawing at the new
  // size, until setNeedsDisplay is called.
  if (!mDrawsNothing) {
    mNeedsDisplay = true;
  }
}

void View::sizeToFit() {
  gfx::Size s = sizeThatFits(bounds().size);
  gfx::Rect f = frame();
  // Only the size is replaced; the frame keeps its origin.
  f.size = s;
  setFrame(f);
}

// ---- coordinates ----

gfx::Point View::convertPointToView(gfx::Point point, const View* view) const {
  return mLayer->convertPoint(point, view ? view->mLayer.get() : nullptr);
}

gfx::Point View::convertPointFromView(gfx::Point point, const View* view) const {
  return mLayer->convertPointFrom(point, view ? view->mLayer.get() : nullptr);
}

namespace {
// Maps all four corners and returns the upright box around them, because a rotation can make any
// corner the outermost. Under (x, y) to (-y, x), a 10 by 20 box at zero becomes 20 by 10 at (-20,
// 0).
gfx::Rect boxOf(const gfx::Rect& r, const std::function<gfx::Point(gfx::Point)>& map) {
  gfx::Point a = map(r.origin), b = map({r.maxX(), r.minY()}), c = map({r.minX(), r.maxY()}),
             d = map({r.maxX(), r.maxY()});
  float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
  float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

gfx::Rect View::convertRectToView(const gfx::Rect& rect, const View* view) const {
  // Standardized first, so a rectangle with a negative size is mapped from its true corners.
  return boxOf(rect.standardized(), [&](gfx::Point p) { return convertPointToView(p, view); });
}

gfx::Rect View::convertRectFromView(const gfx::Rect& rect, const View* view) const {
  return boxOf(rect.standardized(), [&](gfx::Point p) { return convertPointFromView(p, view); });
}

// ---- touches ----

bool View::pointInside(gfx::Point point, const Event*) const { return bounds().contains(point); }

// Finds the deepest view that takes the point. A view that is hidden, nearly transparent or not
// interactive hides its whole subtree from touches.
View* View::hitTest(gfx::Point point, const Event* event) {
  if (isHidden() || !mUserInteraction || alpha() < kMinTouchableAlpha) return nullptr;
  // Tested before the subviews, so a part of a subview outside pointInside's area cannot be hit.
  if (!pointInside(point, event)) return nullptr;
  // Later subviews lie in front, so the walk goes backwards and the frontmost hit wins.
  for (auto it = mSubviews.rbegin(); it != mSubviews.rend(); ++it) {
    const auto& sub = *it;
    gfx::AffineTransform m = sub->mLayer->modelState().toSuperlayer();
    // A transform that cannot be undone, such as a scale of zero, gives no point to test, so the
    // subview is skipped.
    if (!m.isInvertible()) continue;
    // The point is carried into the subview's space: with a plain shift of (30, 40), (50, 60)
    // becomes (20, 20).
    if (View* hit = sub->hitTest(m.invert().apply(point), event)) return hit;
  }
  return this;
}

Responder* View::nextResponder() const {
  // A view with a controller passes events to it first, and the controller comes before the
  // superview in the chain.
  if (mController) return mController;
  return mSuperview;
}

// ---- animations ----

void View::beginAnimations(const std::string& identifier, void* context) {
  // Opens a block on the one shared animator; the static setters below configure that animator,
  // and commitAnimations closes the block.
  ViewAnimator::shared().begin(identifier, context);
}
void View::commitAnimations() { ViewAnimator::shared().commit(); }
void View::setAnimationDuration(double seconds) { ViewAnimator::shared().setDuration(seconds); }
void View::setAnimationDelay(double seconds) { ViewAnimator::shared().setDelay(seconds); }
void View::setAnimationCurve(AnimationCurve curve) { ViewAnimator::shared().setCurve(curve); }
void View::setAnimationBeginsFromCurrentState(bool fromCurrent) {
  ViewAnimator::shared().setBeginsFromCurrentState(fromCurrent);
}
void View::setAnimationDelegate(std::weak_ptr<AnimationDelegate> delegate) {
  ViewAnimator::shared().setDelegate(std::move(delegate));
}
void View::setAnimationRepeatCount(float count) { ViewAnimator::shared().setRepeatCount(count); }
void View::setAnimationRepeatAutoreverses(bool autoreverses) {
  ViewAnimator::shared().setAutoreverses(autoreverses);
}
void View::setAnimationTransition(AnimationTransition transition, View& view, bool) {
  ViewAnimator::shared().setTransition(transition, view);
}
void View::setAnimationsEnabled(bool enabled) { ViewAnimator::shared().setEnabled(enabled); }
bool View::areAnimationsEnabled() { return ViewAnimator::shared().isEnabled(); }

void View::performWithoutAnimation(const std::function<void()>& changes) {
  auto& a = ViewAnimator::shared();
  // The earlier state is restored, not simply switched on, so a nested call does not enable
  // animations for the outer one.
  bool was = a.isEnabled();
  a.setEnabled(false);
  if (changes) changes();
  a.setEnabled(was);
}

namespace {
AnimationCurve curveOf(AnimationOptions options) {
  // The curve sits in bits 16 and 17: a value of 2 there selects EaseOut, and 0 falls through to
  // EaseInOut.
  switch ((options >> 16) & 3u) {
    case 1: return AnimationCurve::EaseIn;
    case 2: return AnimationCurve::EaseOut;
    case 3: return AnimationCurve::Linear;
    default: return AnimationCurve::EaseInOut;
  }
}
}  // namespace

void View::animate(double duration, double delay, AnimationOptions options,
                   const std::function<void()>& animations, std::function<void(bool)> completion) {
  auto& a = ViewAnimator::shared();
  // Uses the same begin and commit pair as beginAnimations, with an empty identifier and no
  // context.
  a.begin({}, nullptr);
  a.setDuration(duration);
  a.setDelay(delay);
  a.setCurve(curveOf(options));
  a.setBeginsFromCurrentState((options & AnimationOption::BeginFromCurrentState) != 0);
  // Set only when asked for; otherwise the animator's own count stands.
  if (options & AnimationOption::Repeat) a.setRepeatCount(kRepeatForever);
  a.setAutoreverses((options & AnimationOption::Autoreverse) != 0);
  a.setCompletion(std::move(completion));
  // Runs after all the settings are in place and before commit, so the changes are made inside the
  // configured block.
  if (animations) animations();
  a.commit();
}

void View::animate(double duration, const std::function<void()>& animations,
                   std::function<void(bool)> completion) {
  animate(duration, 0, AnimationOption::None, animations, std::move(completion));
}

void View::transition(View& view, double duration, AnimationOptions options,
                      const std::function<void()>& animations, std::function<void(bool)> completion) {
  auto& a = ViewAnimator::shared();
  AnimationTransition kind = AnimationTransition::None;
  // The transition sits in bits 20 to 22: 1 flips from the left, 2 from the right, and other
  // values leave the kind at None. Besides these, only the curve bits of the options are read.
  unsigned t = (options >> 20) & 7u;
  if (t == 1) kind = AnimationTransition::FlipFromLeft;
  if (t == 2) kind = AnimationTransition::FlipFromRight;
  a.begin({}, nullptr);
  a.setDuration(duration);
  a.setCurve(curveOf(options));
  a.setCompletion(std::move(completion));
  // Registered before the changes run, while the view still has its old look.
  a.setTransition(kind, view);
  // The changes show through the flip; they are not animated on their own.
  performWithoutAnimation(animations);
  a.commit();
}

}  // namespace ui
