// Dragging the menu wheel: turns across the top and over several turns, snapping, preloading,
// taps by piece, and a finger passing the very centre.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "App/MenuWheelGeometry.h"
#include "App/MenuWheelTurn.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr float kCx = 187.5f, kCy = 187.5f;

struct P {
  float x, y;
};

// A point at clockwise angle a (degrees) from straight up, r points from the centre.
P at(double a, double r = 130) {
  const double t = a * kPi / 180;
  return {static_cast<float>(kCx + r * std::sin(t)), static_cast<float>(kCy - r * std::cos(t))};
}

class MenuWheelTurnTest : public ::testing::Test {
 protected:
  MenuWheelTurnTest() { turn.setCentre(kCx, kCy); }

  // A drag from angle `from` to `to` in steps of at most `step` degrees; returns every step.
  std::vector<MenuWheelTurn::DragStep> drag(double from, double to, double step = 5) {
    std::vector<MenuWheelTurn::DragStep> steps;
    P prev = at(from);
    turn.resetCrossings();
    turn.touchDown(prev.x, prev.y);
    const int n = static_cast<int>(std::ceil(std::fabs(to - from) / step));
    for (int i = 1; i <= n; ++i) {
      const P p = at(from + (to - from) * i / n);
      steps.push_back(turn.touchMoved(p.x, p.y, prev.x, prev.y));
      prev = p;
    }
    return steps;
  }

  MenuWheelTurn turn;
};

TEST_F(MenuWheelTurnTest, TwoFullTurnsPassEveryItemAndComeBackToTheFirst) {
  auto steps = drag(10, 10 + 720);
  double last = 0;
  std::vector<int> seen;
  for (const auto& s : steps) {
    EXPECT_NEAR(s.angle - last, 5 * kPi / 180, 1e-3);  // smooth, also across the top
    last = s.angle;
    if (s.itemChanged) seen.push_back(s.item);
  }
  EXPECT_NEAR(turn.allAngle(), 4 * kPi, 1e-3);  // keeps growing past 2π
  EXPECT_EQ(turn.rotatedCircle(), 2);
  const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(turn.currentItem(), 0);
}

TEST_F(MenuWheelTurnTest, CounterclockwiseTurnsAcrossTheTopAddUp) {
  drag(30, 30 - 3 * 360 - 40, 7);
  EXPECT_NEAR(turn.allAngle(), -(3 * 360 + 40) * kPi / 180, 2e-3);
  EXPECT_EQ(turn.rotatedCircle(), -4);  // over the top at 0, -360, -720 and -1080
  EXPECT_EQ(turn.currentItem(), MenuWheelGeometry::getItemIndexFromAngle(turn.allAngle()));
}

TEST_F(MenuWheelTurnTest, ADragBackAndForthOverTheTopEndsWhereTheFingerIs) {
  drag(340, 380);  // clockwise over the top
  EXPECT_NEAR(turn.allAngle(), 40 * kPi / 180, 1e-3);
  // A new touch: the angle carries on from the face's angle, whatever the finger's turn count.
  drag(20, -50);
  EXPECT_NEAR(turn.allAngle(), -30 * kPi / 180, 1e-3);
}

TEST_F(MenuWheelTurnTest, ReleaseSnapsOnBeyondThirtyDegreesAndBackBelow) {
  const struct {
    double dragged, snapped;
    int item;
  } cases[] = {{31, 60, 1}, {29, 0, 0}, {-31, -60, 11}, {-29, 0, 0}, {89, 60, 1}, {151, 180, 3}, {-211, -240, 8}};
  for (const auto& c : cases) {
    MenuWheelTurn fresh;
    fresh.setCentre(kCx, kCy);
    turn = fresh;
    drag(0, c.dragged, 4);
    const float a = turn.endDrag();
    EXPECT_NEAR(a, c.snapped * kPi / 180, 1e-5) << c.dragged;
    EXPECT_EQ(turn.currentItem(), c.item) << c.dragged;
  }
}

TEST_F(MenuWheelTurnTest, PreloadsInTheOddBandsInTheDirectionOfTurning) {
  auto forward = drag(0, 20, 20);  // into band 1
  ASSERT_EQ(forward.size(), 1u);
  EXPECT_TRUE(forward[0].preload);
  EXPECT_EQ(forward[0].direction, 1);
  EXPECT_EQ(forward[0].item, 0);
  EXPECT_EQ(forward[0].slot, 0);
  EXPECT_EQ(turn.lastPreloadIndex(), 1);

  auto back = drag(20, 10, 10);  // band 0: no preload, but the band is entered
  EXPECT_FALSE(back[0].preload);
  EXPECT_EQ(turn.lastPreloadIndex(), 0);

  auto reverse = drag(10, -20, 30);  // band 11, behind the angle band 0 was entered at
  EXPECT_TRUE(reverse[0].preload);
  EXPECT_EQ(reverse[0].direction, -1);
  EXPECT_EQ(reverse[0].item, 0);
  EXPECT_EQ(turn.lastPreloadIndex(), 11);
}

TEST_F(MenuWheelTurnTest, AFingerThroughTheCentreNeverTurnsTheAngleIntoNaN) {
  drag(0, 40);
  const float before = turn.allAngle();
  const P prev = at(40);
  auto step = turn.touchMoved(kCx, kCy, prev.x, prev.y);
  EXPECT_TRUE(std::isfinite(step.angle));
  EXPECT_EQ(turn.allAngle(), before);
  // On through the centre to the other side: the face turns by the finger's half turn.
  const P beyond = at(220);
  turn.touchMoved(beyond.x, beyond.y, kCx, kCy);
  EXPECT_TRUE(std::isfinite(turn.allAngle()));
  EXPECT_NEAR(turn.allAngle(), before + kPi, 1e-3);
  // A touch going down on the centre keeps the last finger angle.
  turn.resetCrossings();
  turn.touchDown(kCx, kCy);
  EXPECT_TRUE(std::isfinite(turn.downAngle()));
  for (int i = 0; i < 5; ++i) turn.touchMoved(kCx, kCy, kCx, kCy);
  EXPECT_TRUE(std::isfinite(turn.allAngle()));
  EXPECT_TRUE(std::isfinite(turn.endDrag()));
}

TEST_F(MenuWheelTurnTest, OnlyTouchesOnTheVisibleRingMayBeTaps) {
  const struct {
    double angle, radius;
    bool tap;
  } cases[] = {{0, 120, true},  {300, 90, true},  {180, 120, false}, {165, 150, false}, {140, 150, true},
               {0, 84, false},  {0, 85, true},   {0, 168, true},    {0, 168.5, false}, {60, 20, false}};
  for (const auto& c : cases) {
    const P p = at(c.angle, c.radius);
    EXPECT_EQ(turn.mayBeTap(p.x, p.y, 85, 168), c.tap) << c.angle << " r " << c.radius;
  }
}

TEST_F(MenuWheelTurnTest, TapStepsByPiece) {
  const struct {
    double angle;
    int steps;
  } cases[] = {{0, 0}, {300, 1}, {240, 2}, {120, -2}, {60, -1}};
  for (const auto& c : cases) {
    const P p = at(c.angle);
    EXPECT_EQ(turn.tapSteps(p.x, p.y), c.steps) << c.angle;
  }
}

TEST_F(MenuWheelTurnTest, TurnToItemAcceptsOnlyToolIndexes) {
  EXPECT_TRUE(turn.rotateToItem(5));
  EXPECT_NEAR(turn.allAngle(), 5 * kPi / 3, 1e-6);
  EXPECT_EQ(turn.currentItem(), 5);
  EXPECT_FALSE(turn.rotateToItem(12));
  EXPECT_FALSE(turn.rotateToItem(-1));
  EXPECT_EQ(turn.currentItem(), 5);
  EXPECT_NEAR(turn.allAngle(), 5 * kPi / 3, 1e-6);
}

}  // namespace
