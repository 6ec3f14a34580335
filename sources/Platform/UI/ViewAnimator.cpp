// View animations grouped by begin/commit.
#include "Platform/UI/ViewAnimator.h"

#include <cmath>

#include "Platform/Core/RunLoop.h"
#include "Platform/UI/BasicAnimation.h"
#include "Platform/UI/FlipTransition.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"

// View animations: each begin/commit pair is a group that reports its start once and its end once,
// after the last of its layer animations has ended (finished only if all of them finished).
namespace ui {

// Keeps a stack of open blocks, with the setters and animate() working on the top one and commit()
// taking it off. A block holds settings and goes away at commit, while its group lives on, held by
// the start timer's callback and by the stop callback of each animation it made. The group counts
// those animations in `pending`, and its end is due once it is committed and the count is back at
// zero. An empty group still reports, from its timer.
struct ViewAnimator::Group : std::enable_shared_from_this<ViewAnimator::Group> {
  std::string identifier;
  void* context = nullptr;
  std::weak_ptr<AnimationDelegate> delegate;
  std::function<void(bool)> completion;
  int pending = 0;
  // Starts true and is only ever lowered, so one interrupted animation makes the whole group
  // report false.
  bool finished = true;
  bool committed = false;
  bool started = false;
  bool stopped = false;
  core::Timer startTimer;

  void start() {
    if (started || stopped) return;
    started = true;
    if (auto d = delegate.lock()) d->animationWillStart(identifier, context);
    // Nothing is left to wait for, as when no property changed, so no stop callback would come to
    // end the group.
    if (pending == 0) finish();
  }
  void animationStopped(bool f) {
    if (!f) finished = false;
    // Before the commit a count of zero is not the end, since the open block may still add
    // animations.
    if (--pending == 0 && committed) finish();
  }
  void finish() {
    if (stopped) return;
    if (!started) {
      // Everything ended before the start was due (replaced or removed): only the end is told.
      startTimer.cancel();
    }
    // Set before the callbacks run, so a second call of finish() from inside them returns at once.
    stopped = true;
    // Keeps the group alive if a callback drops the last other reference to it.
    auto keep = shared_from_this();
    if (auto d = delegate.lock()) d->animationDidStop(identifier, finished, context);
    if (completion) {
      auto c = std::move(completion);
      completion = nullptr;
      c(finished);
    }
  }
};

// Settings of one begin/commit pair. A nested begin starts from these defaults and takes nothing
// over from the block around it.
struct ViewAnimator::Block {
  double duration = 0.2;
  double delay = 0;
  AnimationCurve curve = AnimationCurve::EaseInOut;
  bool fromCurrent = false;
  float repeatCount = 0;
  bool autoreverses = false;
  std::shared_ptr<Group> group = std::make_shared<Group>();
  AnimationTransition transition = AnimationTransition::None;
  // Weak, so an open animation does not keep the view alive; commit() skips the transition if the
  // view has gone.
  std::weak_ptr<View> transitionView;
  gfx::Image before;
};

ViewAnimator& ViewAnimator::shared() {
  static ViewAnimator animator;
  return animator;
}

ViewAnimator* ViewAnimator::active() {
  auto& a = shared();
  // Switching animations off hides the open blocks from callers but leaves them on the stack, so
  // begin and commit still pair up.
  return (a.mEnabled && !a.mBlocks.empty()) ? &a : nullptr;
}

TimingFunction ViewAnimator::curveFunction(AnimationCurve curve) {
  switch (curve) {
    case AnimationCurve::EaseIn: return TimingFunction::easeIn();
    case AnimationCurve::EaseOut: return TimingFunction::easeOut();
    case AnimationCurve::Linear: return TimingFunction::linear();
    case AnimationCurve::EaseInOut: break;
  }
  return TimingFunction::easeInEaseOut();
}

void ViewAnimator::begin(std::string identifier, void* context) {
  auto b = std::make_unique<Block>();
  b->group->identifier = std::move(identifier);
  b->group->context = context;
  mBlocks.push_back(std::move(b));
}

void ViewAnimator::setDuration(double seconds) {
  // NaN and infinity leave the old value in place, and negatives become 0, for which animate()
  // makes no animation.
  if (!mBlocks.empty() && std::isfinite(seconds)) mBlocks.back()->duration = std::max(0.0, seconds);
}
void ViewAnimator::setDelay(double seconds) {
  if (!mBlocks.empty() && std::isfinite(seconds)) mBlocks.back()->delay = std::max(0.0, seconds);
}
void ViewAnimator::setCurve(AnimationCurve curve) {
  if (!mBlocks.empty()) mBlocks.back()->curve = curve;
}
void ViewAnimator::setBeginsFromCurrentState(bool fromCurrent) {
  if (!mBlocks.empty()) mBlocks.back()->fromCurrent = fromCurrent;
}
void ViewAnimator::setDelegate(std::weak_ptr<AnimationDelegate> delegate) {
  if (!mBlocks.empty()) mBlocks.back()->group->delegate = std::move(delegate);
}
void ViewAnimator::setRepeatCount(float count) {
  // Unlike the duration, an infinite count is accepted; only NaN is refused.
  if (!mBlocks.empty() && !std::isnan(count)) mBlocks.back()->repeatCount = std::max(0.0f, count);
}
void ViewAnimator::setAutoreverses(bool autoreverses) {
  if (!mBlocks.empty()) mBlocks.back()->autoreverses = autoreverses;
}
void ViewAnimator::setCompletion(std::function<void(bool)> completion) {
  if (!mBlocks.empty()) mBlocks.back()->group->completion = std::move(completion);
}

void ViewAnimator::setTransition(AnimationTransition transition, View& view) {
  if (mBlocks.empty()) return;
  auto& b = *mBlocks.back();
  b.transition = transition;
  b.transitionView = view.weak_from_this();
  b.before = transition == AnimationTransition::None ? gfx::Image() : FlipTransition::snapshot(view);
}

bool ViewAnimator::beginsFromCurrentState() const {
  return !mBlocks.empty() && mBlocks.back()->fromCurrent;
}

void ViewAnimator::animate(Layer& layer, const KeyPath& path, const AnimationValue& from,
                           const AnimationValue& to) {
  if (mBlocks.empty()) return;
  Block& b = *mBlocks.back();
  auto* loop = core::RunLoop::main();
  if (!loop || b.duration <= 0) return;
  const std::string key = path.name();
  // The same property set twice in one animation: the later change replaces the earlier quietly.
  for (auto& r : layer.mAnimations) {
    // Clearing onStop keeps the replaced animation from reporting false to the group, so its count
    // is taken back by hand. Setting one property twice moves `pending` 1, 0, 1. The onStop test
    // prevents taking it back twice.
    if (r.key == key && r.group == b.group.get() && r.animation->onStop) {
      r.animation->onStop = nullptr;
      --b.group->pending;
    }
  }
  BasicAnimation a(key);
  a.fromValue = from;
  a.toValue = to;
  a.duration = b.duration;
  a.timingFunction = curveFunction(b.curve);
  a.repeatCount = b.repeatCount;
  a.autoreverses = b.autoreverses;
  if (b.delay > 0) {
    a.beginTime = loop->now() + b.delay;
    a.fillMode = FillMode::Backwards;  // the old value shows while the delay runs
  }
  auto group = b.group;
  a.onStop = [group](bool finished) { group->animationStopped(finished); };
  // Counted before the layer gets the animation, so even a stop reported during the add would find
  // it in the count.
  ++group->pending;
  layer.addAnimation(a, key, group.get());
}

void ViewAnimator::commit() {
  if (mBlocks.empty()) return;
  std::unique_ptr<Block> b = std::move(mBlocks.back());
  // Taken off the stack before any callback can run, so changes made in one join the enclosing
  // block, if there is one.
  mBlocks.pop_back();
  auto group = b->group;
  auto* loop = core::RunLoop::main();
  if (b->transition != AnimationTransition::None) {
    if (auto view = b->transitionView.lock(); view && loop && b->duration > 0) {
      ++group->pending;
      FlipTransition::start(*view, b->transition, std::move(b->before), loop->now() + b->delay,
                            b->duration, curveFunction(b->curve),
                            [group](bool finished) { group->animationStopped(finished); });
    }
  }
  group->committed = true;
  if (!loop) {
    // Without a run loop animate() has added nothing, so start() already ends the group and
    // finish() then returns on `stopped`.
    group->start();
    group->finish();
    return;
  }
  group->startTimer = loop->callAfter(b->delay, [group] { group->start(); });
  if (group->pending == 0 && group->started) group->finish();
}

}  // namespace ui
