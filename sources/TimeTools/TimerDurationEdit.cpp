// A timer's duration set by a finger on its digits.
#include "TimeTools/TimerDurationEdit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

std::int32_t TimerDurationEdit::unitAt(float x, const std::array<float, 3>& separatorCentres) {
  for (std::int32_t u = kHours; u <= kSeconds; ++u) {
    if (x < separatorCentres[static_cast<std::size_t>(u)]) return u;
  }
  return kNoUnit;
}

bool TimerDurationEdit::isVerticalDrag(float dx, float dy) {
  return std::atan2(std::fabs(dx), std::fabs(dy)) <= std::numbers::pi / 4;
}

bool TimerDurationEdit::isSwipe(float dx, float dy, float rowWidth) {
  const float adx = std::fabs(dx), ady = std::fabs(dy);
  return adx >= rowWidth / 3 && std::atan2(ady, adx) <= std::numbers::pi / 6;
}

std::int32_t TimerDurationEdit::stepsFor(float y0, float y) {
  // A touch's points come through the screen's turn and the rows' offsets: a hundred points may
  // arrive as 99.99998, which must still be ten steps.
  constexpr double kNoise = 1e-3;
  const double steps = std::trunc((std::fabs(static_cast<double>(y) - y0) + kNoise) / kPointsPerStep);
  if (!std::isfinite(steps)) return 0;
  return steps > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                          : static_cast<std::int32_t>(steps);
}

double TimerDurationEdit::durationAfterSteps(double origin, std::int32_t unit, std::int32_t steps, bool up) {
  // A duration from a file may be anything finite; the digits hold 99:59:59 at most.
  if (!std::isfinite(origin) || origin < 0) origin = 0;
  origin = std::min(origin, kLargestDuration);
  const long long h = static_cast<long long>(std::trunc(origin / 3600)) % 100;
  const long long m = static_cast<long long>(std::trunc(origin / 60 - 60.0 * std::trunc(origin / 3600)));
  const long long s = static_cast<long long>(std::trunc(origin - 3600.0 * std::trunc(origin / 3600) - 60.0 * m));
  long long parts[3] = {h, m, s};
  const long long range = unit == kHours ? 100 : 60;
  if (unit >= kHours && unit <= kSeconds) {
    const long long delta = (up ? 1 : -1) * (static_cast<long long>(steps) % range);
    long long& v = parts[unit];
    v = ((v + delta) % range + range) % range;
  }
  return static_cast<double>(3600 * parts[0] + 60 * parts[1] + parts[2]);
}

std::optional<double> TimerDurationEdit::durationForDrag(double origin, std::int32_t unit, float y0, float y) {
  if (unit < kHours || unit > kSeconds) return std::nullopt;
  const std::int32_t steps = stepsFor(y0, y);
  if (steps == 0) return std::nullopt;
  return durationAfterSteps(origin, unit, steps, y < y0);
}
