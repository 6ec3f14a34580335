// The timers' screen on the real menu: rows for several counts, help, reset all, the count
// down/up switch, names from the settings, the upside-down turn, and running timers taken back
// from their sessions by a later run.
#include <cmath>

#include "App/EventNames.h"
#include "App/SettingsKeys.h"
#include "Common/CustomAlertView.h"
#include "Common/TooltipView.h"
#include "Platform/UI/Button.h"
#include "TimersTestSupport.h"

namespace {

// Exercises the timers' screen as a whole: how rows are laid out, what the buttons shared by the
// rows do to each timer, and how the screen follows settings, device turns and a restart. Tests
// open the screen from the menu, act through taps, scripted steps or posted notifications, and
// then read the rows' timers and digits. Settings live in the global info, so those that a new
// timer depends on must be set after the boot and before the screen is chosen. Waits let
// animations finish and polls refresh the digits before they are read.
class TimerScreenTest : public timetest::TimersScreenTest {
 protected:
  std::vector<int> tooltipTags() const {
    std::vector<int> tags;
    for (const auto& v : tv()->subviews()) {
      if (dynamic_cast<TooltipView*>(v.get())) tags.push_back(v->tag());
    }
    return tags;
  }
  // The reset-all question's button, by its index.
  void answerReset(int index) {
    // A failed ASSERT here leaves only this helper, not the calling test. Index 0 is OK and index
    // 1 keeps the timers as they are.
    CustomAlertView* alert = tv()->resetAlert();
    ASSERT_NE(alert, nullptr);
    wait(0.5);
    auto* button = dynamic_cast<ui::Button*>(alert->box().viewWithTag(CustomAlertView::kFirstButtonTag + index));
    ASSERT_NE(button, nullptr);
    tap(*button);
    wait(0.6);
  }
};

TEST_F(TimerScreenTest, RowsSpreadEvenlyForEachCountAndHelpSkipsMissingRows) {
  struct Case {
    int timers;
    std::vector<int> tips;
  };
  // A single row gets only the first three tips, as the other three belong to rows it lacks. From
  // three rows on there are six, however many rows follow.
  const Case cases[] = {
      {1, {9981, 9982, 9983}},
      {3, {9981, 9982, 9983, 9984, 9985, 9986}},
      {10, {9981, 9982, 9983, 9984, 9985, 9986}},
  };
  for (const Case& c : cases) {
    openTimers(c.timers);
    gGlobalInfo.set(kGeneralShowHelp, core::Value(true));
    core::NotificationCenter::defaultCenter().post(kNotifyShowHelp);
    EXPECT_EQ(tv()->timerCount(), c.timers);
    const gfx::Rect tray = tv()->frameView().bounds();
    const auto insets = tv()->frameView().getContentSizes().value();
    float previousTop = 0;
    for (int i = 0; i < c.timers; ++i) {
      ASSERT_NE(tv()->timerCell(i), nullptr) << c.timers << " " << i;
      EXPECT_EQ(cell(i).tag(), 4000 + i);
      EXPECT_EQ(cell(i).superview(), &tv()->frameView());
      // The step from row 0 to row 1 is the measure for the others, so comparison starts at row 2;
      // with one timer, row 1 is not touched.
      if (i > 1) {
        EXPECT_NEAR(cell(i).frame().minY() - previousTop, cell(1).frame().minY() - cell(0).frame().minY(), 0.01);
      }
      previousTop = cell(i).frame().minY();
    }
    EXPECT_EQ(tv()->timerCell(c.timers), nullptr);
    // Half a gap above the first row and below the last.
    EXPECT_NEAR(cell(0).frame().minY() - insets[1], tray.maxY() - insets[3] - cell(c.timers - 1).frame().maxY(), 0.01);
    EXPECT_EQ(tooltipTags(), c.tips) << c.timers;
    core::NotificationCenter::defaultCenter().post(kNotifyHideHelp);
    EXPECT_TRUE(tooltipTags().empty());
    quit();
  }
}

TEST_F(TimerScreenTest, ResetAllAsksAndOnlyOKSetsEveryTimerToItsDefault) {
  openTimers();
  startStop(0);
  cell(1).timer().setTimeInterval(999);
  cell(1).updateLED();
  wait(1);
  tap(tv()->resetButton());
  // Row 0 has 5 seconds, and the waits up to the check add up to about 2.1, so it is still running
  // unless the answer reset it. Row 1's 999 seconds read as 16:39.
  answerReset(1);
  EXPECT_TRUE(cell(0).timer().isRunning());
  EXPECT_EQ(led(1), "00:16:39.00");
  EXPECT_EQ(tv()->resetAlert(), nullptr);
  tap(tv()->resetButton());
  answerReset(0);
  for (int i = 0; i < tv()->timerCount(); ++i) {
    EXPECT_TRUE(cell(i).timer().isStopped()) << i;
    // With untouched settings, row i defaults to preset i, so the loop index serves as the preset
    // index.
    EXPECT_EQ(cell(i).timer().timeInterval(), TimerDurationListView::getIntervalFromIndex(i)) << i;
  }
  EXPECT_EQ(led(1), "00:00:10.00");
}

TEST_F(TimerScreenTest, TheSwitchTurnsEveryTimerOverAndARunningOneGoesOn) {
  openTimers();
  EXPECT_EQ(tv()->switchModeTitleButton().currentTitle(), "Count Down");
  cell(2).timer().setTimeInterval(15);
  startStop(2);
  wait(4);
  tap(tv()->switchModeTitleButton());
  EXPECT_FALSE(gGlobalInfo[kSettingTimerModeCountdown].boolValue());
  EXPECT_EQ(tv()->switchModeTitleButton().currentTitle(), "Count Up");
  for (int i = 0; i < tv()->timerCount(); ++i) EXPECT_FALSE(cell(i).timer().isCountdownMode()) << i;
  EXPECT_EQ(cell(0).startStopImageName(), "timer_button_countup.png");
  // Gives the poll time to redraw the digits in the new mode. After 4 of 15 seconds, counting up
  // shows 4 and a fraction, and switching back shows 10 and a fraction; cutting the text to eight
  // characters drops the hundredths.
  wait(0.05);
  EXPECT_TRUE(cell(2).timer().isRunning());
  EXPECT_EQ(led(2).substr(0, 8), "00:00:04");
  tap(tv()->switchModeTitleButton());
  EXPECT_EQ(tv()->switchModeTitleButton().currentTitle(), "Count Down");
  wait(0.05);
  EXPECT_EQ(led(2).substr(0, 8), "00:00:10");
}

TEST_F(TimerScreenTest, ANewTimerCountsAsTheSwitchSays) {
  boot();
  // With retaining off, the rows get new timers rather than saved ones, so their mode can only
  // come from the switch setting. Row 0 then shows 0 instead of its 5 seconds.
  gGlobalInfo.set(kSettingTimerRetainEnable, core::Value(false));
  gGlobalInfo.set(kSettingTimerModeCountdown, core::Value(false));
  choose(kToolTimers);
  EXPECT_EQ(tv()->switchModeTitleButton().currentTitle(), "Count Up");
  for (int i = 0; i < tv()->timerCount(); ++i) EXPECT_FALSE(cell(i).timer().isCountdownMode()) << i;
  EXPECT_EQ(led(0), "00:00:00.00");
}

TEST_F(TimerScreenTest, ANameChangedInTheSettingsShowsOnTheRow) {
  openTimers();
  EXPECT_EQ(cell(3).shownText(), std::optional<std::string>("Timer 4"));
  info(3).set(kSettingTimerName, core::Value("Eggs"));
  core::NotificationCenter::defaultCenter().post(kNotifyUpdateSettingsChanged);
  EXPECT_EQ(cell(3).shownText(), std::optional<std::string>("Eggs"));
  // An empty name reads as no text at all, not as an empty string, and here no second notification
  // is posted.
  info(3).set(kSettingTimerName, core::Value(""));
  EXPECT_EQ(cell(3).shownText(), std::nullopt);
}

TEST_F(TimerScreenTest, TurnsUpsideDownInHalfASecondAndIgnoresOtherSides) {
  openTimers();
  run("orientation 2\nwait 0.25");
  // Halfway through the half-second turn, the sine part of the transform on screen must be well
  // away from 0; it is 0 at both ends, so a jump without animation would fail here.
  EXPECT_GT(std::fabs(tv()->layer().presentationState().transform.b), 0.5);
  wait(0.3);
  EXPECT_EQ(tv()->orientation(), core::DeviceOrientation::PortraitUpsideDown);
  EXPECT_NEAR(tv()->transform().a, -1, 1e-6);
  for (int o : {3, 4, 5, 6}) {
    run("orientation " + std::to_string(o) + "\nwait 0.6");
    EXPECT_EQ(tv()->orientation(), core::DeviceOrientation::PortraitUpsideDown) << o;
  }
  // Drags on the turned screen still set the digit under the finger.
  dragInRow(0, unitPoint(0, 2), 0, -30);
  // Thirty points up are three steps of ten, taking 5 seconds to 8. The drag is given in the row's
  // own coordinates, so the turn must not reverse its direction.
  EXPECT_EQ(led(0), "00:00:08.00");
  run("orientation 1\nwait 0.6");
  EXPECT_TRUE(tv()->transform().isIdentity());
}

TEST_F(TimerScreenTest, RunningTimersComeBackInALaterRunWithNothingLeftPending) {
  openTimers();
  cell(5).timer().setTimeInterval(600);
  startStop(0);
  startStop(5);
  const double started = CTimer::now();
  wait(2);
  // The program ends with both running: the sessions are saved and both announced.
  quit();
  boot();
  ASSERT_EQ(pending().size(), 2u);
  // The minute passes before the timers' screen is opened, so both timers must catch up from their
  // sessions instead of being polled through it.
  host->clock().advance(60);
  choose(kToolTimers);
  EXPECT_TRUE(pending().empty());
  EXPECT_TRUE(cell(5).timer().isRunning());
  wait(0.05);
  // The new run's clock starts where the first one started, so the minute is what passed.
  EXPECT_NEAR(cell(5).timer().remainedSeconds(), 600 - (CTimer::now() - started), 0.02);
  // Guards against a timer that took up its saved remainder again: after the minute away, less
  // than 540 of the 600 seconds may be left.
  EXPECT_LT(cell(5).timer().remainedSeconds(), 600 - 60);
  // The five seconds of the first ran out meanwhile: it rings as soon as the screen is up.
  EXPECT_TRUE(cell(0).timer().isStopped());
  EXPECT_EQ(balloons().size(), 1u);
}

}  // namespace
