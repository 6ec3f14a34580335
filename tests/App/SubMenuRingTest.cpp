// The LED ring's fill for a wheel event and its turn.
#include <gtest/gtest.h>

#include <cmath>

#include "App/SubMenuRing.h"

namespace {

constexpr double kPi = 3.141592653589793;

TEST(SubMenuRing, NineSlotsFromTheAngleInItemStepsShowTheItemsTwoToTenOn) {
  // A step is 60 degrees, rounded to the nearest: 29 degrees is still step 0, 31 is step 1. The
  // first slot is the step modulo 45, so -46 steps give 44. The first item comes from current, not
  // from the angle: (11 + 2) % 12 is 1.
  const struct {
    double angle;
    int current;
    int firstSlot;
    int firstItem;
  } cases[] = {{0, 0, 0, 2}, {-kPi / 3, 11, 44, 1}, {kPi / 3, 1, 1, 3}, {29 * kPi / 180, 0, 0, 2},
               {31 * kPi / 180, 1, 1, 3}, {45 * kPi / 3, 3, 0, 5}, {-46 * kPi / 3, 2, 44, 4}};
  for (const auto& c : cases) {
    std::array<SubMenuRing::Fill, 9> fills{};
    ASSERT_TRUE(SubMenuRing::fillsForAngle(static_cast<float>(c.angle), c.current, fills));
    for (int j = 0; j < 9; ++j) {
      EXPECT_EQ(fills[j].slot, (c.firstSlot + j) % 45) << c.angle << " j " << j;
      EXPECT_EQ(fills[j].item, (c.firstItem + j) % 12) << c.angle << " j " << j;
    }
  }
}

TEST(SubMenuRing, TurnsEightDegreesPerItemStep) {
  EXPECT_NEAR(SubMenuRing::ringAngle(static_cast<float>(-kPi / 3)), -8 * kPi / 180, 1e-6);
  // Slots lie 8 degrees apart, as 360 / 45, and run downwards: -148 - 44 * 8 is -500, not wrapped
  // into one turn.
  EXPECT_FLOAT_EQ(SubMenuRing::slotDegrees(0), -148);
  EXPECT_FLOAT_EQ(SubMenuRing::slotDegrees(44), -500);
}

TEST(SubMenuRing, AnAngleThatIsNoNumberFillsNothing) {
  std::array<SubMenuRing::Fill, 9> fills{};
  EXPECT_FALSE(SubMenuRing::fillsForAngle(NAN, 0, fills));
  EXPECT_FALSE(SubMenuRing::fillsForAngle(INFINITY, 0, fills));
}

}  // namespace
