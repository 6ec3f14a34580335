// Told when a named view animation begins and ends (held weakly by the animation).
#pragma once

#include <string>

namespace ui {

class AnimationDelegate {
 public:
  virtual ~AnimationDelegate() = default;
  virtual void animationWillStart(const std::string& identifier, void* context) {}
  // finished is false when the animation was replaced or removed before its end.
  virtual void animationDidStop(const std::string& identifier, bool finished, void* context) {}
};

}  // namespace ui
