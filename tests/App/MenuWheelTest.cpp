// The menu wheel on the screen: drags across the top and over several turns, the snap, taps on
// each piece with their steps, phases and clicks, OK while turning, and the LED ring's slots.
#include "MenuTestSupport.h"

#include <random>
#include <string>

#include "App/SubMenuWheel.h"
#include "App/WheelView.h"

namespace menutest {
namespace {

constexpr double kPi = 3.141592653589793;
double rad(double degrees) { return degrees * kPi / 180; }

class MenuWheelTest : public MenuTest {
 protected:
  void SetUp() override {
    openMenu();
    fakes.audio->clearEvents();
    calls.clear();
  }
  MenuWheel& wheel() { return menu->wheel(); }
  void expectFaceAt(double degrees) {
    EXPECT_NEAR(wheel().allAngle(), rad(degrees), 1e-4);
    const gfx::AffineTransform face = wheel().face().transform(), gear = wheel().gear().transform();
    EXPECT_NEAR(std::remainder(std::atan2(face.b, face.a) - rad(degrees), 2 * kPi), 0, 1e-4);
    EXPECT_NEAR(std::remainder(std::atan2(gear.b, gear.a) + rad(degrees), 2 * kPi), 0, 1e-4);
  }
};

TEST_F(MenuWheelTest, ADragAcrossTheTopTurnsTheFaceAndKeepsLabelsAndRingInStep) {
  dragOnWheel(330, 400, 135, false);  // 70 degrees clockwise over the top, finger still down
  expectFaceAt(120 + 70);
  EXPECT_EQ(wheel().getCurrentItem(), 3);
  EXPECT_EQ(menu->codeLabel().text(), "04");
  EXPECT_EQ(menu->nameLabel().text(), "Surface Level");
  EXPECT_EQ(soundTimes(kClick).size(), 1u);
  EXPECT_EQ(menu->ring().currentItem(), 3);
  EXPECT_EQ(wheel().face().slots().currentItem(), 3);
  touch(ui::TouchPhase::Ended, onWheel(400, 135));
  advance(0.2);
  expectFaceAt(180);
  EXPECT_EQ(soundTimes(kClick).size(), 1u);  // the snap makes no sound
}

TEST_F(MenuWheelTest, SeveralTurnsInOneDragPassEveryItemTwice) {
  std::vector<std::string> names;
  dragOnWheel(10, 10 - 2 * 720, 140, false);  // four turns counterclockwise: 24 items
  expectFaceAt(120 - 1440);
  EXPECT_EQ(wheel().getCurrentItem(), 2);
  EXPECT_EQ(soundTimes(kClick).size(), 24u);
}

TEST_F(MenuWheelTest, ReleaseSnapsOnPastThirtyDegreesAndBackBelow) {
  const struct {
    double dragged, snapped;
    int item;
  } cases[] = {{31, 180, 3}, {29, 120, 2}, {-31, 60, 1}, {-29, 120, 2}};
  for (const auto& c : cases) {
    wheel().rotateMenuToItem(2, false);
    dragOnWheel(20, 20 + c.dragged);
    advance(0.15);
    expectFaceAt(c.snapped);
    EXPECT_EQ(wheel().getCurrentItem(), c.item) << c.dragged;
  }
}

TEST_F(MenuWheelTest, TapsTurnTheTappedIconToTheTopStepByStep) {
  const struct {
    double at;  // clockwise from the top
    int steps;
  } cases[] = {{0, 0}, {300, 1}, {240, 2}, {120, -2}, {60, -1}, {180, 0}};
  for (const auto& c : cases) {
    wheel().rotateMenuToItem(2, false);
    fakes.audio->clearEvents();
    const double t0 = clock.now();
    tap(onWheel(c.at, 130));
    EXPECT_EQ(wheel().isAnimating(), c.steps != 0) << c.at;
    advance(0.15 * std::abs(c.steps) + 0.01);
    settle();
    EXPECT_FALSE(wheel().isAnimating());
    expectFaceAt(120 + 60 * c.steps);
    EXPECT_EQ(wheel().getCurrentItem(), (2 + c.steps + 12) % 12) << c.at;
    const auto clicks = soundTimes(kClick);
    ASSERT_EQ(clicks.size(), static_cast<size_t>(std::abs(c.steps))) << c.at;
    for (size_t i = 0; i < clicks.size(); ++i) {
      EXPECT_NEAR(clicks[i] - t0, 0.075 + 0.15 * i, 1e-6);  // at the change-item phase's end
    }
  }
}

TEST_F(MenuWheelTest, TheItemChangesHalfwayThroughEachStep) {
  tap(onWheel(300, 130));
  advance(0.074);
  EXPECT_EQ(wheel().getCurrentItem(), 2);
  EXPECT_EQ(menu->codeLabel().text(), "03");
  advance(0.002);  // the change-item phase ends at 0.075
  EXPECT_EQ(wheel().getCurrentItem(), 3);
  EXPECT_EQ(menu->codeLabel().text(), "04");
  EXPECT_TRUE(wheel().isAnimating());
  advance(0.073);
  EXPECT_TRUE(wheel().isAnimating());
  advance(0.002);  // the step ends at 0.15
  EXPECT_FALSE(wheel().isAnimating());
}

TEST_F(MenuWheelTest, OkDuringATapTurnIsIgnored) {
  tap(onWheel(240, 130));
  advance(0.1);
  tap(okButtonCentre());
  EXPECT_TRUE(soundTimes(kOK).empty());
  EXPECT_FALSE(menu->isOK());
  advance(0.25);
  tap(okButtonCentre());
  ASSERT_EQ(callNames(), (std::vector<std::string>{"precreateTool"}));
  EXPECT_EQ(calls[0].index, 4);
}

TEST_F(MenuWheelTest, OkDuringTheSnapConfirmsTheItemTheDragEndedOn) {
  dragOnWheel(0, 40);
  advance(0.05);
  tap(okButtonCentre());
  ASSERT_EQ(callNames(), (std::vector<std::string>{"precreateTool"}));
  EXPECT_EQ(calls[0].index, 3);
}

TEST_F(MenuWheelTest, ATouchFromTheAnimationReleasedAfterItIsATapWhereItLifts) {
  tap(onWheel(300, 130));  // one step, 0.15 s
  advance(0.05);
  touch(ui::TouchPhase::Began, onWheel(180, 130));  // the bottom piece, while animating
  advance(0.2);
  touch(ui::TouchPhase::Ended, onWheel(180, 130));
  EXPECT_TRUE(wheel().isAnimating());
  advance(0.46);
  expectFaceAt(120 + 60 + 3 * 60);
  EXPECT_EQ(wheel().getCurrentItem(), 6);
}

TEST_F(MenuWheelTest, TouchesOutsideTheRingOrOnTheBottomAreNoTaps) {
  for (double r : {60.0, 175.0}) {
    tap(onWheel(300, r));
    EXPECT_FALSE(wheel().isAnimating()) << r;
  }
  tap(onWheel(175, 130));
  EXPECT_FALSE(wheel().isAnimating());
  expectFaceAt(120);
}

TEST_F(MenuWheelTest, AFingerDraggedThroughTheCentreLeavesTheAngleANumber) {
  touch(ui::TouchPhase::Began, onWheel(90, 120));
  for (double r = 120; r >= 0; r -= 20) touch(ui::TouchPhase::Moved, onWheel(90, r));
  for (double r = 20; r <= 120; r += 20) touch(ui::TouchPhase::Moved, onWheel(270, r));
  touch(ui::TouchPhase::Ended, onWheel(270, 120));
  advance(0.2);
  EXPECT_TRUE(std::isfinite(wheel().allAngle()));
  expectFaceAt(120 + 180);
  EXPECT_EQ(wheel().getCurrentItem(), 5);
}

TEST_F(MenuWheelTest, TurningToAnItemOutsideTheToolsChangesNothing) {
  wheel().rotateMenuToItem(12, false);
  wheel().rotateMenuToItem(-1, false);
  EXPECT_EQ(wheel().getCurrentItem(), 2);
  expectFaceAt(120);
  wheel().rotateMenuToItem(11, false);
  expectFaceAt(660);
  EXPECT_EQ(wheel().face().slots().currentPiece(), 5);
}

TEST_F(MenuWheelTest, TheRingShowsNineIconsFromTheWheelsAngle) {
  // Item 2 at 120 degrees: b = 2, slots 2 to 10 show items 4 to 12 (0).
  SubMenuWheel& ring = menu->ring();
  for (int j = 0; j < 9; ++j) {
    EXPECT_TRUE(ring.slotView(2 + j).image().samePixels(ring.icon((4 + j) % 12))) << j;
  }
  EXPECT_TRUE(ring.slotView(11).image().isNull());
  const gfx::AffineTransform t = ring.transform();
  EXPECT_NEAR(std::atan2(t.b, t.a), rad(120) / 7.5, 1e-5);
  // One item back: slot 1 takes item 3 and the ring turns back by 8 degrees.
  tap(onWheel(60, 130));
  advance(0.2);
  EXPECT_TRUE(ring.slotView(1).image().samePixels(ring.icon(3)));
  EXPECT_NEAR(std::atan2(ring.transform().b, ring.transform().a), rad(60) / 7.5, 1e-5);
}

// A window delivers mouse motion sparsely: one move may jump most of a piece or more. Whatever the
// path, every face in sight shows its own item after every move, after the release and its snap.
TEST_F(MenuWheelTest, SparseDragsNeverShowAWrongFace) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> item(0, 11), moves(1, 6);
    std::uniform_real_distribution<double> start(0, 360), jump(-170, 170), radius(60, 170);
    wheel().rotateMenuToItem(item(random), false);
    advance(0.5);
    double angle = start(random);
    touch(ui::TouchPhase::Began, onWheel(angle, radius(random)));
    const int n = moves(random);
    for (int i = 0; i < n; ++i) {
      angle += jump(random);
      touch(ui::TouchPhase::Moved, onWheel(angle, radius(random)));
      expectFacesFollowTheAngle(wheel(), "seed " + std::to_string(seed) + ", move " + std::to_string(i + 1));
    }
    touch(ui::TouchPhase::Ended, onWheel(angle, 135));
    advance(0.3);
    expectFacesFollowTheAngle(wheel(), "seed " + std::to_string(seed) + ", released");
  }
}

TEST_F(MenuWheelTest, TheFaceReloadsItsHiddenSlotAheadOfTheTurn) {
  // Item 2 at slot 2: turning clockwise, the bottom slot (5) gets item 5 before it comes round.
  dragOnWheel(0, 20, 135, false);
  EXPECT_EQ(wheel().face().slots().slot(5).item, 5);
  EXPECT_TRUE(wheel().face().slotView(5).image().samePixels(wheel().face().icon(5, false)));
  touch(ui::TouchPhase::Ended, onWheel(20, 135));
}

}  // namespace
}  // namespace menutest
