// Finger angles, pieces, items, preload bands and snapping of the menu wheel.
#include <gtest/gtest.h>

#include <cmath>

#include "App/MenuWheelGeometry.h"

namespace {

constexpr double kPi = 3.141592653589793;
// Converts in double and narrows once at the end, so the expected values carry a single float
// rounding.
float deg(double d) { return static_cast<float>(d * kPi / 180.0); }

// One point and the clockwise angle expected for it about the centre (100, 100). Screen y grows
// downwards: (100, 40) lies straight above the centre and gives 0.
struct PointCase {
  float x, y;
  double expectedDegrees;
};

TEST(MenuWheelGeometry, AngleOfAPointRunsClockwiseFromStraightUp) {
  // The two near-vertical cases come from atan(0.5 / 100) = 0.2864 degrees; its mirror image is
  // 360 - 0.2864 = 359.7136, not a small negative angle.
  const PointCase cases[] = {
      {100, 40, 0},    {160, 100, 90},  {100, 160, 180}, {40, 100, 270},
      {160, 40, 45},   {160, 160, 135}, {40, 160, 225},  {40, 40, 315},
      {100.5f, 0, 0.2864},  // just right of straight up
      {99.5f, 0, 359.7136}, // just left of it: still within the first turn
  };
  for (const auto& c : cases) {
    auto a = MenuWheelGeometry::getAngleFromPoint(c.x, c.y, 100, 100);
    // Stops the test before an empty optional would be dereferenced.
    ASSERT_TRUE(a.has_value()) << c.x << "," << c.y;
    EXPECT_NEAR(*a, deg(c.expectedDegrees), 1e-4) << c.x << "," << c.y;
    EXPECT_GE(*a, 0.0f);
    // The range is half open: a full turn has to come back as 0, never as 2π.
    EXPECT_LT(*a, static_cast<float>(2 * kPi));
  }
}

TEST(MenuWheelGeometry, TheCentreHasNoAngleAndCountsAsTheTopPiece) {
  EXPECT_FALSE(MenuWheelGeometry::getAngleFromPoint(100, 100, 100, 100).has_value());
  EXPECT_EQ(MenuWheelGeometry::getPieceIndexFromPoint(100, 100, 100, 100), 0);
}

// Pieces are 60 degrees wide and centred on the multiples of 60, counted against the angle's
// direction. 325 clockwise is 35 counterclockwise, past the edge at 30, hence piece 1.
TEST(MenuWheelGeometry, PiecesAreCountedCounterclockwiseFromTheTop) {
  const struct {
    double clockwiseDegrees;
    int piece;
  } cases[] = {{0, 0},   {25, 0},  {335, 0}, {325, 1}, {300, 1}, {240, 2}, {215, 2},
               {180, 3}, {155, 3}, {145, 4}, {120, 4}, {60, 5},  {35, 5}};
  for (const auto& c : cases) {
    const double a = c.clockwiseDegrees * kPi / 180;
    const float x = static_cast<float>(100 + 80 * std::sin(a)), y = static_cast<float>(100 - 80 * std::cos(a));
    EXPECT_EQ(MenuWheelGeometry::getPieceIndexFromPoint(x, y, 100, 100), c.piece) << c.clockwiseDegrees;
  }
}

// The angle is rounded to the nearest 60 degrees, then wrapped to 12 items and 6 slots, so the
// items take two turns. For -1490: -24.83 rounds to -25, which wraps to item 11 and slot 5.
TEST(MenuWheelGeometry, ItemAndSlotAtTheTopOfAFaceAngle) {
  const struct {
    double degrees;
    int item, slot;
  } cases[] = {
      {0, 0, 0},    {29, 0, 0},    {31, 1, 1},    {60, 1, 1},   {-29, 0, 0}, {-31, 11, 5},
      {-60, 11, 5}, {-120, 10, 4}, {300, 5, 5},   {360, 6, 0},  {420, 7, 1}, {719, 0, 0},
      {720, 0, 0},  {780, 1, 1},   {-720, 0, 0},  {-1490, 11, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MenuWheelGeometry::getItemIndexFromAngle(deg(c.degrees)), c.item) << c.degrees;
    EXPECT_EQ(MenuWheelGeometry::getPieceIndexFromAngle(deg(c.degrees)), c.slot) << c.degrees;
  }
}

// Bands are centred on multiples of 30 and repeat each turn: 376 / 30 rounds to 13, which wraps to
// 1.
TEST(MenuWheelGeometry, PreloadBandsAreThirtyDegreesWideAndOddPastFifteen) {
  const struct {
    double degrees;
    int band;
  } cases[] = {{0, 0},    {14, 0},  {16, 1},  {44, 1},  {46, 2},   {76, 3},
               {-14, 0},  {-16, 11}, {-44, 11}, {-46, 10}, {359, 0}, {376, 1}, {-740, 11}};
  for (const auto& c : cases) {
    EXPECT_EQ(MenuWheelGeometry::getPreloadIndexWithAngle(deg(c.degrees)), c.band) << c.degrees;
  }
}

// Snapping keeps the turns already made: 389 goes to 360, not to 0.
TEST(MenuWheelGeometry, SnapGoesToTheNearestItemPosition) {
  const struct {
    double degrees, snapped;
  } cases[] = {{29, 0}, {31, 60}, {-29, 0}, {-31, -60}, {89, 60}, {91, 120}, {389, 360}, {-391, -420}};
  for (const auto& c : cases) {
    EXPECT_NEAR(MenuWheelGeometry::nearestItemAngle(deg(c.degrees)), deg(c.snapped), 1e-5) << c.degrees;
  }
}

// Pieces 0 to 3 hold the current item and the three after it; 4 and 5 hold the two before it,
// wrapped at 12.
TEST(MenuWheelGeometry, ItemsAroundTheCurrentOne) {
  const int current0[6] = {0, 1, 2, 3, 10, 11};
  const int current5[6] = {5, 6, 7, 8, 3, 4};
  for (int p = 0; p < 6; ++p) {
    EXPECT_EQ(MenuWheelGeometry::updateMenuItemIndexWithPieceIndex(p, 0), current0[p]) << p;
    EXPECT_EQ(MenuWheelGeometry::updateMenuItemIndexWithPieceIndex(p, 5), current5[p]) << p;
  }
}

// Pieces 4 and 5 go back the short way; the bottom piece, equally far both ways, goes forward.
TEST(MenuWheelGeometry, TapStepsTurnTheTappedItemToTheTop) {
  const int steps[6] = {0, 1, 2, 3, -2, -1};
  for (int current : {0, 4, 11}) {
    for (int p = 0; p < 6; ++p) {
      const int n = MenuWheelGeometry::stepsForTapOnPiece(p, current);
      EXPECT_EQ(n, steps[p]) << "piece " << p << " current " << current;
      // Ties the two functions together: from item 0, piece 4 gives -2 steps, which wraps to item
      // 10.
      EXPECT_EQ(MenuWheelGeometry::wrap(current + n, 12),
                MenuWheelGeometry::updateMenuItemIndexWithPieceIndex(p, current));
    }
  }
}

TEST(MenuWheelGeometry, AnglesThatAreNoNumberGiveTheFirstIndexes) {
  // 1e30f is finite but far too large to convert to an int, so it needs the same guard as the
  // infinities.
  const float bad[] = {NAN, INFINITY, -INFINITY, 1e30f, -1e30f};
  for (float a : bad) {
    const int item = MenuWheelGeometry::getItemIndexFromAngle(a);
    EXPECT_GE(item, 0);
    EXPECT_LT(item, 12);
    const int band = MenuWheelGeometry::getPreloadIndexWithAngle(a);
    EXPECT_GE(band, 0);
    EXPECT_LT(band, 12);
    EXPECT_TRUE(std::isfinite(MenuWheelGeometry::nearestItemAngle(a))) << a;
  }
  EXPECT_EQ(MenuWheelGeometry::getItemIndexFromAngle(NAN), 0);
  EXPECT_EQ(MenuWheelGeometry::nearestItemAngle(NAN), 0.0f);
}

}  // namespace
