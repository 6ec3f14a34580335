// The timer's model on a hand-driven clock: countdown and count-up to the end, a pause, a delegate
// away, reset and overdue readings, a restart from the end, sessions and damaged session files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "Core/TempDir.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/RunLoop.h"
#include "TimeTools/CTimeData.h"
#include "TimeTools/CTimer.h"
#include "TimeTools/CTimerDelegate.h"

namespace {

// Drives the timer model on a clock that moves only when a test advances it, so that ends, pauses
// and overdue times can be checked to the tick. The recorder is the timer's delegate: elapsed and
// remaining readings go into one list, and each end is stamped with the clock's time, which is why
// the clock pointer must be set before a timer can finish. Attaching a delegate matters to the
// model itself, since a running timer polls, reports and ends only while it has one. The later
// tests save timers to a session file and load them back, whole or damaged.
struct Recorder : CTimerDelegate {
  core::Clock* clock = nullptr;
  std::vector<double> readings;
  std::vector<double> doneAt;
  std::function<void(CTimer&)> onDone;
  void timerElapsedSeconds(CTimer&, double e) override { readings.push_back(e); }
  void timerRemainedSeconds(CTimer&, double r) override { readings.push_back(r); }
  void timerDone(CTimer& t) override {
    doneAt.push_back(clock->now());
    if (onDone) onDone(t);
  }
};

class TimerModelTest : public ::testing::Test {
 protected:
  // The loop is built from the clock, so the clock is declared first: members are constructed in
  // this order and destroyed in reverse.
  core::ManualClock clock{1000.0};
  core::RunLoop loop{clock};
  Recorder rec;
  TempDir dir;
  void SetUp() override { rec.clock = &clock; }
  std::string file() const { return dir.file("timer_4.0.1b11_4000.sav"); }
};

TEST_F(TimerModelTest, ANewTimerCountsDownFromNothingAndWakesNothing) {
  CTimer t;
  EXPECT_TRUE(t.isStopped());
  EXPECT_TRUE(t.isCountdownMode());
  EXPECT_EQ(t.timeInterval(), 0);
  t.setDelegate(&rec);
  EXPECT_FALSE(t.isPolling());
}

TEST_F(TimerModelTest, APauseMovesTheEndByItsLength) {
  CTimer t;
  t.setTimeInterval(10);
  t.setDelegate(&rec);
  t.start();
  clock.advance(4);
  t.pause();
  ASSERT_FALSE(rec.readings.empty());
  EXPECT_NEAR(rec.readings.back(), 6, 1e-9);  // at once, the frozen reading
  EXPECT_FALSE(t.isPolling());
  clock.advance(3);
  t.resume();
  // The start at 1000 plus 4 s run, 3 s paused and 6 s left puts the end at 1013. This step stops
  // at 1012.9, just short of it, and the 0.011 below leaves room for one 10 ms tick.
  clock.advance(5.9);
  EXPECT_TRUE(rec.doneAt.empty());
  clock.advance(0.2);
  ASSERT_EQ(rec.doneAt.size(), 1u);
  EXPECT_NEAR(rec.doneAt[0] - 1000.0, 13, 0.011);
  EXPECT_EQ(rec.readings.back(), 0);
  EXPECT_TRUE(t.isStopped());
  EXPECT_FALSE(t.isPolling());
}

TEST_F(TimerModelTest, CountingUpPassesTheDurationByAtMostOneTickThenEnds) {
  CTimer t;
  t.setCountdownMode(false);
  t.setTimeInterval(10);
  t.setDelegate(&rec);
  t.start();
  clock.advance(11);
  ASSERT_EQ(rec.doneAt.size(), 1u);
  // Counting up reports the time really elapsed at the last tick, which may lie slightly past 10,
  // whereas a countdown's last reading is exactly 0.
  EXPECT_GE(rec.readings.back(), 10);
  EXPECT_LE(rec.readings.back(), 10.011);
  for (std::size_t i = 1; i < rec.readings.size(); ++i) EXPECT_GE(rec.readings[i], rec.readings[i - 1]);
  EXPECT_TRUE(t.isStopped());
}

TEST_F(TimerModelTest, ATimerWithoutADelegateWaitsAndCompletesOnTheFirstTickBack) {
  CTimer t;
  t.setTimeInterval(10);
  t.setDelegate(&rec);
  t.start();
  clock.advance(5);
  t.setDelegate(nullptr);
  EXPECT_FALSE(t.isPolling());
  // The timer falls due at 1010 with nobody listening, and the clock goes on to 1025. Once the
  // delegate is back, one tick brings a single reading, 0 rather than -15, and the end.
  clock.advance(20);
  const std::size_t n = rec.readings.size();
  t.setDelegate(&rec);
  clock.advance(0.01);
  ASSERT_EQ(rec.readings.size(), n + 1);
  EXPECT_EQ(rec.readings.back(), 0);
  EXPECT_EQ(rec.doneAt.size(), 1u);
}

TEST_F(TimerModelTest, ResetLeavesNoDurationAndOverdueReadsNegative) {
  CTimer t;
  t.setTimeInterval(10);
  t.start();  // no delegate: nothing polls, nothing ends
  clock.advance(13);
  // Asked directly, the model doesn't stop at zero: 10 s less 13 s reads -3, and the state stays
  // running because only a poll with a delegate ends the timer.
  EXPECT_NEAR(t.remainedSeconds(), -3, 1e-9);
  EXPECT_TRUE(t.isRunning());
  t.reset();
  EXPECT_EQ(t.timeInterval(), 0);
  EXPECT_TRUE(t.isStopped());
  EXPECT_FALSE(t.startTime() || t.pauseTime());
}

TEST_F(TimerModelTest, ADelegateMayStartTheTimerAgainFromItsEnd) {
  CTimer t;
  t.setTimeInterval(2);
  rec.onDone = [](CTimer& timer) {
    // This works only because the timer is already stopped, with its duration kept, when timerDone
    // is called. Ends come near 2, 4 and 6 s; each restart may slip by one tick, so 6.05 s leaves
    // room for three.
    if (timer.isStopped()) timer.start();
  };
  t.setDelegate(&rec);
  t.start();
  clock.advance(6.05);
  ASSERT_EQ(rec.doneAt.size(), 3u);
  EXPECT_NEAR(rec.doneAt[1] - rec.doneAt[0], 2, 0.011);
  EXPECT_TRUE(t.isRunning());
  EXPECT_TRUE(t.isPolling());
}

TEST(TimeDataTest, HoursMinutesAndSecondsInSeconds) {
  // 3600 + 120 + 3 gives 3723. Negative parts are taken as they are, so -3600 + 30 gives -3570
  // below.
  EXPECT_EQ(CTimeData::getTimeIntervalWithHours(1, 2, 3), 3723);
  EXPECT_EQ(CTimeData::getTimeIntervalWithHours(0, 0, 0), 0);
  EXPECT_EQ(CTimeData::getTimeIntervalWithHours(-1, 0, 30), -3570);
  // 32-bit arithmetic wraps rather than overflowing.
  EXPECT_TRUE(std::isfinite(CTimeData::getTimeIntervalWithHours(INT32_MAX, INT32_MAX, INT32_MAX)));
}

TEST_F(TimerModelTest, ARunningSessionLoadedAMinuteLaterHasAMinuteLessToGo) {
  {
    CTimer t;
    t.setTimeInterval(300);
    t.setCountdownMode(false);
    t.start();
    clock.advance(10);
    ASSERT_TRUE(t.saveToFile(file()));
  }
  clock.advance(60);
  auto t = CTimer::loadFromFile(file());
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->isRunning());
  EXPECT_FALSE(t->isCountdownMode());
  EXPECT_EQ(t->timeInterval(), 300);
  // Time goes on while no timer object exists: 10 s before the save and 60 s after it leave 300 -
  // 70 = 230. That holds because the start time is stored, not a count of seconds left.
  EXPECT_NEAR(t->remainedSeconds(), 230, 1e-3);
  EXPECT_FALSE(t->isPolling());  // until it has a delegate
  // Resuming a timer that is already running must not disturb it: it still polls once the delegate
  // is set.
  t->resume();
  t->setDelegate(&rec);
  EXPECT_TRUE(t->isPolling());
}

TEST_F(TimerModelTest, APausedSessionKeepsItsPauseAndAResumedOneHasNone) {
  CTimer t;
  t.setTimeInterval(30);
  t.start();
  clock.advance(5);
  t.pause();
  ASSERT_TRUE(t.saveToFile(file()));
  auto paused = CTimer::loadFromFile(file());
  ASSERT_TRUE(paused && paused->isPaused());
  EXPECT_NEAR(paused->lastElapsedSeconds(), 5, 1e-3);
  t.resume();
  ASSERT_TRUE(t.saveToFile(file()));
  EXPECT_FALSE(t.pauseTime().has_value());
}

// Builds the archive of a running 60-second countdown and replaces one field, so that each case
// below differs from that record in a single place.
core::Value timerWith(const char* key, core::Value value) {
  core::Dictionary f;
  f.emplace("timeInterval", core::Value(60.0));
  f.emplace("startTime", core::Value(core::Date{800000000}));
  f.emplace("state", core::Value(0));
  f.emplace("pauseTime", core::Value());
  f.emplace("isCountdown", core::Value(true));
  f[key] = std::move(value);
  return core::KeyedArchiver::object("CTimer", std::move(f));
}

TEST_F(TimerModelTest, DamagedOrHostileSessionsAreKeptAsideAndGiveNone) {
  auto archived = [](const core::Value& root) {
    auto data = core::KeyedArchiver::archive(root);
    return data ? std::string(data->begin(), data->end()) : std::string();
  };
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"not an archive", "garbage"},
      {"state 7", archived(timerWith("state", core::Value(7)))},
      {"state as text", archived(timerWith("state", core::Value("0")))},
      {"an infinite duration", archived(timerWith("timeInterval", core::Value(INFINITY)))},
      {"a duration as text", archived(timerWith("timeInterval", core::Value("60")))},
      {"a mode as a number", archived(timerWith("isCountdown", core::Value(3)))},
      {"a start as text", archived(timerWith("startTime", core::Value("now")))},
      {"running without a start", archived(timerWith("startTime", core::Value()))},
      {"paused without a pause", archived(timerWith("state", core::Value(1)))},
      {"a stopwatch", archived(core::KeyedArchiver::object("CStopWatch", {{"state", core::Value(2)}}))},
  };
  for (const auto& c : cases) {
    TempDir::write(file(), c.bytes);
    // The copy set aside by the previous case has to go first, or its presence would satisfy the
    // check below for this case too.
    std::filesystem::remove(file() + ".bad");
    std::string error;
    EXPECT_EQ(CTimer::loadFromFile(file(), &error), nullptr) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_TRUE(std::filesystem::exists(file() + ".bad")) << c.what;
    EXPECT_FALSE(std::filesystem::exists(file())) << c.what;
  }
  // A file that was never there also gives no timer, but there is nothing to set aside, so no
  // ".bad" file may appear.
  EXPECT_EQ(CTimer::loadFromFile(dir.file("none.sav")), nullptr);
  EXPECT_FALSE(std::filesystem::exists(dir.file("none.sav.bad")));
}

TEST(TimerSessionPathTest, NamedAfterTheRowTag) {
  // The number at the end is the row's tag, 4000 for the first row, which gives each row a session
  // file of its own.
  EXPECT_NE(CTimer::sessionPath(4000).find("/timer_4.0.1b11_4000.sav"), std::string::npos);
}

}  // namespace
