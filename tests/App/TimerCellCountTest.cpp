// The number of timers that fit the screen, including damaged artwork and tiny or huge screens.
#include <gtest/gtest.h>

#include <limits>

#include "App/TimerCellCount.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The text in what is printed when a case fails, as the loop below runs them all in one test.
struct CountCase {
  const char* what;
  TimerCellMetrics metrics;
  std::int32_t expected;
};

TEST(TimerCellCount, FormulaAndLimits) {
  // The 480 is 568 less twice 10, then 44, 12 and 12. With 81 the quotient is 5.93, cut to 5.
  // Insets of 12.9 are cut to 12 first; uncut they would leave 478.2 and give 5. Results are held
  // between 1 and 10, and unusable measures fall back to 1. The largest margin would overflow 32
  // bits when doubled, yet must also give 1.
  const CountCase cases[] = {
      {"worked example: floor(480 / 80)", {568, 10, 44, 12, 12, 80}, 6},
      {"remainder is dropped", {568, 10, 44, 12, 12, 81}, 5},
      {"insets count in whole points", {568, 10, 44, 12.9, 12.9, 80}, 6},
      {"iPhone 6 height", {667, 10, 44, 12, 12, 80}, 7},
      {"more than fit the table", {2000, 10, 44, 12, 12, 80}, 10},
      {"screen too small for one", {100, 10, 44, 12, 12, 80}, 1},
      {"missing cell picture", {568, 10, 44, 12, 12, 0}, 1},
      {"negative cell height", {568, 10, 44, 12, 12, -80}, 1},
      {"NaN cell height", {568, 10, 44, 12, 12, kNaN}, 1},
      {"infinite cell height", {568, 10, 44, 12, 12, kInf}, 1},
      {"NaN screen", {kNaN, 10, 44, 12, 12, 80}, 1},
      {"infinite screen", {kInf, 10, 44, 12, 12, 80}, 10},
      {"tiny cell height", {568, 10, 44, 12, 12, 1e-30}, 10},
      {"hostile margin", {568, std::numeric_limits<std::int32_t>::max(), 44, 12, 12, 80}, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(timerCellCountFor(c.metrics), c.expected) << c.what;
}

TEST(TimerCellCount, WorksInSinglePrecision) {
  // 0.3 / 0.1 is just below 3 in double but exactly 3 in float.
  TimerCellMetrics m{0.3, 0, 0, 0, 0, 0.1};
  // The other measures are zero, so the bare quotient decides, and 3 lies clear of both limits.
  EXPECT_EQ(timerCellCountFor(m), 3);
}

}  // namespace
