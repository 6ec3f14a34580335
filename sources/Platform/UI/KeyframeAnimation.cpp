// Piecewise interpolation between keyframes.
#include "Platform/UI/KeyframeAnimation.h"

namespace ui {

// Runs the timing curve over the whole animation, finds the segment of keyframes around the result
// and blends its two values. With no values the underlying one shows through; a single value is
// held throughout.
AnimationValue KeyframeAnimation::valueAt(double unit, const AnimationValue& underlying) const {
  const std::size_t n = values.size();
  if (n == 0) return underlying;
  if (n == 1) return values[0];
  double u = timingFunction.evaluate(unit);
  bool evenly = keyTimes.size() != n;
  auto timeOf = [&](std::size_t i) {
    return evenly ? static_cast<double>(i) / static_cast<double>(n - 1) : keyTimes[i];
  };
  if (u <= timeOf(0)) return values[0];
  for (std::size_t i = 0; i + 1 < n; ++i) {
    double t0 = timeOf(i), t1 = timeOf(i + 1);
    // The last segment also takes any u past its end. With 3 evenly spaced values, u = 0.75 gives
    // i = 1 and local 0.5.
    if (u <= t1 || i + 2 == n) {
      double span = t1 - t0;
      double local = span > 0 ? (u - t0) / span : 1.0;
      if (local > 1) local = 1;
      if (i < timingFunctions.size()) local = timingFunctions[i].evaluate(local);
      return AnimationValue::interpolate(values[i], values[i + 1], local);
    }
  }
  return values[n - 1];
}

}  // namespace ui
