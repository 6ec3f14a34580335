// The stopwatch's model on a hand-driven clock: laps across a pause, what is ignored in which
// state, the 100-hour restart, lap statistics, clock text, sessions and damaged session files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "Core/TempDir.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/KeyedUnarchiver.h"
#include "Platform/Core/RunLoop.h"
#include "TimeTools/CStopWatch.h"
#include "TimeTools/CStopWatchDelegate.h"

namespace {

// Keeps the totals in the order they are handed over, so a test can look at the last one and count
// them.
struct Recorder : CStopWatchDelegate {
  std::vector<double> totals;
  void stopWatch(CStopWatch&, double elapsed) override { totals.push_back(elapsed); }
};

// Time passes here when a test moves the clock, so the expected values do not depend on how fast
// the test runs.
class StopWatchModelTest : public ::testing::Test {
 protected:
  core::ManualClock clock{1000.0};
  core::RunLoop loop{clock};
  TempDir dir;

  void advance(double s) { clock.advance(s); }
  std::string file() const { return dir.file("stopwatch_4.0.1b11.sav"); }
};

TEST_F(StopWatchModelTest, ANewStopwatchIsStoppedAndEmpty) {
  CStopWatch w;
  EXPECT_TRUE(w.isStopped());
  EXPECT_EQ(w.lastElapsedSeconds(), 0);
  EXPECT_EQ(w.getLapCount(), 0u);
  // Starts at -1 to show that the call writes 0 even when it has no index to return.
  double value = -1;
  EXPECT_FALSE(w.lapMinIndexWithValue(&value).has_value());
  EXPECT_EQ(value, 0);
  EXPECT_EQ(w.lapAverage(), 0);
  EXPECT_FALSE(w.isPolling());  // a stopped stopwatch wakes nothing
}

// The watch runs 4 seconds, then 6, rests for 5 and runs 2 more. The second lap is therefore 6 + 2
// = 8 and the total 12, with the pause in neither.
TEST_F(StopWatchModelTest, APauseCountsInNoLapAndNoTotal) {
  CStopWatch w;
  w.start();
  advance(4);
  w.lap();
  advance(6);
  w.pause();
  advance(5);
  w.resume();
  advance(2);
  w.lap();
  ASSERT_EQ(w.getLapCount(), 2u);
  EXPECT_NEAR(w.getLapAtIndex(0), 4, 1e-6);
  EXPECT_NEAR(w.getLapAtIndex(1), 8, 1e-6);
  EXPECT_NEAR(w.elapsedSeconds(), 12, 1e-6);
  // The pause instant outlives the resume, and is what the mail's "Stop:" shows.
  ASSERT_TRUE(w.pauseTime().has_value());
}

// One split out of the calls below counts, the one taken a second after the start. The others
// arrive while stopped or paused and are ignored without an error.
TEST_F(StopWatchModelTest, LapsAndSplitsAreRecordedOnlyWhileRunning) {
  CStopWatch w;
  w.lap();
  w.split();  // stopped
  w.start();
  advance(1);
  w.split();
  w.pause();
  w.lap();
  w.split();  // paused
  EXPECT_EQ(w.getLapCount(), 0u);
  ASSERT_EQ(w.getSplitCount(), 1u);
  EXPECT_NEAR(w.getSplitAtIndex(0), 1, 1e-6);
  w.reset();
  EXPECT_TRUE(w.isStopped());
  EXPECT_EQ(w.getSplitCount(), 0u);
  EXPECT_FALSE(w.startTime() || w.pauseTime() || w.lastLap());
}

TEST_F(StopWatchModelTest, PollsWhileRunningAndHandsTheFrozenTotalOnPause) {
  CStopWatch w;
  Recorder r;
  w.setDelegate(&r);
  w.start();
  EXPECT_TRUE(w.isPolling());
  advance(0.1);
  // At least nine reports in a tenth of a second mean a poll about every hundredth. The last one
  // may lag by one poll, hence the tolerance of 0.011.
  EXPECT_GE(r.totals.size(), 9u);
  EXPECT_NEAR(r.totals.back(), 0.1, 0.011);
  w.pause();
  EXPECT_FALSE(w.isPolling());
  // The pause itself reports the exact total, so the tolerance is much tighter than for a poll.
  EXPECT_NEAR(r.totals.back(), 0.1, 1e-6);
  const std::size_t n = r.totals.size();
  advance(1);
  EXPECT_EQ(r.totals.size(), n);
}

TEST_F(StopWatchModelTest, StartsAgainFromZeroAtOneHundredHoursKeepingTheLists) {
  CStopWatch w;
  Recorder r;
  w.setDelegate(&r);
  w.start();
  advance(10);
  w.lap();
  w.split();
  // Moves the wall clock alone: 10 seconds are counted already, and 359990 more make 360000. The
  // poll is then called by hand.
  clock.setWallTime(clock.wallTime() + 100 * 3600.0 - 10);  // the total is now exactly 100 hours
  w.pollMethod();
  EXPECT_EQ(r.totals.back(), 0);
  // The restart clears the running times, total and current lap alike, but recorded laps and
  // splits stay.
  EXPECT_EQ(w.getLapCount(), 1u);
  EXPECT_EQ(w.getSplitCount(), 1u);
  EXPECT_NEAR(w.elapsedSeconds(), 0, 1e-6);
  EXPECT_NEAR(w.getLapSeconds(), 0, 1e-6);
}

// Times come from the wall clock, which can be set back. Five seconds run less sixty would give
// -55, and such a result is held at 0 for totals, laps and splits.
TEST_F(StopWatchModelTest, AClockSetBackReadsZeroNeverANegativeTime) {
  CStopWatch w;
  w.start();
  advance(5);
  clock.setWallTime(clock.wallTime() - 60);
  EXPECT_EQ(w.elapsedSeconds(), 0);
  EXPECT_EQ(w.getLapSeconds(), 0);
  w.lap();
  w.split();
  EXPECT_EQ(w.getLapAtIndex(0), 0);
  EXPECT_EQ(w.getSplitAtIndex(0), 0);
  w.pause();
  EXPECT_EQ(w.lastElapsedSeconds(), 0);
  // Set back during a pause: the resume moves the start nowhere.
  const double start = *w.startTime();
  clock.setWallTime(clock.wallTime() - 60);
  w.resume();
  // A resume moves the start forward by the length of the pause. Here that length would be
  // negative, and the start must not move back.
  EXPECT_EQ(*w.startTime(), start);
}

TEST_F(StopWatchModelTest, LapStatisticsUseTwoDecimalsAndReportEveryTie) {
  CStopWatch w;
  w.start();
  // To two decimals 1.234 becomes 1.23 and ties with the second lap, so both indexes are reported.
  // The average is 1.32 as well, since the raw mean of about 1.3213 would miss the tolerance.
  for (double lap : {1.234, 1.23, 1.50}) {
    advance(lap);
    w.lap();
  }
  double fastest = 0, slowest = 0;
  auto fast = w.lapMinIndexWithValue(&fastest);
  auto slow = w.lapMaxIndexWithValue(&slowest);
  ASSERT_TRUE(fast && slow);
  EXPECT_DOUBLE_EQ(fastest, 1.23);
  EXPECT_EQ(*fast, (std::vector<std::int32_t>{0, 1}));
  EXPECT_DOUBLE_EQ(slowest, 1.5);
  EXPECT_EQ(*slow, (std::vector<std::int32_t>{2}));
  EXPECT_NEAR(w.lapAverage(), 1.32, 1e-9);
}

// Rounding comes before the split into fields, so 59.996 carries over into a full minute. Negative
// and NaN input reads as zero, and 360000 seconds give a three-digit hour instead of wrapping.
TEST(StopWatchTextTest, ClockTextTakesTheNearestHundredth) {
  struct Case {
    double seconds;
    const char* sep;
    const char* text;
  } cases[] = {
      {3725.5, ":", "01:02:05.50"},
      {59.996, ":", "00:01:00.00"},
      {0, ":", "00:00:00.00"},
      {3.27, " : ", "00 : 00 : 03.27"},
      {0.005, ":", "00:00:00.01"},  // halves away from zero
      {-3, ":", "00:00:00.00"},
      {NAN, ":", "00:00:00.00"},
      {360000, ":", "100:00:00.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(CStopWatch::doubleToString(c.seconds, c.sep), c.text) << c.seconds;
  // Despite its name the function rounds to the nearest value: 1.236 gives 1.24.
  EXPECT_DOUBLE_EQ(CStopWatch::truncateDouble(1.234, 2), 1.23);
  EXPECT_DOUBLE_EQ(CStopWatch::truncateDouble(1.236, 2), 1.24);
}

// ---- sessions ----

TEST_F(StopWatchModelTest, ARunningSessionLoadedAnHourLaterHasCountedTheHour) {
  {
    // This stopwatch is gone before the load, so what is checked below can come from the file
    // alone.
    CStopWatch w;
    w.start();
    advance(10);
    w.lap();
    ASSERT_TRUE(w.saveToFile(file()));
  }
  advance(3600);
  auto w = CStopWatch::loadFromFile(file());
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isRunning());
  EXPECT_TRUE(w->isPolling());
  // The 10 seconds before the save and the 3600 after it: a running session goes on counting while
  // the program is closed.
  EXPECT_NEAR(w->elapsedSeconds(), 3610, 1e-3);
  ASSERT_EQ(w->getLapCount(), 1u);
  EXPECT_NEAR(w->getLapAtIndex(0), 10, 1e-3);
  w->resume();  // as the screen does: no pause instant, so nothing moves
  EXPECT_NEAR(w->elapsedSeconds(), 3610, 1e-3);
}

TEST_F(StopWatchModelTest, APausedSessionKeepsItsFrozenTotalAcrossADay) {
  {
    CStopWatch w;
    w.start();
    advance(7);
    w.pause();
    ASSERT_TRUE(w.saveToFile(file()));
  }
  // A whole day passes while paused, and none of it may show up in the total.
  advance(86400);
  auto w = CStopWatch::loadFromFile(file());
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isPaused());
  EXPECT_FALSE(w->isPolling());
  EXPECT_NEAR(w->lastElapsedSeconds(), 7, 1e-3);
  // No lap was taken, so the lap in progress is as long as the total.
  EXPECT_NEAR(w->getLastLapSeconds(), 7, 1e-3);
  w->resume();
  advance(1);
  // The resume leaves out the day spent in the file: 7 seconds from before and 1 after make 8.
  EXPECT_NEAR(w->elapsedSeconds(), 8, 1e-3);
}

TEST_F(StopWatchModelTest, ASaveAfterPauseAndResumeHoldsNoPauseInstant) {
  CStopWatch w;
  w.start();
  advance(1);
  w.pause();
  advance(1);
  w.resume();
  ASSERT_TRUE(w.saveToFile(file()));
  // A resume alone keeps the pause instant, but the save drops it, from the stopwatch too. A
  // resume after loading then has no pause to add to the start.
  EXPECT_FALSE(w.pauseTime().has_value());
  auto root = core::KeyedUnarchiver::unarchiveFile(file());
  ASSERT_TRUE(root);
  EXPECT_TRUE((*root)["pauseTime"].isNull());
  EXPECT_TRUE((*root)["startTime"].isDate());
  // State 0 is running; the other cases use 1 for paused and 2 for stopped.
  EXPECT_EQ((*root)["state"], core::Value(0));
  EXPECT_EQ((*root)[core::KeyedArchiver::kClassNameKey].stringValue(), "CStopWatch");
}

// A missing file is not damage, so no ".bad" file may appear.
TEST_F(StopWatchModelTest, NoFileGivesNoneAndLeavesNothingAside) {
  EXPECT_EQ(CStopWatch::loadFromFile(file()), nullptr);
  EXPECT_FALSE(std::filesystem::exists(file() + ".bad"));
}

// A root that is a stopwatch in every key but one.
core::Value stopwatchWith(const char* key, core::Value value) {
  core::Dictionary f;
  f.emplace("startTime", core::Value(core::Date{800000000}));
  f.emplace("state", core::Value(0));
  f.emplace("pauseTime", core::Value());
  f.emplace("splitData", core::Value(core::Array{core::Value(1.5)}));
  f.emplace("lapData", core::Value(core::Array{}));
  f.emplace("lastLap", core::Value(core::Date{800000000}));
  // Overwrites one field of an otherwise valid session, so a refusal can be traced to that field.
  f[key] = std::move(value);
  return core::KeyedArchiver::object("CStopWatch", std::move(f));
}

// A session must have the right class name, a state from 0 to 2, fields of the right types and the
// instants its state needs: a start when running, a pause instant when paused.
TEST_F(StopWatchModelTest, DamagedOrInconsistentSessionsAreKeptAsideAndGiveNone) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  auto archived = [](const core::Value& root) {
    auto data = core::KeyedArchiver::archive(root);
    return data ? std::string(data->begin(), data->end()) : std::string();
  };
  // The fields are valid here and the class name alone is wrong, so the name has to be checked
  // too.
  core::Value otherClass = stopwatchWith("state", core::Value(0));
  otherClass.set(core::KeyedArchiver::kClassNameKey, core::Value("CTimer"));
  const Case cases[] = {
      {"not a property list", "this is not an archive"},
      {"truncated", archived(stopwatchWith("state", core::Value(0))).substr(0, 40)},
      {"state 3", archived(stopwatchWith("state", core::Value(3)))},
      {"state -1", archived(stopwatchWith("state", core::Value(-1)))},
      {"state as text", archived(stopwatchWith("state", core::Value("0")))},
      {"start as a number", archived(stopwatchWith("startTime", core::Value(12.0)))},
      {"laps as a dictionary", archived(stopwatchWith("lapData", core::Value::emptyDictionary()))},
      {"a lap as text", archived(stopwatchWith("lapData", core::Value(core::Array{core::Value("1")})))},
      {"running without a start", archived(stopwatchWith("startTime", core::Value()))},
      {"paused without a pause instant", archived(stopwatchWith("state", core::Value(1)))},
      {"another class", archived(otherClass)},
      {"a plain array", archived(core::Value(core::Array{core::Value(1)}))},
  };
  for (const Case& c : cases) {
    // Written anew for each case, because a refused load moves the file away.
    TempDir::write(file(), c.bytes);
    std::filesystem::remove(file() + ".bad");
    std::string error;
    EXPECT_EQ(CStopWatch::loadFromFile(file(), &error), nullptr) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    // The file is moved, not copied, so the next load finds none and does not fail on the same
    // bytes again.
    EXPECT_FALSE(std::filesystem::exists(file())) << c.what;
    EXPECT_TRUE(std::filesystem::exists(file() + ".bad")) << c.what;
  }
}

TEST_F(StopWatchModelTest, AStoppedSessionWithoutInstantsLoads) {
  TempDir::write(file(), [] {
    // State 2 is stopped, where a missing start is allowed, although the same gap is refused for a
    // running session.
    core::Value root = stopwatchWith("state", core::Value(2));
    root.set("startTime", core::Value());
    root.set("lastLap", core::Value());
    auto data = core::KeyedArchiver::archive(root);
    return std::string(data->begin(), data->end());
  }());
  auto w = CStopWatch::loadFromFile(file());
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isStopped());
  // The split of 1.5 comes from the base session and must survive even though the watch is
  // stopped.
  EXPECT_EQ(w->getSplitCount(), 1u);
}

}  // namespace
