// The tap-to-turn plan: three phases a step, their angles, looked-up items and slots, timings.
#include <gtest/gtest.h>

#include <vector>

#include "App/MenuWheelPhasePlan.h"

namespace {

constexpr double kPi = 3.141592653589793;

// One expected phase. The angle is the face's absolute angle when the phase ends, in degrees here
// and in radians in the plan; the duration is in seconds.
struct Expected {
  int type;
  double degrees;
  int item, piece;
  float duration;
};

void expectPlan(float start, int steps, const std::vector<Expected>& expected, int direction) {
  std::vector<KXPhaseInfo> phases;
  MenuWheelPhasePlan::parseRotatePhaseWithAngle(start, steps, phases);
  // The fatal check leaves this helper before the loop could index past the shorter list; the
  // calling test itself goes on.
  ASSERT_EQ(phases.size(), expected.size());
  double total = 0;
  for (size_t i = 0; i < phases.size(); ++i) {
    EXPECT_EQ(phases[i].type, expected[i].type) << i;
    EXPECT_NEAR(phases[i].angle, expected[i].degrees * kPi / 180, 1e-5) << i;
    EXPECT_EQ(phases[i].item, expected[i].item) << i;
    EXPECT_EQ(phases[i].piece, expected[i].piece) << i;
    EXPECT_FLOAT_EQ(phases[i].duration, expected[i].duration) << i;
    EXPECT_EQ(phases[i].direction, direction) << i;
    total += phases[i].duration;
  }
  // Each step lasts 0.0375 + 0.0375 + 0.075 = 0.15 s, whichever way it turns.
  EXPECT_NEAR(total, 0.15 * std::abs(steps), 1e-6);
}

// The phases end at a quarter, half and the whole of the 60 degrees. Their durations are in the
// same proportion, so the face turns at a steady 400 degrees per second.
TEST(MenuWheelPhasePlan, OneStepClockwise) {
  expectPlan(0, 1,
             {{kPhasePreload, 15, 0, 0, 0.0375f}, {kPhaseChangeItem, 30, 1, 1, 0.0375f}, {kPhaseNormal, 60, 1, 1, 0.075f}},
             1);
}

// The preload phase still carries the old item; the new one arrives with the change-item phase.
// The second step starts from -60, where the first ended.
TEST(MenuWheelPhasePlan, TwoStepsCounterclockwise) {
  expectPlan(0, -2,
             {{kPhasePreload, -15, 0, 0, 0.0375f},
              {kPhaseChangeItem, -30, 11, 5, 0.0375f},
              {kPhaseNormal, -60, 11, 5, 0.075f},
              {kPhasePreload, -75, 11, 5, 0.0375f},
              {kPhaseChangeItem, -90, 10, 4, 0.0375f},
              {kPhaseNormal, -120, 10, 4, 0.075f}},
             -1);
}

TEST(MenuWheelPhasePlan, StepsFromAnyTurnOfTheFaceLandOnItemPositions) {
  // Item 7 at the top after more than a turn: two steps on to item 9.
  const float start = static_cast<float>(7 * kPi / 3);
  // The start is 420 degrees, so the first phase ends at 435 rather than 75: angles are not
  // reduced to one turn, which would make the face spin back.
  expectPlan(start, 2,
             {{kPhasePreload, 435, 7, 1, 0.0375f},
              {kPhaseChangeItem, 450, 8, 2, 0.0375f},
              {kPhaseNormal, 480, 8, 2, 0.075f},
              {kPhasePreload, 495, 8, 2, 0.0375f},
              {kPhaseChangeItem, 510, 9, 3, 0.0375f},
              {kPhaseNormal, 540, 9, 3, 0.075f}},
             1);
}

TEST(MenuWheelPhasePlan, ZeroStepsAppendNothingAndPhasesAppendToWhatIsPending) {
  std::vector<KXPhaseInfo> phases;
  MenuWheelPhasePlan::parseRotatePhaseWithAngle(1.0f, 0, phases);
  EXPECT_TRUE(phases.empty());
  MenuWheelPhasePlan::parseRotatePhaseWithAngle(0, 1, phases);
  // The second plan starts at the last pending angle, 60 degrees, so one step back ends at 0 with
  // 3 + 3 phases queued.
  MenuWheelPhasePlan::parseRotatePhaseWithAngle(phases.back().angle, -1, phases);
  ASSERT_EQ(phases.size(), 6u);
  EXPECT_NEAR(phases.back().angle, 0, 1e-6);
  EXPECT_EQ(phases.back().item, 0);
}

}  // namespace
