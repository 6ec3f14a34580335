// The settings screen's page stack: pages slide in over the page beneath and out again; one
// transition at a time, a push or pop asked for during one is refused.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UI/AnimationDelegate.h"
#include "Platform/UI/View.h"

class UIViewStackManager : public ui::View, public ui::AnimationDelegate {
 public:
  static constexpr const char* kPushAnimation = "pushView:direction:duration:";
  static constexpr const char* kPopAnimation = "popView";

  // Directions of a push: where the new page comes from.
  enum : std::int32_t {
    kDirectionNone = 0,
    kDirectionFromLeft = 1,
    kDirectionFromRight = 2,
    kDirectionFromTop = 3,
    kDirectionFromBottom = 4,
    kDirectionFromRightAtOnce = 5,
  };

  // Where a push puts the pages: the new page's first frame, the target of the page beneath, and
  // the direction the new page will leave in when popped.
  struct PushFrames {
    gfx::Rect start;
    gfx::Rect beneathTarget;
    std::int32_t popDirection;
  };
  // `direction` above 5 (or below 0) counts as 1.
  static std::int32_t normalisedDirection(std::int32_t direction);
  static PushFrames pushFrames(std::int32_t direction, gfx::Size stack, gfx::Size page, gfx::Size beneath);
  // Where the head goes when popped with a recorded direction.
  static gfx::Rect popTarget(std::int32_t recordedDirection, gfx::Size stack, gfx::Size head);

  // The tiled background, clipping on, empty.
  void initWithFrame(const gfx::Rect& frame) override;

  bool pushView(std::shared_ptr<ui::View> view, std::int32_t direction, float duration);
  bool popView();
  ui::View* headView() const { return viewStack.empty() ? nullptr : viewStack.back().get(); }
  std::size_t count() const { return viewStack.size(); }
  bool isTransitioning() const { return transitioning; }
  const std::vector<std::shared_ptr<ui::View>>& views() const { return viewStack; }

  void animationWillStart(const std::string& identifier, void* context) override {}
  void animationDidStop(const std::string& identifier, bool finished, void* context) override;

 private:
  void removeHead();

  bool transitioning = false;
  std::vector<std::shared_ptr<ui::View>> viewStack;
  std::vector<std::int32_t> transitionDirection;
  std::vector<float> transitionDuration;
};
