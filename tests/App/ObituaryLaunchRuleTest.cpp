// The notice's launch rule: first launch, then every fourth; the counter never overflows.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "App/ObituaryLaunchRule.h"

namespace {

// Checks ObituaryLaunchRule::decide first value by value, then by feeding each nextCounter back in
// as the stored one. A missing counter counts as 0, multiples of four show the notice, negative
// ones included, and the next counter is one more. The largest value can't be raised, so it is
// followed by 4: it leaves remainder 3, and 4 carries on where the overflow would have broken the
// rhythm.
TEST(ObituaryLaunchRule, StoredCounters) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  const struct {
    std::optional<std::int64_t> stored;
    bool show;
    std::int64_t next;
  } cases[] = {{std::nullopt, true, 1}, {0, true, 1},  {1, false, 2},  {2, false, 3}, {3, false, 4},
               {4, true, 5},            {8, true, 9},  {-4, true, -3}, {-1, false, 0},
               {kMax - 3, true, kMax - 2}, {kMax, false, 4}};
  for (const auto& c : cases) {
    const auto d = ObituaryLaunchRule::decide(c.stored);
    // The -999 merely labels the missing counter in a failure message.
    EXPECT_EQ(d.show, c.show) << c.stored.value_or(-999);
    EXPECT_EQ(d.nextCounter, c.next) << c.stored.value_or(-999);
  }
}

TEST(ObituaryLaunchRule, ShowsOnLaunchesOneFiveNineAndThirteen) {
  std::optional<std::int64_t> stored;
  std::vector<int> shown;
  for (int launch = 1; launch <= 14; ++launch) {
    const auto d = ObituaryLaunchRule::decide(stored);
    if (d.show) shown.push_back(launch);
    stored = d.nextCounter;
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 5, 9, 13}));
}

TEST(ObituaryLaunchRule, TheRhythmGoesOnPastTheLargestCounter) {
  // The sixth launch holds the largest value, the seventh holds 4 and shows.
  std::optional<std::int64_t> stored = std::numeric_limits<std::int64_t>::max() - 5;
  std::vector<bool> shown;
  for (int launch = 0; launch < 12; ++launch) {
    const auto d = ObituaryLaunchRule::decide(stored);
    shown.push_back(d.show);
    ASSERT_GT(d.nextCounter, 0);
    stored = d.nextCounter;
  }
  // max − 5 ≡ 2 (mod 4): shows at max − 1, and on from there every fourth launch.
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false, false, true, false, false, false, true, false}));
}

}  // namespace
