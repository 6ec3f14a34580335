// Pushing and popping pages with their slides.
#include "App/UIViewStackManager.h"

#include <cmath>

#include "Common/Extensions/ImageExtensions.h"

// Slides pages in and out while keeping, beside the page stack, the direction and duration with
// which each page will leave. pushView works out the frames, records the page and starts the
// slide; popView plays the recorded direction back. Both refuse to start while transitioning is
// set. An animated change clears that flag in animationDidStop, an unanimated one before it
// returns.
std::int32_t UIViewStackManager::normalisedDirection(std::int32_t d) {
  return (d < 0 || d > kDirectionFromRightAtOnce) ? kDirectionFromLeft : d;
}

UIViewStackManager::PushFrames UIViewStackManager::pushFrames(std::int32_t direction, gfx::Size stack, gfx::Size page,
                                                              gfx::Size beneath) {
  const float w = page.width, h = page.height;
  // Each push records the opposite direction for the pop. With 320-wide pages and stack, a page
  // from the right starts at x = 320 and sends the one beneath to -320; the recorded FromLeft
  // later makes popTarget return x = 320, so the page leaves the way it came.
  switch (normalisedDirection(direction)) {
    case kDirectionNone: return {{0, 0, w, h}, {0, 0, 0, 0}, kDirectionNone};
    case kDirectionFromLeft: return {{-w, 0, w, h}, {stack.width, 0, w, h}, kDirectionFromRight};
    case kDirectionFromRight: return {{stack.width, 0, w, h}, {-beneath.width, 0, w, h}, kDirectionFromLeft};
    case kDirectionFromTop: return {{0, -h, w, h}, {0, stack.height, w, h}, kDirectionFromBottom};
    case kDirectionFromBottom: return {{0, stack.height, w, h}, {0, -beneath.height, w, h}, kDirectionFromTop};
    // Only 5 gets here: the frames of a push from the right, which pushView applies without a
    // slide. The recorded direction is still FromLeft, so the pop does slide.
    default: return {{stack.width, 0, w, h}, {-beneath.width, 0, w, h}, kDirectionFromLeft};
  }
}

gfx::Rect UIViewStackManager::popTarget(std::int32_t recorded, gfx::Size stack, gfx::Size head) {
  switch (recorded) {
    case kDirectionFromLeft: return {stack.width, 0, head.width, head.height};
    case kDirectionFromRight: return {-head.width, 0, head.width, head.height};
    case kDirectionFromTop: return {0, stack.height, head.width, head.height};
    case kDirectionFromBottom: return {0, -head.height, head.width, head.height};
    default: return {0, 0, 0, 0};
  }
}

void UIViewStackManager::initWithFrame(const gfx::Rect& frame) {
  ui::View::initWithFrame(frame);
  setBackgroundPattern(loadImageWithName("settings_background.png"));
  setClipsToBounds(true);
  transitioning = false;
  viewStack.clear();
  transitionDirection.clear();
  transitionDuration.clear();
}

bool UIViewStackManager::pushView(std::shared_ptr<ui::View> view, std::int32_t direction, float duration) {
  if (transitioning || !view) return false;
  transitioning = true;
  std::shared_ptr<ui::View> beneath = viewStack.empty() ? nullptr : viewStack.back();
  const std::int32_t d = normalisedDirection(direction);
  const gfx::Size stack = frame().size;
  const gfx::Size page = view->frame().size;
  const PushFrames frames = pushFrames(d, stack, page, beneath ? beneath->frame().size : gfx::Size{});
  // A negative, NaN or infinite duration becomes 0 here, so the value stored for the later pop is
  // usable too.
  const float seconds = std::isfinite(duration) && duration > 0 ? duration : 0;

  // The start frame is set outside any animation, so the slide begins there and not at the page's
  // earlier place.
  ui::View::performWithoutAnimation([&] { view->setFrame(frames.start); });
  addSubview(view);
  viewStack.push_back(view);
  transitionDirection.push_back(frames.popDirection);
  transitionDuration.push_back(seconds);

  const gfx::Rect end{0, 0, page.width, page.height};
  if (d >= kDirectionFromLeft && d <= kDirectionFromBottom) {
    ui::View::beginAnimations(kPushAnimation);
    ui::View::setAnimationBeginsFromCurrentState(true);
    ui::View::setAnimationDelegate(weakAs<ui::AnimationDelegate>());
    ui::View::setAnimationDuration(seconds);
    if (beneath) beneath->setFrame(frames.beneathTarget);
    view->setFrame(end);
    ui::View::commitAnimations();
  } else {
    // Directions 0 and 5 start no animation, so no stop callback will come and the flag has to be
    // cleared here.
    ui::View::performWithoutAnimation([&] {
      if (beneath) beneath->setFrame(frames.beneathTarget);
      view->setFrame(end);
    });
    transitioning = false;
  }
  return true;
}

bool UIViewStackManager::popView() {
  if (transitioning || viewStack.empty()) return false;
  transitioning = true;
  const std::int32_t recorded = transitionDirection.back();
  const float seconds = transitionDuration.back();
  // The two records go now, but the page stays in viewStack until its slide ends; meanwhile
  // viewStack is one longer than the record vectors.
  transitionDirection.pop_back();
  transitionDuration.pop_back();
  std::shared_ptr<ui::View> head = viewStack.back();
  std::shared_ptr<ui::View> below = viewStack.size() >= 2 ? viewStack[viewStack.size() - 2] : nullptr;
  const gfx::Rect belowEnd = below ? gfx::Rect{0, 0, below->frame().size.width, below->frame().size.height} : gfx::Rect{};
  if (recorded < kDirectionFromLeft || recorded > kDirectionFromBottom) {
    ui::View::performWithoutAnimation([&] {
      head->setFrame({0, 0, 0, 0});
      if (below) below->setFrame(belowEnd);
    });
    removeHead();
    transitioning = false;
    return true;
  }
  ui::View::beginAnimations(kPopAnimation);
  ui::View::setAnimationBeginsFromCurrentState(true);
  ui::View::setAnimationDelegate(weakAs<ui::AnimationDelegate>());
  ui::View::setAnimationDuration(seconds);
  head->setFrame(popTarget(recorded, frame().size, head->frame().size));
  if (below) below->setFrame(belowEnd);
  ui::View::commitAnimations();
  return true;
}

void UIViewStackManager::removeHead() {
  if (viewStack.empty()) return;
  // This reference keeps the page alive between leaving the stack and leaving its superview.
  std::shared_ptr<ui::View> head = viewStack.back();
  viewStack.pop_back();
  head->removeFromSuperview();
}

void UIViewStackManager::animationDidStop(const std::string& identifier, bool, void*) {
  // The finished flag is ignored: a slide that was cut short still removes the popped page and
  // lets the next transition start.
  if (identifier != kPushAnimation) removeHead();
  transitioning = false;
}
