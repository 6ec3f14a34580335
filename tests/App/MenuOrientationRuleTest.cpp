// The menu's orientation modes, its starting turn and its layout per orientation.
#include <gtest/gtest.h>

#include <cmath>

#include "App/MenuOrientationRule.h"

namespace {

// Checks the menu's orientation rules as plain functions, with no menu or window: which device
// turns a mode follows, where the menu starts, what a settings change does at once, and the
// bounds, rotation and wheel centre that result. Orientations are written as numbers and converted
// by o.
constexpr double kPi = 3.141592653589793;

// The orientations by the numbers the phone reports, as the tables below give them.
core::DeviceOrientation o(long long n) { return core::deviceOrientationFromNumber(n); }

TEST(MenuOrientationRule, EachModeFollowsItsOrientations) {
  // rows: mode 0, 1, 2, 3 (unknown); columns: orientation 0 to 6
  const bool table[4][7] = {
      {false, true, true, true, true, false, false},
      {false, true, true, false, false, false, false},
      {false, false, false, true, true, false, false},
      {false, false, false, false, false, false, false},
  };
  for (int mode = 0; mode < 4; ++mode) {
    for (int n = 0; n < 7; ++n) {
      EXPECT_EQ(MenuOrientationRule::follows(mode, o(n)), table[mode][n]) << mode << "/" << n;
    }
  }
  // A negative mode follows nothing either, like the unknown mode 3.
  EXPECT_FALSE(MenuOrientationRule::follows(-1, o(1)));
}

TEST(MenuOrientationRule, StartingOrientation) {
  // Mode 0 takes the device's orientation if it follows it, otherwise 1: a device at 4 gives 4, at
  // 5 or 0 gives 1. The other modes, even the unknown 7, keep the last orientation and ignore the
  // device.
  const struct {
    long long mode, last, device, expected;
  } cases[] = {{0, 3, 4, 4}, {0, 3, 5, 1}, {0, 3, 0, 1}, {1, 2, 3, 2},
               {2, 4, 1, 4}, {2, 0, 1, 0}, {7, 3, 1, 3}, {1, 9, 1, 0}};  // a stored 9 is no orientation
  for (const auto& c : cases) {
    EXPECT_EQ(MenuOrientationRule::startingOrientation(c.mode, o(c.last), o(c.device)), o(c.expected))
        << c.mode << "/" << c.last << "/" << c.device;
  }
}

TEST(MenuOrientationRule, FixedModesTurnAtOnceWhenChosen) {
  EXPECT_EQ(MenuOrientationRule::orientationAfterSettingsChange(1), core::DeviceOrientation::Portrait);
  EXPECT_EQ(MenuOrientationRule::orientationAfterSettingsChange(2), core::DeviceOrientation::LandscapeLeft);
  EXPECT_FALSE(MenuOrientationRule::orientationAfterSettingsChange(0).has_value());
  EXPECT_FALSE(MenuOrientationRule::orientationAfterSettingsChange(9).has_value());
}

// The wheel's centre lies half the short side, rounded up, from the far end of the long side: 375
// / 2 gives 188, and 667 - 188 = 479. Landscape swaps the two coordinates along with the bounds.
TEST(MenuOrientationRule, LayoutPerOrientation) {
  const struct {
    int n;
    float w, h, rotation, cx, cy;
  } cases[] = {{1, 375, 667, 0, 188, 479},
               {2, 375, 667, static_cast<float>(kPi), 188, 479},
               {3, 667, 375, static_cast<float>(kPi / 2), 479, 188},
               {4, 667, 375, static_cast<float>(-kPi / 2), 479, 188}};
  for (const auto& c : cases) {
    auto l = MenuOrientationRule::layoutFor(o(c.n), 375, 667);
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(l->boundsWidth, c.w);
    EXPECT_EQ(l->boundsHeight, c.h);
    EXPECT_FLOAT_EQ(l->rotation, c.rotation);
    EXPECT_EQ(l->wheelCentreX, c.cx);
    EXPECT_EQ(l->wheelCentreY, c.cy);
  }
  // Unknown and flat orientations have no layout, so callers must test the result before using it.
  EXPECT_FALSE(MenuOrientationRule::layoutFor(o(0), 375, 667).has_value());
  EXPECT_FALSE(MenuOrientationRule::layoutFor(o(5), 375, 667).has_value());
  // An even width needs no rounding: 414 / 2 = 207 and 736 - 207 = 529.
  auto plus = MenuOrientationRule::layoutFor(o(1), 414, 736);
  EXPECT_EQ(plus->wheelCentreX, 207);
  EXPECT_EQ(plus->wheelCentreY, 529);
}

}  // namespace
