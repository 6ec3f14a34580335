// Layer model, tree and animation bookkeeping.
#include "Platform/UI/Layer.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Format.h"
#include "Platform/UI/BasicAnimation.h"
#include "Platform/UI/Compositor.h"
#include "Platform/UI/FlipTransition.h"
#include "Platform/UI/RenderCache.h"
#include "Platform/UI/Transaction.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewAnimator.h"

namespace ui {

namespace {
// Where or how strongly a layer is drawn, as opposed to what it draws: changing these leaves its
// own look (and any copy of it) as it was.
bool changesPlacementOnly(LayerProperty p) {
  // A property listed here goes to markMoved, which leaves the layer's own subtree version alone.
  // Listing one that alters the drawn look would let a cache that compares the version keep a
  // stale picture.
  switch (p) {
    case LayerProperty::Position:
    case LayerProperty::AnchorPoint:
    case LayerProperty::Transform:
    case LayerProperty::Opacity:
    case LayerProperty::ShadowColor:
    case LayerProperty::ShadowOffset:
    case LayerProperty::ShadowRadius:
    case LayerProperty::ShadowOpacity:
      return true;
    default:
      return false;
  }
}
}  // namespace


namespace {
// One count for all layers: up for each animation added, down through uncount, or in the
// destructor for a flip still under way.
std::size_t gActiveAnimations = 0;
std::uint64_t gUniqueKey = 0;
bool finiteValue(float v) { return std::isfinite(v); }
bool finitePoint(gfx::Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool finiteRect(const gfx::Rect& r) {
  return finitePoint(r.origin) && std::isfinite(r.size.width) && std::isfinite(r.size.height);
}
bool finiteTransform(const gfx::AffineTransform& t) {
  return std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d) &&
         std::isfinite(t.tx) && std::isfinite(t.ty);
}
}  // namespace

Layer::Layer() : mCache(std::make_unique<RenderCache>()) {}

// Cancels the timers, whose callbacks hold a bare this, and reports unfinished animations as
// stopped. With a run loop the stop calls are posted, so that no callback runs while the layer is
// half destroyed.
Layer::~Layer() {
  for (auto& r : mAnimations) {
    uncount(r);
    r.startTimer.cancel();
    r.endTimer.cancel();
    stopLater(r, false);
  }
  if (mTransition) {
    mTransition->endTimer.cancel();
    --gActiveAnimations;
    if (mTransition->onStop) {
      auto stop = std::move(mTransition->onStop);
      if (auto* loop = core::RunLoop::main()) loop->post([stop = std::move(stop)] { stop(false); });
    }
  }
  // Sublayers and the mask are shared and may outlive this layer, so their raw pointers back to it
  // are cleared.
  for (auto& s : mSublayers) s->mSuperlayer = nullptr;
  if (mMask) mMask->mMaskOwner = nullptr;
}

std::size_t Layer::activeAnimationCount() { return gActiveAnimations; }
// Lets the friend classes change the count, which is otherwise private to this file.
std::size_t& Layer::activeCountRef() { return gActiveAnimations; }

// ---- model ----

void Layer::change(LayerProperty property, const std::function<void(LayerState&)>& mutate) {
  KeyPath path(property);
  ViewAnimator* animator = nullptr;
  bool implicit = false;
  // A layer that backs a view animates here only under an active view animator; a standalone one
  // animates by itself once it has a superlayer. With actions disabled or no run loop, the value
  // just changes.
  if (!Transaction::disableActions() && core::RunLoop::main()) {
    if (mView) {
      animator = ViewAnimator::active();
    } else {
      implicit = mSuperlayer != nullptr;
    }
  }
  const gfx::Size oldSize = mModel.bounds.size;
  if (!animator && !implicit) {
    LayerState before = mModel;
    mutate(mModel);
    if (before == mModel) return;
  } else {
    AnimationValue oldModel = path.read(mModel);
    bool fromCurrent = implicit || animator->beginsFromCurrentState();
    // Read before mutate, while the old values still hold. An implicit change starts from what is
    // on screen: if opacity is on its way from 0 to 1, has reached 0.4 and is set back to 0, the
    // new animation runs from 0.4, not from 1.
    AnimationValue from = fromCurrent ? path.read(presentationState()) : oldModel;
    mutate(mModel);
    AnimationValue to = path.read(mModel);
    if (animator) {
      animator->animate(*this, path, from, to);
    } else if (Transaction::animationDuration() > 0) {
      BasicAnimation a(path.name());
      a.fromValue = from;
      a.toValue = to;
      a.duration = Transaction::animationDuration();
      a.timingFunction = TimingFunction::defaultCurve();
      // The property's own name is the key, so a further change of the same property replaces the
      // running animation instead of adding a second one.
      addAnimation(a, path.name());
    }
    // Tested only after the animation is set up: an unchanged model value may still need to
    // animate from what is on screen, and addAnimation does its own marking.
    if (oldModel == to) return;
  }
  if (changesPlacementOnly(property)) {
    markMoved();
  } else {
    // A new corner radius or bounds may change the clip of the sublayers.
    if (property == LayerProperty::CornerRadius || property == LayerProperty::Bounds) mAppearanceDirty = true;
    markDirty();
  }
  // Moving just the origin of the bounds does not reach the view. The call comes last, so that the
  // view finds the new model in place and the layer already marked.
  if (mView && property == LayerProperty::Bounds && !(oldSize == mModel.bounds.size)) {
    mView->boundsSizeChanged();
  }
}

void Layer::setBounds(const gfx::Rect& bounds) {
  // A NaN or infinity is dropped and the old value stays; it would otherwise spread into the
  // matrices built from the geometry.
  if (!finiteRect(bounds)) return;
  change(LayerProperty::Bounds, [&](LayerState& s) { s.bounds = bounds; });
}

void Layer::setPosition(gfx::Point position) {
  if (!finitePoint(position)) return;
  change(LayerProperty::Position, [&](LayerState& s) { s.position = position; });
}

void Layer::setAnchorPoint(gfx::Point anchor) {
  if (!finitePoint(anchor)) return;
  change(LayerProperty::AnchorPoint, [&](LayerState& s) { s.anchorPoint = anchor; });
}

void Layer::setTransform(const gfx::AffineTransform& transform) {
  if (!finiteTransform(transform)) return;
  change(LayerProperty::Transform, [&](LayerState& s) { s.transform = transform; });
}

void Layer::setFrame(const gfx::Rect& frame) {
  if (!finiteRect(frame)) return;
  gfx::Size size = frame.size;
  const gfx::AffineTransform& t = mModel.transform;
  // A pure translation leaves sizes alone. Otherwise the size is taken back through the transform:
  // a frame 100 wide under a scale of 2 gives bounds 50 wide. If the transform has no inverse, the
  // frame's size is used as it is.
  if (!(t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1)) {
    gfx::AffineTransform linear{t.a, t.b, t.c, t.d, 0, 0};
    if (linear.isInvertible()) {
      gfx::Rect back = linear.invert().apply(gfx::Rect(0, 0, frame.size.width, frame.size.height));
      size = back.size;
    }
  }
  gfx::Rect bounds = mModel.bounds;
  bounds.size = size;
  setBounds(bounds);
  gfx::Point a = mModel.anchorPoint;
  // The box the transformed bounds would fill with the position at zero; the position is then the
  // distance from its corner to the frame's. With scale 2, anchor 0.5 and bounds 50 wide, the box
  // starts at -50, so a frame at x = 10 needs position 60.
  gfx::Rect box = t.apply(gfx::Rect(-a.x * size.width, -a.y * size.height, size.width, size.height));
  // Without a transform this is frame.origin + anchor·size exactly.
  if (t.isIdentity()) {
    setPosition({frame.origin.x + a.x * size.width, frame.origin.y + a.y * size.height});
  } else {
    setPosition({frame.origin.x - box.origin.x, frame.origin.y - box.origin.y});
  }
}

void Layer::setOpacity(float opacity) {
  if (!finiteValue(opacity)) return;
  change(LayerProperty::Opacity, [&](LayerState& s) { s.opacity = std::clamp(opacity, 0.0f, 1.0f); });
}

// Hiding is not part of LayerState, so it bypasses change() and takes effect without an animation.
void Layer::setHidden(bool hidden) {
  if (mHidden == hidden) return;
  mHidden = hidden;
  markMoved();
}

void Layer::setMasksToBounds(bool masks) {
  if (mMasksToBounds == masks) return;
  mMasksToBounds = masks;
  mAppearanceDirty = true;
  markDirty();
}

void Layer::setBackgroundColor(gfx::Color color) {
  change(LayerProperty::BackgroundColor, [&](LayerState& s) { s.backgroundColor = color; });
}

void Layer::setBackgroundPattern(gfx::Image pattern) {
  // Two empty patterns are the one case treated as no change; setting the same image again
  // redraws.
  if (pattern.isNull() && mBackgroundPattern.isNull()) return;
  mBackgroundPattern = std::move(pattern);
  markDirty();
}

void Layer::setCornerRadius(float radius) {
  if (!finiteValue(radius)) return;
  change(LayerProperty::CornerRadius, [&](LayerState& s) { s.cornerRadius = std::max(0.0f, radius); });
}

void Layer::setBorderWidth(float width) {
  if (!finiteValue(width)) return;
  change(LayerProperty::BorderWidth, [&](LayerState& s) { s.borderWidth = std::max(0.0f, width); });
}

void Layer::setBorderColor(gfx::Color color) {
  change(LayerProperty::BorderColor, [&](LayerState& s) { s.borderColor = color; });
}

void Layer::setShadowColor(gfx::Color color) {
  change(LayerProperty::ShadowColor, [&](LayerState& s) { s.shadowColor = color; });
}

void Layer::setShadowOffset(gfx::Size offset) {
  if (!std::isfinite(offset.width) || !std::isfinite(offset.height)) return;
  change(LayerProperty::ShadowOffset, [&](LayerState& s) { s.shadowOffset = offset; });
}

void Layer::setShadowRadius(float radius) {
  if (!finiteValue(radius)) return;
  // A huge blur would only cost time; nothing the interface draws needs more.
  change(LayerProperty::ShadowRadius,
         [&](LayerState& s) { s.shadowRadius = std::clamp(radius, 0.0f, 100.0f); });
}

void Layer::setShadowOpacity(float opacity) {
  if (!finiteValue(opacity)) return;
  change(LayerProperty::ShadowOpacity,
         [&](LayerState& s) { s.shadowOpacity = std::clamp(opacity, 0.0f, 1.0f); });
}

void Layer::setContents(gfx::Image image) {
  if (image.isNull() && mContents.isNull()) return;
  // The scale counts as well, since the same pixels at another scale stand for a different size in
  // points.
  if (!image.isNull() && !mContents.isNull() && image.bytes() == mContents.bytes() &&
      image.scale() == mContents.scale()) {
    return;
  }
  mContents = std::move(image);
  markDirty();
}

void Layer::setContentsGravity(ContentsGravity gravity) {
  if (mGravity == gravity) return;
  mGravity = gravity;
  markDirty();
}

void Layer::setMask(std::shared_ptr<Layer> mask) {
  if (mask.get() == mMask.get()) return;
  // The layer itself or one above it cannot be its mask: masks and sublayers are held by shared
  // pointers, so that would close a cycle.
  if (mask && (mask.get() == this || isDescendantOf(mask.get()))) return;
  if (mMask) mMask->mMaskOwner = nullptr;
  if (mask) {
    mask->removeFromSuperlayer();
    // A layer masks one owner at a time. Clearing the former owner also resets mMaskOwner, so it
    // has to happen before the new owner is stored.
    if (mask->mMaskOwner) mask->mMaskOwner->setMask(nullptr);
    mask->mMaskOwner = this;
  }
  mMask = std::move(mask);
  mAppearanceDirty = true;
  markDirty();
}

void Layer::setNeedsDisplay() { markDirty(); }

void Layer::setValueForKeyPath(const KeyPath& path, const AnimationValue& value) {
  change(path.property(), [&](LayerState& s) { path.write(s, value); });
}

LayerState Layer::presentationState() const {
  auto* loop = core::RunLoop::main();
  return presentationState(loop ? loop->now() : 0);
}

LayerState Layer::presentationState(double time) const {
  LayerState s = mModel;
  // Applied in the order they were added, each reading the value the earlier ones left, so on one
  // path the later animation has the last word. One without a readable key path, or without a unit
  // time at this moment, changes nothing.
  for (const auto& r : mAnimations) {
    if (!r.path) continue;
    auto unit = r.animation->unitTime(time - r.begin);
    if (!unit) continue;
    r.path->write(s, r.animation->valueAt(*unit, r.path->read(s)));
  }
  return s;
}

// Climbs by superlayers and, at the top of a mask's tree, crosses over to the mask's owner, so a
// change deep inside a mask still reaches the window's root. The compositor is looked for on the
// last layer reached; a tree outside a window just counts up.
void Layer::propagateChange(Layer* from) {
  Layer* last = this;
  for (Layer* l = from; l;) {
    ++l->mSubtreeVersion;
    last = l;
    if (l->mSuperlayer) {
      l = l->mSuperlayer;
    } else if (l->mMaskOwner) {
      // What a mask lets through is part of its owner's look.
      l->mMaskOwner->mPaintDirty = true;
      l = l->mMaskOwner;
    } else {
      l = nullptr;
    }
  }
  if (last->mCompositor) last->mCompositor->setNeedsFrame();
}

void Layer::markDirty() {
  mPaintDirty = true;
  ++mVersion;
  propagateChange(this);
}

// Begins the count one level up: the layer's own subtree version stays, so a copy of its look
// remains usable, while everything that contains it counts as changed.
void Layer::markMoved() {
  mPaintDirty = true;
  mAppearanceDirty = true;
  ++mVersion;
  if (mSuperlayer) {
    propagateChange(mSuperlayer);
  } else if (mMaskOwner) {
    // propagateChange sets this flag when it climbs out of a mask; here it starts at the owner
    // itself, so the flag is set by hand.
    mMaskOwner->mPaintDirty = true;
    propagateChange(mMaskOwner);
  } else if (mCompositor) {
    mCompositor->setNeedsFrame();
  }
}

void Layer::markAnimated(const std::optional<KeyPath>& path) {
  // A key path that could not be parsed counts as a change of look, the more thorough of the two
  // marks.
  if (path && changesPlacementOnly(path->property())) {
    markMoved();
  } else {
    markDirty();
  }
}

Compositor* Layer::compositor() const {
  const Layer* l = this;
  for (;;) {
    if (l->mSuperlayer) l = l->mSuperlayer;
    else if (l->mMaskOwner) l = l->mMaskOwner;
    else break;
  }
  return l->mCompositor;
}

// ---- tree ----

bool Layer::isDescendantOf(const Layer* ancestor) const {
  // Follows superlayers, not mask owners. A layer is not its own descendant, so callers that guard
  // against cycles test for that separately.
  for (const Layer* l = mSuperlayer; l; l = l->mSuperlayer) {
    if (l == ancestor) return true;
  }
  return false;
}

void Layer::insertAt(std::shared_ptr<Layer> layer, std::size_t index) {
  // Adding the layer to itself or to one of its own descendants would close a cycle of shared
  // pointers, so the call is ignored.
  if (!layer || layer.get() == this || isDescendantOf(layer.get())) return;
  if (layer->mMaskOwner) layer->mMaskOwner->setMask(nullptr);
  if (layer->mSuperlayer == this) {
    auto it = std::find(mSublayers.begin(), mSublayers.end(), layer);
    std::size_t old = static_cast<std::size_t>(it - mSublayers.begin());
    mSublayers.erase(it);
    // Taking the layer out moves the later ones down by one. In A, B, C, sending A to index 2
    // turns the index into 1 and gives B, A, C.
    if (old < index) --index;
  } else {
    layer->removeFromSuperlayer();
  }
  index = std::min(index, mSublayers.size());
  layer->mSuperlayer = this;
  mSublayers.insert(mSublayers.begin() + static_cast<std::ptrdiff_t>(index), layer);
  // Marked after linking, so that the change climbs through the new parents.
  layer->markDirty();
}

void Layer::addSublayer(std::shared_ptr<Layer> layer) { insertAt(std::move(layer), mSublayers.size()); }

void Layer::insertSublayer(std::shared_ptr<Layer> layer, std::size_t index) {
  insertAt(std::move(layer), index);
}

void Layer::insertSublayerBelow(std::shared_ptr<Layer> layer, const Layer* sibling) {
  auto it = std::find_if(mSublayers.begin(), mSublayers.end(),
                         [&](const auto& s) { return s.get() == sibling; });
  std::size_t index = it == mSublayers.end() ? 0 : static_cast<std::size_t>(it - mSublayers.begin());
  insertAt(std::move(layer), index);
}

void Layer::insertSublayerAbove(std::shared_ptr<Layer> layer, const Layer* sibling) {
  auto it = std::find_if(mSublayers.begin(), mSublayers.end(),
                         [&](const auto& s) { return s.get() == sibling; });
  std::size_t index =
      it == mSublayers.end() ? mSublayers.size() : static_cast<std::size_t>(it - mSublayers.begin()) + 1;
  insertAt(std::move(layer), index);
}

void Layer::removeFromSuperlayer() {
  if (!mSuperlayer) return;
  detachFromSuperlayer();
}

void Layer::detachFromSuperlayer() {
  Layer* parent = mSuperlayer;
  auto self = shared_from_this();  // the parent's list may hold the last reference
  // Has to come before the unlinking, since the compositor is found by climbing from this layer,
  // and before the records of where it was last drawn are cleared below.
  if (Compositor* c = compositor()) c->layerRemoved(*this);
  resetDamageRecords();
  auto& list = parent->mSublayers;
  list.erase(std::remove(list.begin(), list.end(), self), list.end());
  mSuperlayer = nullptr;
  // The layer is no longer linked upwards, so the count has to start at the parent.
  parent->propagateChange(parent);
}

// Puts the layer and its sublayers, at any depth, back to the state of never having been drawn, so
// that they are drawn afresh if added again.
void Layer::resetDamageRecords() {
  mHasLastDevice = false;
  mAppearanceDirty = true;
  mLastDeviceRect = gfx::Rect::null();
  mPaintDirty = true;
  // A layer out of sight keeps no copy of its look.
  mCache->subtree = {};
  for (auto& s : mSublayers) s->resetDamageRecords();
}

// ---- conversions ----

gfx::AffineTransform Layer::transformToRoot() const {
  gfx::AffineTransform m;
  // Each step adds the way into the next superlayer. The root's own position and transform are
  // left out, so the result is in the root's bounds space.
  for (const Layer* l = this; l->mSuperlayer; l = l->mSuperlayer) m = m.concat(l->mModel.toSuperlayer());
  return m;
}

const Layer* Layer::rootLayer() const {
  const Layer* l = this;
  while (l->mSuperlayer) l = l->mSuperlayer;
  return l;
}

gfx::Point Layer::convertPoint(gfx::Point p, const Layer* to) const {
  // Goes up to the root's space and from there down into the target's; a null target means the
  // root. A target that cannot be inverted, such as one scaled to 0, yields the root point.
  gfx::Point root = transformToRoot().apply(p);
  if (!to) return root;
  gfx::AffineTransform back = to->transformToRoot();
  return back.isInvertible() ? back.invert().apply(root) : root;
}

gfx::Point Layer::convertPointFrom(gfx::Point p, const Layer* from) const {
  gfx::Point root = from ? from->transformToRoot().apply(p) : p;
  gfx::AffineTransform back = transformToRoot();
  return back.isInvertible() ? back.invert().apply(root) : root;
}

// ---- animations ----

void Layer::uncount(Running& r) {
  // The flag makes an animation leave the count just once, even if it ends, stays on the layer and
  // is removed later.
  if (r.counted) {
    r.counted = false;
    --gActiveAnimations;
  }
}

bool Layer::hasRunningAnimations() const {
  return std::any_of(mAnimations.begin(), mAnimations.end(), [](const Running& r) { return r.counted; });
}

void Layer::addAnimation(const LayerAnimation& animation, const std::string& key) {
  addAnimation(animation, key, nullptr);
}

void Layer::addAnimation(const LayerAnimation& animation, const std::string& key, const void* group) {
  auto* loop = core::RunLoop::main();
  auto copy = animation.clone();
  if (!loop) {
    // Nothing can ever run it: it ends at once.
    if (copy->onStart) copy->onStart();
    if (copy->onStop) copy->onStop(true);
    return;
  }
  std::string k = key.empty() ? core::format("animation-%llu", static_cast<unsigned long long>(++gUniqueKey)) : key;
  // Frees the key first. The old animation's stop call is posted, so it arrives after the new one
  // is in place.
  removeAnimation(k);
  Running r;
  r.key = k;
  r.id = mNextAnimationId++;
  r.group = group;
  r.path = KeyPath::parse(copy->keyPath);
  const double now = loop->now();
  // A begin time of 0 or less means now. With now = 10, a begin time of 12 and an active duration
  // of 3, the start timer gets 2 and the end timer 5.
  r.begin = copy->beginTime > 0 ? copy->beginTime : now;
  const double end = r.begin + copy->activeDuration();
  const std::uint64_t id = r.id;
  r.animation = std::move(copy);
  // The timers carry the id rather than a reference, because records move about in memory as the
  // list grows and shrinks. The bare this is sound because the destructor cancels both timers.
  r.startTimer = loop->callAfter(std::max(0.0, r.begin - now), [this, id] { started(id); });
  // An endless animation has no finite end and gets no end timer; it stays until it is removed.
  if (std::isfinite(end)) {
    r.endTimer = loop->callAfter(std::max(0.0, end - now), [this, id] { ended(id); });
  }
  mAnimations.push_back(std::move(r));
  ++gActiveAnimations;
  markAnimated(mAnimations.back().path);
}

void Layer::started(std::uint64_t id) {
  for (auto& r : mAnimations) {
    if (r.id != id) continue;
    r.started = true;
    // Called through a copy: the callback may remove this very animation, which would destroy the
    // function while it runs. For the same reason the record is not touched afterwards.
    auto fn = r.animation->onStart;
    if (fn) fn();
    return;
  }
}

void Layer::ended(std::uint64_t id) {
  auto it = std::find_if(mAnimations.begin(), mAnimations.end(), [&](const Running& r) { return r.id == id; });
  if (it == mAnimations.end()) return;
  uncount(*it);
  // Taken out of the record so that it is reported once at most and outlives the record, which may
  // be erased below.
  auto stop = std::move(it->animation->onStop);
  it->animation->onStop = nullptr;
  if (!it->started) {
    // Its start and end fall on one instant: report the start first.
    it->started = true;
    auto start = it->animation->onStart;
    if (start) start();
    // The start callback may have added or removed animations, which makes the iterator invalid,
    // so the record is looked up again.
    it = std::find_if(mAnimations.begin(), mAnimations.end(), [&](const Running& r) { return r.id == id; });
    if (it == mAnimations.end()) return;
  }
  const std::optional<KeyPath> path = it->path;
  // One that is kept no longer counts as running, but stays in the list and is still consulted by
  // presentationState.
  if (it->animation->removedOnCompletion) {
    Running done = std::move(*it);
    mAnimations.erase(it);
  }
  markAnimated(path);
  // Comes last, when the list and the marks are settled, so that the callback can add or remove
  // animations.
  if (stop) stop(true);
}

// The callback is cleared as it is taken, so it cannot be reported twice. Posting it keeps it from
// changing the list while a caller is still at work on it; without a run loop it is called at
// once.
void Layer::stopLater(Running& r, bool finished) {
  auto stop = std::move(r.animation->onStop);
  r.animation->onStop = nullptr;
  if (!stop) return;
  if (auto* loop = core::RunLoop::main()) {
    loop->post([stop = std::move(stop), finished] { stop(finished); });
  } else {
    stop(finished);
  }
}

void Layer::removeAnimation(const std::string& key) {
  auto it = std::find_if(mAnimations.begin(), mAnimations.end(), [&](const Running& r) { return r.key == key; });
  if (it == mAnimations.end()) return;
  Running r = std::move(*it);
  mAnimations.erase(it);
  uncount(r);
  r.startTimer.cancel();
  r.endTimer.cancel();
  markAnimated(r.path);
  // An animation that already reached its end has no callback left, so removing it reports nothing
  // more.
  stopLater(r, false);
}

// Keys are unique, so each pass takes out one animation. With a run loop the stop callbacks run
// later and cannot add new ones during the loop.
void Layer::removeAllAnimations() {
  while (!mAnimations.empty()) removeAnimation(mAnimations.front().key);
}

// The layer owns the result: the pointer holds while others are added or removed, but not beyond
// the removal of this animation.
const LayerAnimation* Layer::animationForKey(const std::string& key) const {
  for (const auto& r : mAnimations) {
    if (r.key == key) return r.animation.get();
  }
  return nullptr;
}

std::vector<std::string> Layer::animationKeys() const {
  std::vector<std::string> keys;
  for (const auto& r : mAnimations) keys.push_back(r.key);
  return keys;
}

}  // namespace ui
