// The tap-tempo series: when it starts over, which intervals it averages and its limits.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "TimeTools/TapTempo.h"

namespace {

// The tempo after each tap, given the intervals between taps (the first tap at 10 s).
std::vector<std::optional<int>> tempos(const std::vector<double>& intervals) {
  TapTempo tap;
  std::vector<std::optional<int>> out;
  double t = 10;
  out.push_back(tap.tap(t));
  for (double i : intervals) out.push_back(tap.tap(t += i));
  return out;
}

TEST(TapTempoTest, TemposPerTap) {
  const auto none = std::nullopt;
  struct Case {
    const char* what;
    std::vector<double> intervals;
    std::vector<std::optional<int>> expected;
  } cases[] = {
      {"steady half seconds", {0.5, 0.5, 0.5, 0.5, 0.5, 0.5}, {none, none, none, 120, 120, 120, 120}},
      {"one shorter interval", {0.5, 0.5, 0.5, 0.4}, {none, none, none, 120, 126}},
      {"the last four from the seventh tap", {1, 1, 1, 0.5, 0.5, 0.5}, {none, none, none, 60, 68, 75, 96}},
      {"a 1.6 s pause starts over", {0.5, 0.5, 1.6, 0.5, 0.5, 0.5}, {none, none, none, none, none, none, 120}},
      {"a 1.5 s pause does not", {1, 1, 1.5, 1}, {none, none, none, 51, 53}},
      {"slowest series", {1.5, 1.5, 1.5}, {none, none, none, 40}},
      {"faster than the top", {0.2, 0.2, 0.2}, {none, none, none, 208}},
      {"equal stamps", {0, 0, 0}, {none, none, none, 208}},
      {"backward stamps", {0.5, -0.5, 0.5}, {none, none, none, 208}},
  };
  for (const Case& c : cases) EXPECT_EQ(tempos(c.intervals), c.expected) << c.what;
}

}  // namespace
