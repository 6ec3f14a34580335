// A layer animation between two values (from/to/by, any of them may be left out).
#pragma once

#include "Platform/UI/LayerAnimation.h"

namespace ui {

class BasicAnimation : public LayerAnimation {
 public:
  BasicAnimation() = default;
  explicit BasicAnimation(std::string path) { keyPath = std::move(path); }
  std::unique_ptr<LayerAnimation> clone() const override {
    return std::make_unique<BasicAnimation>(*this);
  }

  // Left empty, from and to come from the value underneath (the model, or the animations before
  // this one); by is added to whichever end is known.
  AnimationValue fromValue;
  AnimationValue toValue;
  AnimationValue byValue;

  AnimationValue valueAt(double unit, const AnimationValue& underlying) const override;
};

}  // namespace ui
