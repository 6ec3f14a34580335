// Dotted background and glare of the framed screens.
#include <gtest/gtest.h>

#include "Common/HoleScreenLayout.h"

namespace {

struct HoleCase {
  gfx::Rect bounds;
  HoleScreenLayout::Insets insets;
  gfx::Rect dots;
  gfx::Rect glare;
};

TEST(HoleScreenLayout, DotsAndGlareFollowTheContentInsets) {
  const HoleCase cases[] = {
      {{0, 0, 200, 100}, std::array<float, 4>{12, 10, 12, 10}, {6, 5, 188, 90}, {6, 5, 188, 45}},
      // A missing frame picture: the whole bounds, the glare their upper half.
      {{0, 0, 200, 100}, std::nullopt, {0, 0, 200, 100}, {0, 0, 200, 50}},
      // Only the left and top insets count, on both sides.
      {{0, 0, 117, 40}, std::array<float, 4>{8, 8, 30, 2}, {4, 4, 109, 32}, {4, 4, 109, 16}},
      // Odd insets give half points.
      {{0, 0, 50, 51}, std::array<float, 4>{5, 7, 5, 7}, {2.5f, 3.5f, 45, 44}, {2.5f, 3.5f, 45, 22}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HoleScreenLayout::dotRect(c.bounds, c.insets), c.dots);
    EXPECT_EQ(HoleScreenLayout::glareRect(c.bounds, c.insets), c.glare);
  }
}

}  // namespace
