// The accelerometer tools' shared run-time core: the sample rate, the beep chain's timing and
// loudness, and pause, resume and stop under the tool contract.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LevelTools/AccelerometerTool.h"
#include "LevelTools/AccelerometerToolBeep.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Devices/MotionSimulator.h"

namespace {

TEST(AccelerometerToolBeep, VolumeAndIntervalFollowTheDistance) {
  struct Case {
    float r;
    double volume;
    float interval;
  } cases[] = {
      {0.0f, 0.5, 0.5f},    // in the middle: loudest and soonest
      {0.5f, 0.5, 1.25f},   // still full volume up to half the reach
      {0.75f, 0.25, 1.625f},
      {1.0f, 0.0, 2.0f},    // at the end of the tube: silent, every 2 s
      {1.5f, 0.0, 2.75f},   // beyond it (the surface level's rim): later still
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(AccelerometerToolBeep::volume(c.r), c.volume) << c.r;
    EXPECT_FLOAT_EQ(AccelerometerToolBeep::interval(c.r), c.interval) << c.r;
  }
}

TEST(AccelerometerToolBeep, RatioHasAFiniteValueWithoutArtwork) {
  EXPECT_FLOAT_EQ(AccelerometerToolBeep::ratio(50, 100), 0.5f);
  EXPECT_FLOAT_EQ(AccelerometerToolBeep::ratio(-50, 100), 0.5f);
  EXPECT_EQ(AccelerometerToolBeep::ratio(0, 0), 0);    // 0/0
  EXPECT_EQ(AccelerometerToolBeep::ratio(10, 0), 0);   // 10/0
  EXPECT_EQ(AccelerometerToolBeep::ratio(10, -5), 0);
  EXPECT_EQ(AccelerometerToolBeep::ratio(NAN, 100), 0);
}

TEST(AccelerometerToolBeep, AudibleOnlyOverTheUnlockedToolWithSound) {
  struct Case {
    int tool;
    bool locked, sound, audible;
  } cases[] = {{2, false, true, true}, {12, false, true, false}, {2, true, true, false}, {2, false, false, false},
               {3, false, true, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(AccelerometerToolBeep::isAudible(c.tool, c.locked, c.sound), c.audible) << c.tool << c.locked << c.sound;
  }
}

class AccelerometerToolTest : public ::testing::Test {
 protected:
  AccelerometerToolTest() {
    tool = std::make_unique<AccelerometerTool>(
        [this](double x, double y, double z) { samples.push_back(clock.now()); lastZ = z; },
        [this] {
          beeps.push_back(clock.now());
          return ratio;
        });
  }
  void advance(double s) { clock.advance(s); }

  core::ManualClock clock{0.0};
  core::RunLoop loop{clock};
  std::shared_ptr<dev::MotionSimulator> motion = std::make_shared<dev::MotionSimulator>();
  std::vector<double> samples, beeps;
  double lastZ = 0;
  float ratio = 0;
  std::unique_ptr<AccelerometerTool> tool;
};

TEST_F(AccelerometerToolTest, SamplesTwentyTimesASecond) {
  tool->initAccelerometer(motion);
  advance(0.5);
  ASSERT_GE(samples.size(), 2u);
  for (std::size_t i = 1; i < samples.size(); ++i) EXPECT_NEAR(samples[i] - samples[i - 1], 0.05, 1e-9);
  EXPECT_NEAR(samples.front(), 0.05, 1e-9);
  EXPECT_NEAR(lastZ, -1.0, 1e-9);  // flat, screen up
}

TEST_F(AccelerometerToolTest, BeepChainWaitsLongerTheFartherTheBubble) {
  ratio = 1.0f;
  tool->startBeepChain();
  advance(0.02);
  ratio = 0.0f;
  advance(3.0);
  // First after 0.01 s; the next 2.0 s later (r = 1 at the first); then every 0.5 s.
  ASSERT_GE(beeps.size(), 3u);
  EXPECT_NEAR(beeps[0], 0.01, 1e-9);
  EXPECT_NEAR(beeps[1], 2.01, 1e-6);
  EXPECT_NEAR(beeps[2], 2.51, 1e-6);
}

TEST_F(AccelerometerToolTest, ResumeNeverStartsASecondChain) {
  tool->initAccelerometer(motion);
  tool->startBeepChain();
  advance(0.2);
  // resume without a pause, twice, and a pause/resume pair.
  tool->resume(false);
  tool->resume(false);
  advance(1.0);
  tool->pause();
  tool->resume(false);
  tool->resume(false);
  const std::size_t afterPause = beeps.size();
  advance(2.0);
  ASSERT_GT(beeps.size(), afterPause + 2);
  for (std::size_t i = 1; i < beeps.size(); ++i) {
    if (i == afterPause) continue;  // the restart comes 0.01 s after resume, whenever the last one was
    EXPECT_GT(beeps[i] - beeps[i - 1], 0.49) << "two chains at " << beeps[i];
  }
}

TEST_F(AccelerometerToolTest, PauseStopsReadingsAndBeeps) {
  tool->initAccelerometer(motion);
  tool->startBeepChain();
  advance(0.3);
  tool->pause();
  const auto s = samples.size(), b = beeps.size();
  advance(3.0);
  EXPECT_EQ(samples.size(), s);
  EXPECT_EQ(beeps.size(), b);
  EXPECT_FALSE(tool->isAccelerometerActive());
  EXPECT_FALSE(tool->isBeepChainRunning());
}

TEST_F(AccelerometerToolTest, ResumeOfALockedToolKeepsTheReadingsStopped) {
  tool->initAccelerometer(motion);
  tool->stopAccelerometer();  // the lock
  tool->pause();
  tool->resume(true);
  const auto s = samples.size();
  advance(1.0);
  EXPECT_EQ(samples.size(), s);
  EXPECT_FALSE(tool->isAccelerometerActive());
  // The beep chain runs on (silent while locked: the tool decides).
  EXPECT_FALSE(beeps.empty());
  tool->resume(false);
  advance(0.2);
  EXPECT_GT(samples.size(), s);
}

TEST_F(AccelerometerToolTest, NoAccelerometerNoReadingsButTheChainRuns) {
  motion->setAccelerometerAvailable(false);
  tool->initAccelerometer(motion);
  tool->resume(false);
  advance(1.0);
  EXPECT_TRUE(samples.empty());
  EXPECT_FALSE(beeps.empty());
}

TEST_F(AccelerometerToolTest, AnUpdateWithoutDataPassesZeros) {
  motion->setDeliversData(false);
  tool->initAccelerometer(motion);
  lastZ = 5;
  advance(0.1);
  EXPECT_FALSE(samples.empty());
  EXPECT_EQ(lastZ, 0);
}

TEST_F(AccelerometerToolTest, DestroyingTheToolEndsItsTimers) {
  tool->initAccelerometer(motion);
  tool->startBeepChain();
  advance(0.2);
  tool.reset();
  const auto s = samples.size(), b = beeps.size();
  advance(5.0);
  EXPECT_EQ(samples.size(), s);
  EXPECT_EQ(beeps.size(), b);
}

}  // namespace
