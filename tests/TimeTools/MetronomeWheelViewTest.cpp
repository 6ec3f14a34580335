// The tempo wheel under a finger and when it turns to a tempo: the stop, whole turns across
// twelve o'clock, the touch ring, what is stored and written, the tick, and the two-phase turn.
#include <cmath>

#include "App/EventNames.h"
#include "MetronomeTestSupport.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/UI/Layer.h"
#include "TimeTools/MetronomeWheelView.h"
#include "TimeTools/WheelScale.h"

namespace {

using namespace metrotest;

class MetronomeWheelViewTest : public MetronomePartTest {
 protected:
  // A wheel resting at a tempo's bearing.
  void makeWheel(int bpm) {
    gGlobalInfo.set(kSettingMetronomeBPM, bpm);
    gGlobalInfo.set(kSettingMetronomeLastAngleOfWheel, core::Value::real32(WheelScale::getAngleFromBPM(bpm)));
    makeWheel();
  }
  void makeWheel() {
    wheel = ui::make<MetronomeWheelView>(gfx::Rect(27.5f, 120, 320, 320));
    place(wheel);
    centre = middleOf(*wheel);
  }
  // The window point at a bearing (degrees) and distance from the centre.
  gfx::Point point(double bearing, double radius) const {
    const double b = radians(bearing);
    return {static_cast<float>(centre.x + radius * std::sin(b)), static_cast<float>(centre.y - radius * std::cos(b))};
  }
  // A finger on the ring going from one bearing to another in small steps.
  void drag(double from, double to, double radius = 80, double step = 3) {
    down(point(from, radius));
    const int n = static_cast<int>(std::ceil(std::fabs(to - from) / step));
    for (int i = 1; i <= n; ++i) {
      move(point(from + (to - from) * i / n, radius));
      wait(0.02);
      shownAngles.push_back(shownDegrees());
    }
    up(point(to, radius));
  }
  int storedBPM() const { return gGlobalInfo[kSettingMetronomeBPM].intValue(); }
  double storedAngle() const { return gGlobalInfo[kSettingMetronomeLastAngleOfWheel].doubleValue(); }
  // The angle the wheel is drawn at now, one turn, degrees.
  double shownDegrees() const {
    const gfx::AffineTransform t = wheel->rotatingLayer().layer().presentationState().transform;
    return WheelScale::normalizedDegrees(degrees(std::atan2(t.b, t.a)));
  }
  double modelDegrees() const {
    const gfx::AffineTransform t = wheel->rotatingLayer().transform();
    return WheelScale::normalizedDegrees(degrees(std::atan2(t.b, t.a)));
  }
  static bool inStop(double d) { return d > 171.001 && d < 188.999; }

  std::shared_ptr<MetronomeWheelView> wheel;
  gfx::Point centre;
  std::vector<double> shownAngles;
};

TEST_F(MetronomeWheelViewTest, StartsWhereItWasLeft) {
  struct Case {
    core::Value angle;
    int bpm;
    double shown;
  } cases[] = {
      {core::Value::real32(63), 120, 63},
      {core::Value::real32(100), 120, 100},      // the stored angle, not the tempo's
      {core::Value::real32(175), 120, 171},      // in the stop: to the nearer end
      {core::Value::real32(185), 120, 189},
      {core::Value(std::nan("")), 144, 99},       // no angle at all: the tempo's bearing
      {core::Value::real32(-297), 120, 63},
  };
  for (const Case& c : cases) {
    gGlobalInfo.set(kSettingMetronomeBPM, c.bpm);
    gGlobalInfo.set(kSettingMetronomeLastAngleOfWheel, c.angle);
    makeWheel();
    EXPECT_NEAR(modelDegrees(), c.shown, 1e-3) << c.angle.stringValue();
    wheel->removeFromSuperview();
  }
}

TEST_F(MetronomeWheelViewTest, DragSnapsStoresWritesAndPosts) {
  makeWheel(120);
  int posts = 0;
  auto sub = count(kNotifyUpdateWhenFinishRotateWheel, posts);
  drag(63, 99);
  EXPECT_EQ(storedBPM(), 144);
  EXPECT_NEAR(storedAngle(), 99, 1e-3);
  EXPECT_GT(posts, 5);
  const core::Value disk = settingsOnDisk();
  EXPECT_EQ(disk[kSettingMetronomeBPM].intValue(), 144);
  EXPECT_NEAR(disk[kSettingMetronomeLastAngleOfWheel].doubleValue(), 99, 1e-3);
  wait(0.3);
  EXPECT_NEAR(shownDegrees(), 99, 1e-3);
}

TEST_F(MetronomeWheelViewTest, DeadStopHoldsBothWays) {
  makeWheel(200);
  drag(160, 240);  // clockwise far past the stop
  EXPECT_EQ(storedBPM(), 208);
  EXPECT_NEAR(degrees(wheel->allAngle()), 171, 1e-3);
  // Turning back moves at once: nothing of the overshoot is kept.
  drag(240, 230);
  EXPECT_LT(storedBPM(), 208);
  EXPECT_NEAR(degrees(wheel->allAngle()), 161, 0.5);

  makeWheel(42);
  drag(200, 120);  // counterclockwise past the stop
  EXPECT_EQ(storedBPM(), 40);
  EXPECT_NEAR(WheelScale::normalizedDegrees(degrees(wheel->allAngle())), 189, 1e-3);
  wait(0.3);
  for (double d : shownAngles) EXPECT_FALSE(inStop(d)) << d;
}

TEST_F(MetronomeWheelViewTest, CirclingAcrossTwelveTurnsSmoothly) {
  struct Case {
    double from, to;
    int bpm;
  } cases[] = {{330, 390, 119}, {30, -30, 67}};
  for (const Case& c : cases) {
    makeWheel(92);
    const float start = wheel->allAngle();
    drag(c.from, c.to);
    EXPECT_NEAR(degrees(wheel->allAngle() - start), c.to - c.from, 0.5) << c.from << " → " << c.to;
    EXPECT_EQ(storedBPM(), c.bpm) << c.from << " → " << c.to;
    wheel->removeFromSuperview();
  }
}

TEST_F(MetronomeWheelViewTest, OnlyTheRingTurnsTheWheel) {
  struct Case {
    double radius;
    bool turns;
  } cases[] = {{30, false}, {39, false}, {40, true}, {112, true}, {113, false}, {120, false}};
  for (const Case& c : cases) {
    // Straight up from the centre, so the distance is exact.
    makeWheel(92);
    drag(0, 36, c.radius);
    EXPECT_EQ(storedBPM() != 92, c.turns) << c.radius;
    wheel->removeFromSuperview();
  }
}

TEST_F(MetronomeWheelViewTest, ASampleAtTheCentreIsSkipped) {
  makeWheel(120);
  down(point(63, 80));
  move(centre);
  EXPECT_EQ(storedBPM(), 120);
  EXPECT_TRUE(std::isfinite(storedAngle()));
  EXPECT_TRUE(std::isfinite(wheel->allAngle()));
  move(point(80, 80));
  up(point(80, 80));
  EXPECT_TRUE(std::isfinite(wheel->allAngle()));
  EXPECT_NE(storedBPM(), 120);
}

TEST_F(MetronomeWheelViewTest, TicksOnlyOnADragWithSoundsOn) {
  struct Case {
    bool sounds;
    bool expectTicks;
  } cases[] = {{true, true}, {false, false}};
  for (const Case& c : cases) {
    makeWheel(120);
    setSounds(c.sounds);
    const int before = effectCount(kTick);
    drag(63, 80);
    EXPECT_EQ(effectCount(kTick) > before, c.expectTicks) << c.sounds;
    // A turn to a tempo set elsewhere is silent whatever the setting.
    const int afterDrag = effectCount(kTick);
    gGlobalInfo.set(kSettingMetronomeBPM, 60);
    core::NotificationCenter::defaultCenter().post(kNotifyTapFinished);
    wait(1.0);
    EXPECT_EQ(effectCount(kTick), afterDrag);
    wheel->removeFromSuperview();
  }
}

TEST_F(MetronomeWheelViewTest, TurnsToATempoTheShortWay) {
  struct Case {
    int from, to;
    bool twoPhases;
    double phase1, phase2;
  } cases[] = {
      {60, 100, true, 0.7 * 81 / 360, 0.7 * 18 / 360},
      {120, 144, false, 0.7 * 36 / 360, 0},
      {208, 40, true, 0.7 * 171 / 360, 0.7 * 171 / 360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " → " + std::to_string(c.to));
    makeWheel(c.from);
    gGlobalInfo.set(kSettingMetronomeBPM, c.to);
    core::NotificationCenter::defaultCenter().post(kNotifyTapFinished);
    EXPECT_EQ(wheel->isTwoPhases(), c.twoPhases);
    EXPECT_NEAR(wheel->phase2Duration(), c.phase2, 1e-5);
    const double target = WheelScale::getAngleFromBPM(c.to);
    // Sample the turn as drawn: never inside the stop, and at twelve o'clock between the phases.
    const double step = 0.005;
    double t = 0;
    while (t < c.phase1 - step) {
      wait(step);
      t += step;
      EXPECT_FALSE(inStop(shownDegrees())) << t;
    }
    wait(c.phase1 - t + 1e-4);
    if (c.twoPhases) {
      EXPECT_NEAR(WheelScale::signedAngle(static_cast<float>(radians(shownDegrees()))), 0, 0.01);
      for (double u = 0; u < c.phase2; u += step) {
        wait(step);
        EXPECT_FALSE(inStop(shownDegrees())) << u;
      }
    }
    wait(0.05);
    EXPECT_NEAR(shownDegrees(), target, 1e-2);
    EXPECT_EQ(storedBPM(), c.to);
    EXPECT_NEAR(storedAngle(), target, 1e-2);
    wheel->removeFromSuperview();
  }
}

TEST_F(MetronomeWheelViewTest, AHandEditedTempoTurnsToAShownOne) {
  makeWheel(120);
  gGlobalInfo.set(kSettingMetronomeBPM, "abc");
  wheel->animationWheel();
  wait(1.0);
  EXPECT_EQ(storedBPM(), 40);
  EXPECT_NEAR(shownDegrees(), 189, 1e-2);
}

}  // namespace
