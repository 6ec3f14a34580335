// The base of layer animations: timing and start/stop callbacks.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "Platform/UI/AnimationValue.h"
#include "Platform/UI/TimingFunction.h"

namespace ui {

// Whether an animation shows its first value before it begins and its last after it ends.
enum class FillMode { Removed, Forwards, Backwards, Both };

inline constexpr float kRepeatForever = std::numeric_limits<float>::infinity();

// The base of layer animations: timing (begin, duration, repeat, autoreverse, curve, fill) and the
// start and stop callbacks. An animation changes only what the compositor draws, never the model.
class LayerAnimation {
 public:
  virtual ~LayerAnimation() = default;
  virtual std::unique_ptr<LayerAnimation> clone() const = 0;

  // The property it moves, such as "opacity", "position" or "transform.rotation".
  std::string keyPath;
  // Seconds of one cycle; ≤ 0 (or not finite) reads as 0.25.
  double duration = 0.25;
  // Absolute time on the run loop's clock; 0 means the moment it is added.
  double beginTime = 0;
  TimingFunction timingFunction = TimingFunction::linear();
  // Cycles to play (fractions allowed); 0 plays once; kRepeatForever never ends.
  float repeatCount = 0;
  // Each cycle plays forwards, then backwards.
  bool autoreverses = false;
  // Taken off the layer when it ends (else it holds its end value with a forwards fill).
  bool removedOnCompletion = true;
  FillMode fillMode = FillMode::Removed;

  // Called on the run loop when it begins, and when it ends or is removed (finished = false when
  // it was removed or replaced before its end).
  std::function<void()> onStart;
  std::function<void(bool finished)> onStop;

  double effectiveDuration() const;
  // One cycle, forwards and (with autoreverse) back.
  double cycleDuration() const;
  // All cycles; infinite for kRepeatForever.
  double activeDuration() const;
  // Position in the current cycle (0…1, before the curve) at a time since the begin; nothing when
  // the animation has no effect then (before its begin or after its end without fill).
  std::optional<double> unitTime(double localTime) const;
  // The value at a position in the cycle, over the value it animates on top of.
  virtual AnimationValue valueAt(double unit, const AnimationValue& underlying) const = 0;
};

}  // namespace ui
