// The tempo wheel's scale: where tempos sit, how angles snap, the stop and the turn timing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "TimeTools/WheelScale.h"

namespace {

constexpr double kPi = std::numbers::pi;
double rad(double deg) { return deg * kPi / 180.0; }

TEST(WheelScaleTest, EveryTempoSnapsToItselfAtItsBearing) {
  for (int bpm = 40; bpm <= 208; ++bpm) {
    const double at = WheelScale::getAngleFromBPM(bpm);
    const WheelScale::Snap s = WheelScale::snap(at, 120);
    EXPECT_EQ(s.bpm, bpm) << "at " << at;
    EXPECT_NEAR(s.restDegrees, at, 1e-9) << bpm;
    // The same through single-precision radians, as the view hands angles over.
    const float r = static_cast<float>(rad(at));
    EXPECT_EQ(WheelScale::snap(r * 180.0 / kPi, 120).bpm, bpm);
  }
}

TEST(WheelScaleTest, ScaleIsContinuousAndAvoidsTheStop) {
  struct Case {
    int bpm;
    float bearing;
  } cases[] = {{40, 189}, {59, 274.5f}, {60, 279}, {72, 315}, {84, 342}, {85, 346.5f}, {86, 351},
               {87, 352.5f}, {92, 0},  {97, 11.25f}, {120, 63}, {144, 99},  {208, 171}, {39, 0},   {209, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(WheelScale::getAngleFromBPM(c.bpm), c.bearing) << c.bpm;
}

TEST(WheelScaleTest, SnapsFreeAnglesToTheirStep) {
  struct Case {
    double degrees;
    int bpm;
    double rest;
  } cases[] = {
      {278.9, 60, 278.98},   // rounds up to the next sector: 0.02° short of its boundary
      {359.5, 92, 359.98},   // likewise across twelve o'clock
      {359.0, 91, 358.5},
      {346.0, 85, 346.5},
      {344.25, 84, 342.0},   // a tie at half a step goes to the lower tempo
      {350.9, 86, 350.98},
      {11.0, 97, 11.25},
      {170.9, 208, 170.98},
      {171.0, 208, 171.0},
      {189.0, 40, 189.0},
      {360.0, 92, 0.0},      // whole turns are taken away, both ways
      {-360.0, 92, 0.0},
      {720.0 + 63.0, 120, 63.0},
      {-297.0, 120, 63.0},
      {180.0, 40, 189.0},    // inside the stop: to the nearer end
      {172.0, 208, 171.0},
      {188.0, 40, 189.0},
  };
  for (const Case& c : cases) {
    const WheelScale::Snap s = WheelScale::snap(c.degrees, 100);
    EXPECT_EQ(s.bpm, c.bpm) << c.degrees;
    EXPECT_NEAR(s.restDegrees, c.rest, 1e-6) << c.degrees;
  }
}

TEST(WheelScaleTest, NonFiniteAnglesKeepTheTempo) {
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    const WheelScale::Snap s = WheelScale::snap(bad, 132);
    EXPECT_EQ(s.bpm, 132);
    EXPECT_DOUBLE_EQ(s.restDegrees, WheelScale::getAngleFromBPM(132));
    // A hand-edited tempo cannot leak out either.
    EXPECT_EQ(WheelScale::snap(bad, 0).bpm, 120);
  }
}

TEST(WheelScaleTest, SnapStaysWithinTheTempoRangeOverAFullSweep) {
  for (int i = -7200; i <= 7200; ++i) {
    const WheelScale::Snap s = WheelScale::snap(i * 0.1, 120);
    ASSERT_GE(s.bpm, 40) << i * 0.1;
    ASSERT_LE(s.bpm, 208) << i * 0.1;
    ASSERT_FALSE(s.restDegrees > 171.0 && s.restDegrees < 189.0) << i * 0.1;
    // A rest angle snaps to itself: the wheel does not creep on the next sample.
    const WheelScale::Snap again = WheelScale::snap(s.restDegrees, 120);
    ASSERT_EQ(again.bpm, s.bpm);
    ASSERT_NEAR(again.restDegrees, s.restDegrees, 1e-6);
  }
}

TEST(WheelScaleTest, BearingOfPoints) {
  struct Case {
    float dx, dy;
    double degrees;
  } cases[] = {{0, 1, 0}, {1, 0, 90}, {0, -1, 180}, {-1, 0, 270}, {1, 1, 45}, {-1, 1, 315}, {-1, -1, 225}, {1, -1, 135}};
  for (const Case& c : cases) {
    auto b = WheelScale::bearing(c.dx, c.dy);
    ASSERT_TRUE(b);
    EXPECT_NEAR(*b * 180.0 / kPi, c.degrees, 1e-4) << c.dx << "," << c.dy;
  }
  EXPECT_FALSE(WheelScale::bearing(0, 0));
  EXPECT_FALSE(WheelScale::bearing(0, -0.0f));
}

TEST(WheelScaleTest, DragStepsStopAtTheDeadStop) {
  struct Case {
    double from, delta, to;
  } cases[] = {
      {160, 20, 171}, {171, 5, 171}, {171, -5, 166}, {200, -20, 189}, {189, -5, 189}, {189, 5, 194},
      {350, 20, 370},  // over twelve o'clock the angle runs on, unwrapped
      {10, -20, -10},  {-10, -200, 189},  // the stop is met from the other side: the wheel rests on it
  };
  for (const Case& c : cases) {
    const float to = WheelScale::turnWithStop(static_cast<float>(rad(c.from)), static_cast<float>(rad(c.delta)));
    EXPECT_NEAR(to * 180.0 / kPi, c.to, 1e-3) << c.from << " by " << c.delta;
  }
}

TEST(WheelScaleTest, TurnsNeverCrossTheStop) {
  struct Case {
    double from, to;
    bool twoPhases;
    double phase1, phase2;
  } cases[] = {
      {279, 18, true, 0.7 * 81 / 360, 0.7 * 18 / 360},  // 60 → 100 BPM over twelve o'clock
      {63, 99, false, 0.7 * 36 / 360, 0},                // 120 → 144
      {171, 189, true, 0.7 * 171 / 360, 0.7 * 171 / 360},  // 208 → 40 the long way round
      {189, 279, false, 0.7 * 90 / 360, 0},
      {0, 90, false, 0.7 * 90 / 360, 0},
  };
  for (const Case& c : cases) {
    const auto plan = WheelScale::planTurn(static_cast<float>(rad(c.from)), static_cast<float>(rad(c.to)));
    EXPECT_EQ(plan.twoPhases, c.twoPhases) << c.from << " → " << c.to;
    EXPECT_NEAR(plan.phase1Seconds, c.phase1, 1e-6) << c.from << " → " << c.to;
    EXPECT_NEAR(plan.phase2Seconds, c.phase2, 1e-6) << c.from << " → " << c.to;
  }
}

}  // namespace
