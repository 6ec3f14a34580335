// A timer's row on the real screen: the duration dragged on the digits, swipes, the preset list
// opened by a tap, start/pause, the end with its alarm and balloon, repeat, and the saves that
// hand a running timer to the notifications.
#include <gmock/gmock.h>

#include "App/SettingsKeys.h"
#include "TimeTools/LocalNotificationManager.h"
#include "TimeTools/TimerDurationListView.h"
#include "TimersTestSupport.h"

namespace {

using ::testing::ElementsAre;

class TimerCellTest : public timetest::TimersScreenTest {
 protected:
  void SetUp() override { openTimers(); }
  // Sets row i to `seconds` through the preset answer the list gives.
  void setDuration(int i, double seconds) {
    cell(i).timer().reset();
    cell(i).timer().setTimeInterval(seconds);
    cell(i).updateLED();
  }
};

TEST_F(TimerCellTest, DraggingAUnitWrapsItAloneAndOnlyWholeStepsCount) {
  struct Case {
    const char* start;
    double seconds;
    int unit;
    float dy;  // negative: the finger goes up
    const char* shows;
  };
  const Case cases[] = {
      {"55 s, seconds up 100", 55, 2, -100, "00:00:05.00"},
      {"30 min, minutes down 310", 1800, 1, 310, "00:59:00.00"},
      {"1 min, seconds down 9 (no step)", 60, 2, 9, "00:01:00.00"},
      {"1 h 2 min 3 s, minutes up 40", 3723, 1, -40, "01:06:03.00"},
      {"a day and a half, hours down 30", 129600, 0, 300, "06:00:00.00"},
      {"a huge duration from a file, seconds up 1", 1e12, 2, -10, "99:59:00.00"},
  };
  for (const Case& c : cases) {
    setDuration(0, c.seconds);
    dragInRow(0, unitPoint(0, c.unit), 0, c.dy);
    EXPECT_EQ(led(0), c.shows) << c.start;
    EXPECT_TRUE(cell(0).timer().isStopped()) << c.start;
    EXPECT_FALSE(cell(0).durationListView()) << c.start;
  }
  // 99 hours up one step is nothing, and a zero duration only beeps.
  setDuration(0, 99 * 3600);
  dragInRow(0, unitPoint(0, 0), 0, -10);
  EXPECT_EQ(led(0), "00:00:00.00");
  audio().clearEvents();
  startStop(0);
  EXPECT_TRUE(cell(0).timer().isStopped());
  EXPECT_EQ(audio().events(dev::AudioEvent::Kind::Effect).size(), 1u);
}

TEST_F(TimerCellTest, AMoveUnderOneStepKeepsAPausedTimersElapsedTime) {
  setDuration(0, 60);
  startStop(0);
  wait(4);
  startStop(0);
  ASSERT_TRUE(cell(0).timer().isPaused());
  dragInRow(0, unitPoint(0, 2), 0, -6);
  EXPECT_TRUE(cell(0).timer().isPaused());
  EXPECT_EQ(led(0), "00:00:56.00");
  startStop(0);
  wait(56.05);
  EXPECT_TRUE(cell(0).timer().isStopped());
  EXPECT_EQ(balloons().size(), 1u);
}

TEST_F(TimerCellTest, ArrowsBlinkWhileAUnitIsDraggedAndStopAtTheLift) {
  setDuration(0, 60);
  dragInRow(0, unitPoint(0, 1), 0, -30, false);
  EXPECT_TRUE(cell(0).ledView().arrowView(1, 0)->isAnimating());
  EXPECT_EQ(cell(0).editUnit(), 1);
  const gfx::Point end = inWindow(0, {unitPoint(0, 1).x, unitPoint(0, 1).y - 30});
  run(core::format("up %.4f %.4f", end.x, end.y));
  EXPECT_FALSE(cell(0).ledView().arrowView(1, 0)->isAnimating());
  EXPECT_EQ(led(0), "00:04:00.00");
}

TEST_F(TimerCellTest, SwipesResetOnlyWhenLongAndFlatEnough) {
  const float width = cell(1).bounds().size.width;
  struct Case {
    const char* what;
    float length, degrees;
    bool resets;
  };
  const Case cases[] = {
      {"a third of the row, flat", width / 3 + 1, 0, true},
      {"30 degrees", width / 2, 29.5f, true},
      {"40 degrees", width / 2, 40, false},
      {"too short", width / 3 - 8, 0, false},
  };
  for (const Case& c : cases) {
    setDuration(1, 125);
    const float r = c.degrees * static_cast<float>(M_PI) / 180;
    // Leftwards from the minutes, downwards: vertical enough only past 45 degrees.
    dragInRow(1, unitPoint(1, 1), -c.length * std::cos(r), c.length * std::sin(r));
    EXPECT_EQ(led(1) == "00:00:10.00", c.resets) << c.what << " " << led(1);
  }
}

TEST_F(TimerCellTest, ATouchRightOfTheSecondsOpensThePresetsWhateverItsPath) {
  const gfx::Point right{unitPoint(0, 2).x + 20, cell(0).bounds().midY()};
  dragInRow(0, right, -120, -60);
  ASSERT_NE(cell(0).durationListView(), nullptr);
  EXPECT_EQ(led(0), "00:00:05.00");
  // The veil closes it without a choice.
  run("tap 5 100");
  EXPECT_EQ(cell(0).durationListView(), nullptr);
  EXPECT_EQ(led(0), "00:00:05.00");
}

TEST_F(TimerCellTest, TouchesOnARunningRowDoNothingButItsButtonPauses) {
  startStop(2);
  ASSERT_TRUE(cell(2).timer().isRunning());
  EXPECT_EQ(cell(2).startStopImageName(), "timer_button_pause.png");
  tapInRow(2, unitPoint(2, 0));
  dragInRow(2, unitPoint(2, 2), 0, -50);
  EXPECT_EQ(cell(2).durationListView(), nullptr);
  EXPECT_TRUE(cell(2).timer().isRunning());
  EXPECT_EQ(cell(2).timer().timeInterval(), 15);
  startStop(2);
  EXPECT_TRUE(cell(2).timer().isPaused());
  EXPECT_EQ(cell(2).startStopImageName(), "timer_button_countdown.png");
}

TEST_F(TimerCellTest, APresetAnswerForAnotherTimerOnlyClosesTheList) {
  tapInRow(3, unitPoint(3, 0));
  ASSERT_NE(cell(3).durationListView(), nullptr);
  core::Dictionary foreign;
  foreign["timerID"] = core::Value(1);
  foreign["timeInterval"] = core::Value(600.0);
  cell(3).timerDurationListView(*cell(3).durationListView(), core::Value(foreign));
  EXPECT_EQ(cell(3).durationListView(), nullptr);
  EXPECT_EQ(led(3), "00:00:30.00");
}

TEST_F(TimerCellTest, RepeatRestartsLoopsTheAlarmAndAddsABalloonEachTime) {
  info(0).set(kSettingTimerRepeat, core::Value(true));
  startStop(0);
  wait(5.02);
  EXPECT_TRUE(cell(0).timer().isRunning());
  EXPECT_EQ(cell(0).startStopImageName(), "timer_button_pause.png");
  EXPECT_EQ(balloons().size(), 1u);
  wait(5.02);
  EXPECT_EQ(balloons().size(), 2u);
  // One track per slot: it plays on, looping, and the second end does not start another.
  EXPECT_THAT(alarmEvents("Timer alarm 1.wav"), ElementsAre("play -1"));
  EXPECT_EQ(cell(0).alertView(), balloons().back());
}

TEST_F(TimerCellTest, ACountUpTimerShowsItsFullDurationWhenDone) {
  tap(tv()->switchModeTitleButton());
  ASSERT_FALSE(cell(1).timer().isCountdownMode());
  EXPECT_EQ(led(1), "00:00:00.00");
  EXPECT_EQ(cell(1).startStopImageName(), "timer_button_countup.png");
  startStop(1);
  wait(4);
  EXPECT_EQ(led(1).substr(0, 8), "00:00:04");
  wait(6.05);
  EXPECT_TRUE(cell(1).timer().isStopped());
  EXPECT_EQ(led(1), "00:00:10.00");
}

TEST_F(TimerCellTest, SavesKeepAtMostOneNotificationPerTimerAndNoneForIdleOnes) {
  info(1).set(kSettingTimerMessage, core::Value(""));
  startStop(1);
  wait(3);
  tv()->saveSession();
  tv()->saveSession();
  ASSERT_EQ(pending().size(), 1u);
  const dev::LocalNotification& n = pending()[0];
  EXPECT_EQ(n.alertBody, "Timer done!");
  EXPECT_EQ(n.alertAction, "More details");
  EXPECT_EQ(n.soundName, "/timer_alarm/Timer alarm 2.wav");
  EXPECT_EQ(n.userInfo["notificationID"].integerValue(), 1);
  EXPECT_NEAR(n.fireDate, CTimer::now() + 7, 0.02);
  // Paused, then saved: its notification goes and none comes.
  startStop(1);
  tv()->saveSession();
  EXPECT_TRUE(pending().empty());
  // Running again and attached again after a pause of the screen: none stays pending.
  startStop(1);
  tv()->saveSession();
  tv()->pause();
  EXPECT_EQ(pending().size(), 1u);
  tv()->resume();
  EXPECT_TRUE(pending().empty());
}

}  // namespace
