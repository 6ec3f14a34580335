// How a finger sets a timer's duration on its digits: which unit a touch picks, when a movement is
// a drag or a swipe, and the duration a drag gives (each unit wraps on its own, no carry).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

class TimerDurationEdit {
 public:
  static constexpr std::int32_t kHours = 0, kMinutes = 1, kSeconds = 2, kNoUnit = -1;
  static constexpr float kPointsPerStep = 10;
  static constexpr double kLargestDuration = 99 * 3600 + 59 * 60 + 59;

  // The first unit whose separator centre (in the cell's points) lies right of x; kNoUnit right of
  // all three.
  static std::int32_t unitAt(float x, const std::array<float, 3>& separatorCentres);
  // Within 45 degrees of the vertical through the start point.
  static bool isVerticalDrag(float dx, float dy);
  // At least a third of the row wide and within 30 degrees of the horizontal.
  static bool isSwipe(float dx, float dy, float rowWidth);
  // Whole steps of 10 points between the start and the finger, vertically.
  static std::int32_t stepsFor(float y0, float y);
  // The duration after moving `unit` up (finger above its start) or down by `steps` from `origin`
  // seconds: seconds and minutes wrap within 60, hours within 100; a fraction of a second goes.
  static double durationAfterSteps(double origin, std::int32_t unit, std::int32_t steps, bool up);
  // The new duration for a drag from y0 to y, or none when the drag changes nothing yet (no whole
  // step, or a unit outside 0-2): the timer is then left as it is.
  static std::optional<double> durationForDrag(double origin, std::int32_t unit, float y0, float y);
};
