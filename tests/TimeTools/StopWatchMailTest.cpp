// The stopwatch's mail text on a hand-driven clock in UTC: the whole lap-mode body with tied
// laps, and the bodies of a stopwatch that never ran.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <ctime>
#include <string>

#include "Platform/Core/Clock.h"
#include "Platform/Core/RunLoop.h"
#include "TimeTools/CStopWatch.h"
#include "TimeTools/StopWatchMail.h"

namespace {

// The mail prints instants as local time, so the zone is fixed to UTC for each test and the old
// one restored afterwards.
class StopWatchMailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    // Copies the value, as the pointer from getenv may not survive the setenv below. An unset
    // variable is kept apart from an empty one, so that TearDown can unset it again.
    mOldTz = tz ? std::optional<std::string>(tz) : std::nullopt;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override {
    if (mOldTz) {
      setenv("TZ", mOldTz->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    // The C library takes up the changed variable here; without this call it could go on using
    // UTC.
    tzset();
  }
  // 2027-01-01 09:30:00.25 UTC
  core::ManualClock clock{1000.0, 1798795800.25};
  // Built from the clock, so it must stay declared below it.
  core::RunLoop loop{clock};
  std::optional<std::string> mOldTz;
};

TEST_F(StopWatchMailTest, LapModeListsNewestFirstWithStatisticsAndTies) {
  CStopWatch w;
  w.start();
  // The laps add up to 8.27 seconds, which moves the stop from 00.25 to 08.52. The average is 8.27
  // / 3, rounded to 2.76, and the span is 3.27 - 2.50 = 0.77.
  for (double lap : {3.27, 2.50, 2.50}) {
    clock.advance(lap);
    w.lap();
  }
  w.pause();
  const StopWatchMail mail = StopWatchMail::formatMail(w, false);
  EXPECT_EQ(mail.subject, "Stopwatch - Lap data");
  EXPECT_EQ(mail.body,
            "Start: 2027-01-01 09:30:00.25\n"
            "Lap 03  -  00:00:02.50\n"
            "Lap 02  -  00:00:02.50\n"
            "Lap 01  -  00:00:03.27\n"
            "Stop: 2027-01-01 09:30:08.52\n"
            "\n"
            "Average Lap Time: 00:00:02.76\n"
            "Fastest Lap Time: 00:00:02.50 (Lap 02, 03)\n"
            "Slowest Lap Time: 00:00:03.27 (Lap 01)\n"
            "Span Time: 00:00:00.77\n");
  // The same stopwatch in split mode has no splits and no statistics.
  EXPECT_EQ(StopWatchMail::formatMail(w, true).body,
            "Start: 2027-01-01 09:30:00.25\nStop: 2027-01-01 09:30:08.52\n\n");
}

// A missing instant leaves its label with nothing after it. The split body ends in a blank line,
// while the lap body without laps does not.
TEST_F(StopWatchMailTest, AStopwatchThatNeverRanMailsEmptyTimes) {
  CStopWatch w;
  const StopWatchMail split = StopWatchMail::formatMail(w, true);
  EXPECT_EQ(split.subject, "Stopwatch - Split data");
  EXPECT_EQ(split.body, "Start: \nStop: \n\n");
  EXPECT_EQ(StopWatchMail::formatMail(w, false).body, "Start: \nStop: \n");
}

TEST_F(StopWatchMailTest, DatesTruncateHundredthsAndRefuseNonsense) {
  // Dates cut the hundredths off, so 0.999 stays at .99 and does not move into the next second.
  EXPECT_EQ(StopWatchMail::dateText(0.999), "1970-01-01 00:00:00.99");
  EXPECT_EQ(StopWatchMail::dateText(std::nullopt), "");
  EXPECT_EQ(StopWatchMail::dateText(NAN), "");
  EXPECT_EQ(StopWatchMail::dateText(1e300), "");
}

}  // namespace
