// The sound-level engine: the level of one buffer, the poll's peak hold, maximum and average, the
// CSV log, the delegate rules and the microphone stand-ins.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsDefaults.h"
#include "App/SettingsKeys.h"
#include "Devices/DeviceTestSupport.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Devices/Microphone.h"
#include "Platform/Devices/MicrophonePermission.h"
#include "Platform/Devices/MicrophoneSignal.h"
#include "Platform/Devices/SignalMicrophone.h"
#include "SensorMeters/DecibelCore.h"
#include "SensorMeters/DecibelGraphHistory.h"
#include "SensorMeters/DecibelLevel.h"

namespace {

// The signal is taken by value, so filling works on a copy and two calls with the same signal both
// begin at the same position.
std::vector<std::int32_t> buffer(dev::MicrophoneSignal signal, int frames = dev::Microphone::kBufferFrames) {
  std::vector<std::int32_t> out(frames);
  signal.fill(out);
  return out;
}

TEST(DecibelLevel, KnownBuffers) {
  // A zero buffer leaves the envelope at 0: minus infinity, peak at its floor.
  auto zeros = DecibelLevel::measure(buffer(dev::MicrophoneSignal::silence()));
  EXPECT_TRUE(std::isinf(zeros.current) && zeros.current < 0);
  EXPECT_EQ(zeros.peak, -40.0);

  // With no samples the level is never computed, so current stays at its starting 0 instead of the
  // minus infinity of a silent buffer.
  auto none = DecibelLevel::measure({});
  EXPECT_EQ(none.current, 0.0);

  // Full-scale DC, 2^24 as a plain integer.
  std::vector<std::int32_t> dc(1024, 1 << 24);
  auto full = DecibelLevel::measure(dc);
  // The envelope gets to 2^24 · (1 - 0.999^1024), about 64% of the input. That is 140.63 dB, less
  // 40, plus the offset of 7, which makes 107.63.
  EXPECT_NEAR(full.current + DecibelLevel::kOffset, 107.63, 0.01);
  // Under a constant input the envelope only rises, so its last value is also its highest.
  EXPECT_DOUBLE_EQ(full.current, full.peak);

  // Sine of amplitude 2^23: the envelope approaches A·2/π with a time constant of 1000 samples.
  auto sine = DecibelLevel::measure(buffer(dev::MicrophoneSignal::sine(16384, 1000)));
  const double e = std::ldexp(1.0, 23) * (2.0 / std::numbers::pi) * (1.0 - std::pow(0.999, 1024));
  // The 33 is the 40 taken off by the level formula less the offset of 7. The envelope here is
  // about 3.42 million, or 130.7 dB, which leaves 97.7.
  EXPECT_NEAR(sine.current + DecibelLevel::kOffset, 20 * std::log10(e) - 33, 0.1);
  EXPECT_NEAR(sine.current + DecibelLevel::kOffset, 97.7, 0.1);
}

// Checks `measure` against a plain reference that takes the logarithm at every sample. As the
// logarithm rises with its argument, the envelope's maximum alone is enough to give the same peak.
TEST(DecibelLevel, PeakFromEnvelopeMaximumMatchesPerSample) {
  // A fixed seed, so a failing round comes up again on the next run.
  std::mt19937 rng(7);
  for (int round = 0; round < 50; ++round) {
    std::uniform_int_distribution<int> len(1, 1024);
    std::uniform_int_distribution<std::int32_t> sample(INT32_MIN, INT32_MAX);
    std::vector<std::int32_t> s(len(rng));
    // Odd rounds use the full 32-bit range. Even rounds shift the samples right by up to 22 bits,
    // which keeps the sign and brings in quiet buffers down to about ±512.
    for (auto& v : s) v = round % 2 ? sample(rng) : sample(rng) >> (round % 24);
    // The peak starts at the floor of -40, so an envelope that never exceeds 1 leaves it there.
    double e = 0, p = -40, l = 0;
    for (auto v : s) {
      // Converted to double before the absolute value is taken, since INT32_MIN has no positive
      // counterpart in 32 bits.
      e = 0.999 * e + 0.001 * std::fabs(double(v));
      l = 20 * std::log10(e) - 40;
      if (l > p) p = l;
    }
    auto r = DecibelLevel::measure(s);
    EXPECT_DOUBLE_EQ(r.peak, p);
    EXPECT_DOUBLE_EQ(r.current, l);
  }
}

TEST(Microphone, SamplesConvertedAndClamped) {
  // A 16-bit sample is scaled by 512, so half scale, 16384, becomes 2^23 and the negative end
  // becomes -2^24.
  EXPECT_EQ(dev::sampleFrom16(16384), 1 << 23);
  EXPECT_EQ(dev::sampleFrom16(-32768), -(1 << 24));
  // NaN has no integer value and converting it directly would be undefined, so it has to come out
  // as silence.
  EXPECT_EQ(dev::sampleFromFloat(NAN), 0);
  // A float file and a 16-bit file of the same sound give the same samples.
  EXPECT_EQ(dev::sampleFromFloat(0.5f), dev::sampleFrom16(16384));
  EXPECT_EQ(dev::sampleFromFloat(-1.0f), dev::sampleFrom16(-32768));
  // Full scale is only 2^24, so there is headroom above it; clamping starts at the limits of the
  // 32-bit type.
  EXPECT_EQ(dev::sampleFromFloat(1e9f), INT32_MAX);
  EXPECT_EQ(dev::sampleFromFloat(-1e9f), INT32_MIN);
}

TEST(Microphone, FileIsMixedLoopedAndChecked) {
  devtest::TempDir dir;
  std::string error;
  EXPECT_FALSE(dev::MicrophoneSignal::load(dir.path() / "missing.wav", error));
  EXPECT_FALSE(error.empty());
  ASSERT_TRUE(devtest::writeTone(dir.path() / "22k.wav", 0.1, 440, 0.5, 22050));
  EXPECT_FALSE(dev::MicrophoneSignal::load(dir.path() / "22k.wav", error));
  // A file at another rate is refused, and the message has to name the rate that is accepted.
  EXPECT_NE(error.find("44100"), std::string::npos);

  // 1000 frames of a file come round seamlessly in 1024-frame buffers.
  ASSERT_TRUE(devtest::writeTone(dir.path() / "tone.wav", 1000.0 / 44100, 441, 0.5));
  auto signal = dev::MicrophoneSignal::load(dir.path() / "tone.wav", error);
  ASSERT_TRUE(signal) << error;
  EXPECT_EQ(signal->loopLength(), 1000u);
  auto a = buffer(*signal, 1000);
  auto b = buffer(*signal, 2048);
  // Frame 1000 must equal frame 0 again and frame 2047 must equal frame 47: the loop wraps twice
  // within this one buffer, with no gap or repeated frame.
  for (int i = 0; i < 2048; ++i) ASSERT_EQ(b[i], a[(i + 1000) % 1000]) << i;
}

// Keeps what the engine reports. Each update is stored as current, average, peak, maximum, and the
// tests below pick them out by the indexes 0 to 3.
struct Recorder : DecibelDelegate {
  std::vector<std::array<float, 4>> updates;
  int granted = 0, denied = 0;
  void updateWithCurrentValue(float c, float a, float p, float m) override { updates.push_back({c, a, p, m}); }
  void onMicrophoneInitSuccessful() override { ++granted; }
  void onMicrophoneAccessDenied() override { ++denied; }
};

class DecibelEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    gGlobalInfo = makeDefaultGlobalInfo();
    dev::MicrophonePermission::reset();
    dev::Microphone::setFactory(nullptr);
  }
  // The engine goes first, while the loop, the settings and the microphone hooks it may be using
  // are still in place. All of these are shared by the whole process, so anything left set would
  // leak into the next test.
  void TearDown() override {
    DecibelCore::destroyInstance();
    dev::Microphone::setFactory(nullptr);
    dev::MicrophonePermission::reset();
    resetGlobalInfo();
  }
  // Waits for the permission answer to come across from its thread.
  void settle(const Recorder& r) {
    // Gives up after 500 rounds of 2 ms without failing, so an answer that never comes shows up in
    // the caller's own checks. The sleep is real time because the answering thread does not follow
    // the manual clock.
    for (int i = 0; i < 500 && r.granted + r.denied == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      loop.loop.runUntilIdle();
    }
  }
  // Moves the manual clock forward and fires the timers due on the way, so a simulated second
  // costs no real waiting.
  void run(double seconds) { loop.loop.advanceTo(loop.clock.now() + seconds); }
  // Hands the engine a constant buffer directly, with no microphone involved. The default of 2^20
  // gives a level of about 83.6 with no calibration.
  void loud(DecibelCore& core, std::int32_t level = 1 << 20) {
    std::vector<std::int32_t> dc(1024, level);
    core.processBuffer(dc);
  }
  devtest::ManualLoop loop;
};

TEST_F(DecibelEngine, PeakHoldsForPollsFollowingTheInterval) {
  // The counts fit 2 / interval with the fraction dropped, plus one: 20 + 1, 4 + 1 and 13 + 1. The
  // hold thus lasts about the same time whatever the polling rate.
  for (auto [interval, polls] : {std::pair{0.1f, 21}, {0.5f, 5}, {0.15f, 14}}) {
    gGlobalInfo.set(kSettingDecibelSensitivity, core::Value::real32(interval));
    DecibelCore core;
    loud(core);
    const double peak = core.peakValue();
    for (int i = 0; i < polls; ++i) {
      EXPECT_EQ(core.peakValue(), peak) << interval << " poll " << i;
      core.pollingDecibel();
    }
    // No buffer arrives between the polls, so once the hold runs out the peak falls to 0 and not
    // to the last level heard.
    EXPECT_EQ(core.peakValue(), 0.0) << interval;
  }
}

TEST_F(DecibelEngine, HostileSettingsAreHeld) {
  // Missing, zero and NaN settings fall back to 0.1, while other values are held between 0.1 and
  // 0.5: 9 becomes 0.5, 0.01 becomes 0.1 and 0.25 passes unchanged.
  for (auto [stored, interval] : {std::pair{core::Value(), 0.1}, {core::Value::real32(0), 0.1},
                                  {core::Value(double(NAN)), 0.1}, {core::Value::real32(9), 0.5},
                                  {core::Value::real32(0.01f), 0.1}, {core::Value::real32(0.25f), 0.25}}) {
    gGlobalInfo.set(kSettingDecibelSensitivity, stored);
    EXPECT_NEAR(DecibelCore::sensitivity(), interval, 1e-6);
  }
  // NaN counts as no calibration, and the rest is limited to 10 either way.
  for (auto [stored, cal] : {std::pair{core::Value(double(NAN)), 0.0}, {core::Value::real32(50), 10.0},
                             {core::Value::real32(-50), -10.0}, {core::Value::real32(2.5f), 2.5}}) {
    gGlobalInfo.set(kSettingDecibelCalibration, stored);
    EXPECT_EQ(DecibelCore::calibrationSetting(), cal);
  }
}

TEST_F(DecibelEngine, ZerosAndEmptyBuffers) {
  gGlobalInfo.set(kSettingDecibelCalibration, core::Value::real32(2));
  DecibelCore core;
  core.setRecordDataEnabled(true);
  auto r = std::make_shared<Recorder>();
  core.addDelegate(r);
  core.startDecibel();
  core.processBuffer(std::vector<std::int32_t>(1024, 0));
  // The candidate (-33 plus calibration) only ever raises the peak.
  EXPECT_EQ(core.peakValue(), 0.0);
  core.pollingDecibel();
  // The current level is minus infinity after a zero buffer, so the poll must neither report it
  // nor log it; one such value would spoil the running average for good.
  EXPECT_TRUE(r->updates.empty());
  // Not even the header is written until there is a first value to log.
  EXPECT_TRUE(core.decibelData()->empty());
  core.processBuffer({});
  // An empty buffer measures as 0, to which the offset of 7 and the calibration of 2 are added.
  EXPECT_EQ(core.currentValue(), 9.0);
}

TEST_F(DecibelEngine, AverageKeepsFractionsAndMaxFollowsPeak) {
  DecibelCore core;
  auto r = std::make_shared<Recorder>();
  core.addDelegate(r);
  core.startDecibel();
  // Levels 40.9 and 41.9 before the offset of 7: amplitudes worked back through the envelope.
  for (double level : {40.9, 41.9}) {
    // The level formula run backwards: take off the offset, add the 40 and undo the logarithm. For
    // 40.9 the envelope has to be 10^3.695, about 4955.
    const double e = std::pow(10.0, (level - 7 + 40) / 20);
    // One buffer brings the envelope to only about 64% of a constant input, so the input must be
    // larger by that factor, about 7729 for the first level.
    const double dc = e / (1 - std::pow(0.999, 1024));
    loud(core, std::int32_t(std::lround(dc)));
    core.pollingDecibel();
  }
  ASSERT_EQ(r->updates.size(), 2u);
  EXPECT_NEAR(r->updates[0][0], 40.9, 0.01);
  // The mean of 40.9 and 41.9. Dropping the fractions before adding would give 40.5.
  EXPECT_NEAR(r->updates[1][1], 41.4, 0.01);
  EXPECT_NEAR(r->updates[1][3], 41.9, 0.01);
  core.resetMaxValue();
  EXPECT_EQ(core.maxValue(), 0.0);
}

TEST_F(DecibelEngine, LogHeaderCapAndLineFormat) {
  loop.clock.setWallTime([] {
    std::tm tm{};
    tm.tm_year = 2027 - 1900, tm.tm_mon = 2, tm.tm_mday = 4, tm.tm_hour = 9, tm.tm_min = 5, tm.tm_sec = 7;
    // Lets `mktime` work out daylight saving itself, so the log shows 09:05 in whatever time zone
    // the test runs.
    tm.tm_isdst = -1;
    return double(std::mktime(&tm)) + 0.25;
  }());
  DecibelCore core;
  core.setRecordDataEnabled(true);
  loud(core);
  core.pollingDecibel();
  const auto& log = *core.decibelData();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "Date,Time,Average,Peak\n");
  // Month, day, hour and minute are padded to two digits but the seconds are not, so 7.25 s is
  // written as "7.250". A reader of the log has to accept both widths.
  EXPECT_EQ(log[1].substr(0, 22), "2027:03:04,09:05:7.250");
  EXPECT_EQ(log[1].back(), '\n');

  // Enough calls to run into the cap. The size must stop exactly there, and the header must still
  // be the first entry.
  for (int i = 0; i < 20005; ++i) core.recordValue();
  EXPECT_EQ(core.decibelData()->size(), DecibelCore::kMaxLogEntries);
  EXPECT_EQ(core.decibelData()->front(), DecibelCore::kLogHeader);

  // The graph's counter is a global outside the engine, set to a non-zero value here so that its
  // clearing can be seen.
  gDecibelGraphCount = 5;
  core.resetSessionData();
  EXPECT_EQ(gDecibelGraphCount, 0);
  EXPECT_TRUE(core.decibelData()->empty());
  loud(core);
  core.pollingDecibel();
  EXPECT_EQ(core.decibelData()->front(), DecibelCore::kLogHeader);
  core.setRecordDataEnabled(false);
  // With recording off there is no log at all, which differs from the empty log after a reset;
  // callers must check for null before reading it.
  EXPECT_EQ(core.decibelData(), nullptr);
}

TEST_F(DecibelEngine, DelegateRules) {
  DecibelCore core;
  auto a = std::make_shared<Recorder>();
  auto b = std::make_shared<Recorder>();
  core.addDelegate(a);
  core.addDelegate(a);
  // Neither a second add of the same delegate nor a null one counts, so nobody is told twice.
  core.addDelegate(nullptr);
  EXPECT_EQ(core.delegateCount(), 1u);
  core.addDelegate(b);
  EXPECT_EQ(core.delegateCount(), 2u);
  // Setting a null delegate empties the whole list, not just one entry.
  core.setDelegate(nullptr);
  EXPECT_EQ(core.delegateCount(), 0u);
  // Held weakly: a screen that has gone is skipped.
  {
    auto gone = std::make_shared<Recorder>();
    core.addDelegate(gone);
  }
  core.addDelegate(a);
  core.startDecibel();
  loud(core);
  core.pollingDecibel();
  EXPECT_EQ(a->updates.size(), 1u);
  // A delegate that answers nothing is skipped.
  core.addDelegate(std::make_shared<DecibelDelegate>());
  core.pollingDecibel();
}

TEST_F(DecibelEngine, PermissionAnswersEveryDelegate) {
  for (bool granted : {true, false}) {
    dev::MicrophonePermission::setFixedAnswer(granted);
    auto* core = DecibelCore::sharedInstance();
    auto a = std::make_shared<Recorder>();
    auto b = std::make_shared<Recorder>();
    core->addDelegate(b);
    // One delegate is added beforehand and the other comes with the request itself; the answer
    // must reach both.
    core->initWithDelegate(a);
    settle(*a);
    EXPECT_EQ(a->granted, int(granted));
    EXPECT_EQ(b->denied, int(!granted));
    EXPECT_EQ(core->hasMicrophone(), granted);
    // Refused: start still sets the flag and the timer, but nothing is heard.
    core->startDecibel();
    EXPECT_TRUE(core->isRunning());
    run(1.0);
    // Only the refused pass is bound by this check, since `granted` makes it true by itself.
    EXPECT_TRUE(a->updates.empty() || granted);
    // The instance is shared, so without this the second pass would reuse an engine that already
    // has its answer.
    DecibelCore::destroyInstance();
  }
}

TEST_F(DecibelEngine, StandInMicrophoneRunsOnTheClockAndStopsWithTheEngine) {
  // Installed before the engine is started up, so that the engine gets this microphone when
  // permission is granted.
  dev::Microphone::setFactory([] {
    return std::make_unique<dev::SignalMicrophone>(dev::MicrophoneSignal::sine(16384, 1000));
  });
  dev::MicrophonePermission::setFixedAnswer(true);
  auto* core = DecibelCore::sharedInstance();
  EXPECT_EQ(DecibelCore::sharedInstance(), core);
  auto r = std::make_shared<Recorder>();
  core->initWithDelegate(r);
  settle(*r);
  core->setRecordDataEnabled(true);
  core->startDecibel();
  run(1.0);
  ASSERT_GE(r->updates.size(), 9u);
  // The same sine as in the buffer test above, so the whole path from microphone to delegate must
  // arrive at the same 97.7.
  EXPECT_NEAR(r->updates.back()[0], 97.7, 0.1);
  EXPECT_NEAR(r->updates.back()[2], 97.7, 0.1);
  // Destroying a running engine pauses it: no timer or buffer is left behind.
  const auto timers = core::RunLoop::main()->activeTimerCount();
  EXPECT_GE(timers, 2u);
  DecibelCore::destroyInstance();
  EXPECT_FALSE(DecibelCore::hasInstance());
  // Exactly two timers must go with the engine: the poll's and the one that delivers the
  // microphone's buffers.
  EXPECT_EQ(core::RunLoop::main()->activeTimerCount(), timers - 2);
  // Another simulated second would fire anything still scheduled for the destroyed engine. The
  // second destroy then runs with no instance, which must be harmless.
  run(1.0);
  DecibelCore::destroyInstance();
}

TEST_F(DecibelEngine, CalibrationChangeReachesTheNextBuffer) {
  DecibelCore core;
  loud(core);
  const double before = core.currentValue();
  gGlobalInfo.set(kSettingDecibelCalibration, core::Value::real32(3));
  core::NotificationCenter::defaultCenter().post(kNotifyDecibelCalibrationChanged);
  // The same buffer as before, so the calibration of 3 is the only thing that can move the level.
  loud(core);
  EXPECT_NEAR(core.currentValue(), before + 3, 1e-9);
}

}  // namespace
