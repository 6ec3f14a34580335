// Name ordering of sound lists: the documented cases, and a total order std::sort can rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "Common/Extensions/StringExtensions.h"

TEST(CompareByName, KnownOrders) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  } cases[] = {
      {"Sound 2", "Sound 10", -1},          // same stem: numbers
      {"Sound 10", "Wood 6", -1},           // different stems: plain text
      {"3", "12", -1},                      // digits only: numbers
      {"Sound 4.wav", "Sound 10.wav", 1},   // ends in letters: plain text puts "Sound 10.wav" first
      {"Wood 6.wav", "Wood 6.wav", 0},
      {"Timer alarm 2", "Timer alarm 2", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compareByName(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(compareByName(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
  }
}

TEST(CompareByName, IsATotalOrderEvenWhereStemsAndNumbersMix) {
  // Mixing numeric and plain comparisons can make cycles (a < b < c < a), which breaks sorting.
  std::vector<std::string> names = {"Sound 2", "Sound 10", "Sound 10x", "Sound 02", "2", "10",
                                    "Wood 6", "Wood 10", "a1b", "1b", "b", "",
                                    "99999999999999999999 x", "Sound 4.wav", "Sound 10.wav"};
  for (const auto& a : names) {
    EXPECT_EQ(compareByName(a, a), 0);
    for (const auto& b : names) {
      EXPECT_EQ(compareByName(a, b), -compareByName(b, a)) << a << " / " << b;
      for (const auto& c : names) {
        if (compareByName(a, b) < 0 && compareByName(b, c) < 0) {
          EXPECT_LT(compareByName(a, c), 0) << a << " < " << b << " < " << c;
        }
      }
    }
  }
  std::mt19937 rng(7);
  auto shuffled = names;
  std::shuffle(shuffled.begin(), shuffled.end(), rng);
  std::sort(shuffled.begin(), shuffled.end(), lessByName);
  auto sorted = names;
  std::sort(sorted.begin(), sorted.end(), lessByName);
  EXPECT_EQ(shuffled, sorted);
}
