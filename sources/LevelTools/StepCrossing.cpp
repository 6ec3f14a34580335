// Whether a drag has passed a step of a unit since its last crossing, and which step it reached.
#include "LevelTools/StepCrossing.h"

#include <cmath>

StepCrossing StepCrossing::cross(float value, float last, float step) {
  if (!(step > 0) || !std::isfinite(value) || !std::isfinite(last)) return {};
  if (value > last) {
    const float q = step * std::floor(value / step);
    if (q > last) return {true, q};
  } else if (value < last) {
    const float q = step * std::ceil(value / step);
    if (q < last) return {true, q};
  }
  return {};
}
