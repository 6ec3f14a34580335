// A layer animation through a list of values at given fractions of its duration.
#pragma once

#include <vector>

#include "Platform/UI/LayerAnimation.h"

namespace ui {

class KeyframeAnimation : public LayerAnimation {
 public:
  KeyframeAnimation() = default;
  explicit KeyframeAnimation(std::string path) { keyPath = std::move(path); }
  std::unique_ptr<LayerAnimation> clone() const override {
    return std::make_unique<KeyframeAnimation>(*this);
  }

  std::vector<AnimationValue> values;
  // One fraction (0…1, rising) per value; empty or of the wrong length spaces the values evenly.
  std::vector<double> keyTimes;
  // One curve per segment between values; empty: linear segments.
  std::vector<TimingFunction> timingFunctions;

  AnimationValue valueAt(double unit, const AnimationValue& underlying) const override;
};

}  // namespace ui
