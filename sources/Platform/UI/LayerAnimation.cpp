// Timing of layer animations.
#include "Platform/UI/LayerAnimation.h"

#include <cmath>

namespace ui {

double LayerAnimation::effectiveDuration() const {
  return (std::isfinite(duration) && duration > 0) ? duration : 0.25;
}

double LayerAnimation::cycleDuration() const { return effectiveDuration() * (autoreverses ? 2 : 1); }

double LayerAnimation::activeDuration() const {
  if (std::isinf(repeatCount) && repeatCount > 0) return std::numeric_limits<double>::infinity();
  double cycles = (std::isfinite(repeatCount) && repeatCount > 0) ? repeatCount : 1;
  return cycleDuration() * cycles;
}

std::optional<double> LayerAnimation::unitTime(double localTime) const {
  const double d = effectiveDuration();
  const double cycle = cycleDuration();
  auto at = [&](double t) {
    double inCycle = std::fmod(t, cycle);
    double u = inCycle / d;
    // With autoreverse a cycle lasts two durations, so u runs from 0 to 2 and its second half is
    // folded back: 0.75 s into a duration of 0.5 gives 1.5, which becomes 0.5.
    return u > 1 ? 2 - u : u;
  };
  if (localTime < 0) {
    if (fillMode == FillMode::Backwards || fillMode == FillMode::Both) return 0.0;
    return std::nullopt;
  }
  const double active = activeDuration();
  if (localTime >= active) {
    if (fillMode != FillMode::Forwards && fillMode != FillMode::Both) return std::nullopt;
    double rest = std::fmod(active, cycle);
    // After whole cycles the remainder is about 0, which would read as the start of a cycle, so
    // the end position is returned directly. Without autoreverse a repeatCount of 2.5 holds at
    // 0.5.
    if (rest < 1e-9) return autoreverses ? 0.0 : 1.0;
    return at(active);
  }
  return at(localTime);
}

}  // namespace ui
