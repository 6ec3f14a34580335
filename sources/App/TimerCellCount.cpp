// How many timers fit the screen: the height left below the buttons, one cell height each.
#include "App/TimerCellCount.h"

#include <cmath>

std::int32_t timerCellCountFor(const TimerCellMetrics& metrics) {
  const float h = static_cast<float>(metrics.screenHeight);
  const float buttons = static_cast<float>(2 * static_cast<std::int64_t>(metrics.buttonVMargin)) +
                        static_cast<float>(metrics.infoButtonHeight);
  // The insets count in whole points.
  const float t = std::trunc(static_cast<float>(metrics.frameInsetTop));
  const float u = std::trunc(static_cast<float>(metrics.frameInsetBottom));
  const float c = static_cast<float>(metrics.cellHeight);
  // Without a cell picture there is nothing to divide by: one timer still gets a row.
  if (!(c > 0) || !std::isfinite(c)) return 1;
  const float count = std::floor((h - buttons - t - u) / c);
  if (std::isnan(count) || count < 1) return 1;
  if (count > kMaxTimerCellCount) return kMaxTimerCellCount;
  return static_cast<std::int32_t>(count);
}
