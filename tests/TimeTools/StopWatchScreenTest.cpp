// The stopwatch's screen, booted headless and reached through the menu: button states, the list
// per mode, the caption, reset, retention across releases, the upside-down turn, help and sounds.
#include <cmath>
#include <filesystem>
#include <numbers>

#include "App/SettingsKeys.h"
#include "Common/TooltipView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/MailComposeViewController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/Window.h"
#include "TimeToolsTestSupport.h"
#include "TimeTools/CStopWatch.h"
#include "TimeTools/LEDView.h"

namespace {

// Drives the stopwatch through taps on its buttons and moves a virtual clock, then reads back the
// LEDs, the table, the images and the sounds. SetUp boots the app and chooses the tool on the
// menu; the helpers fetch the view anew at each call, because choosing another tool releases it.
// The taps share one running state, so their order matters: mail and mode switch work while the
// stopwatch is not running, and the lap/split button resets once it is paused.
class StopWatchScreenTest : public timetest::TimeToolsScreenTest {
 protected:
  void SetUp() override {
    boot();
    choose(kToolStopWatch);
    // A fatal failure in SetUp keeps the test body from running, so the bodies can use sw()
    // without a check of their own.
    ASSERT_NE(sw(), nullptr);
  }
  StopWatchView* sw() const { return stopWatchView(); }
  // An LED without any text reads "?", which keeps it apart from a dark one, whose text is "".
  std::string big() const { return sw()->ledView()->shownText().value_or("?"); }
  std::string small() const { return sw()->smallLEDView()->shownText().value_or("?"); }
  // Taps only when split mode is on, since a second tap would switch back. The stopwatch must not
  // be running, because the button is disabled then.
  void setLapMode() {
    if (StopWatchView::isSplitMode()) tap(*sw()->switchModeButton());
  }
  void startStop() { tap(*sw()->startStopButton()); }
  void lapSplit() { tap(*sw()->lapSplitButton()); }
  // The row's shown label text, as the table shows it.
  std::string shownRow(int row) const {
    // Layout comes first so that a list changed by the last tap has reached the cells before one
    // is read.
    sw()->lapSplitTable()->layoutIfNeeded();
    ui::TableViewCell* cell = sw()->lapSplitTable()->cellForRowAtIndexPath({0, row});
    // A row without a cell, or a cell without the tagged label, ends as "?" instead of a null
    // access, and the comparison in the test then fails with a readable value.
    auto* label = cell ? dynamic_cast<ui::Label*>(cell->contentView().viewWithTag(StopWatchView::kCellLabelTag)) : nullptr;
    return label ? label->text() : "?";
  }
  int rows() const {
    sw()->lapSplitTable()->layoutIfNeeded();
    return sw()->lapSplitTable()->numberOfRowsInSection(0);
  }
};

TEST_F(StopWatchScreenTest, FirstUseIsStoppedAtZeroWithNineBlankRows) {
  EXPECT_TRUE(sw()->stopWatch()->isStopped());
  EXPECT_EQ(big(), "00:00:00.00");
  EXPECT_EQ(rows(), 9);
  for (int r = 0; r < 9; ++r) EXPECT_EQ(sw()->rowText(r), "");
  EXPECT_EQ(sw()->startStopImageName(), "stopwatch_button_start.png");
  EXPECT_EQ(sw()->lapSplitImageName(), "stopwatch_button_reset.png");
  // On first use the reset button is enabled though there is nothing to reset; after a real reset
  // it is disabled, as the next test shows.
  EXPECT_TRUE(sw()->lapSplitButton()->isEnabled());
  EXPECT_TRUE(sw()->mailButton()->isEnabled());
  EXPECT_TRUE(sw()->switchModeButton()->isEnabled());
  // Split mode by default: the lap LED is dark, the caption says so.
  EXPECT_EQ(small(), "");
  EXPECT_EQ(sw()->switchModeTitleButton()->currentTitle(), "Split mode");
}

// Walks one stopwatch through running, paused, lap mode, running again, paused and reset. Each
// step needs the state the one before has left.
TEST_F(StopWatchScreenTest, ButtonsFollowTheStateInEachMode) {
  struct Expect {
    const char* startStop;
    const char* lapSplit;
    // One flag serves both the mail and the mode button, as the two are enabled and disabled
    // together.
    bool idleButtons;
  };
  // The failures are reported from inside the lambda, so the text in when tells which step of the
  // walk went wrong.
  auto check = [&](const Expect& e, const char* when) {
    EXPECT_EQ(sw()->startStopImageName(), e.startStop) << when;
    EXPECT_EQ(sw()->lapSplitImageName(), e.lapSplit) << when;
    EXPECT_EQ(sw()->mailButton()->isEnabled(), e.idleButtons) << when;
    EXPECT_EQ(sw()->switchModeButton()->isEnabled(), e.idleButtons) << when;
  };
  startStop();
  check({"stopwatch_button_pause.png", "stopwatch_button_split.png", false}, "running, split mode");
  wait(1);
  // Compares hours, minutes and seconds and leaves the hundredths out.
  EXPECT_EQ(big().substr(0, 8), "00:00:01");
  startStop();
  check({"stopwatch_button_start.png", "stopwatch_button_reset.png", true}, "paused");
  setLapMode();
  EXPECT_EQ(sw()->switchModeTitleButton()->currentTitle(), "Lap mode");
  startStop();
  check({"stopwatch_button_pause.png", "stopwatch_button_lap.png", false}, "running, lap mode");
  // Pausing first turns the lap button into reset; tapped while running it would record a lap.
  startStop();
  lapSplit();  // reset
  check({"stopwatch_button_start.png", "stopwatch_button_reset.png", true}, "stopped");
  EXPECT_FALSE(sw()->lapSplitButton()->isEnabled());
  EXPECT_EQ(big(), "00:00:00.00");
  startStop();
  EXPECT_TRUE(sw()->lapSplitButton()->isEnabled());
}

TEST_F(StopWatchScreenTest, NewestLapOnTopAndTheLapLEDStartsAgain) {
  setLapMode();
  startStop();
  // The clock is virtual, so the lap between the two taps is 3.27 s to the hundredth and the row
  // text can be compared whole.
  wait(3.27);
  lapSplit();
  EXPECT_EQ(sw()->rowText(0), "Lap 01  -  00 : 00 : 03.27");
  EXPECT_EQ(shownRow(0), "Lap 01  -  00 : 00 : 03.27");
  wait(0.5);
  EXPECT_EQ(small().substr(0, 10), "00:00:00.5");  // the lap in progress, from the lap on
  // Nine more laps make ten, one more than the nine rows of an empty list, so the table has to
  // grow. Lap 02 takes 0.5 + 1 = 1.5 s, the later ones 1 s each, which gives Lap 10 its 01.00.
  for (int i = 0; i < 9; ++i) {
    wait(1);
    lapSplit();
  }
  EXPECT_EQ(rows(), 10);
  EXPECT_EQ(shownRow(0), "Lap 10  -  00 : 00 : 01.00");
  EXPECT_EQ(sw()->rowText(9), "Lap 01  -  00 : 00 : 03.27");
}

// Records one lap and one split in the same session. The split shows the total, 2 + 1 = 3 s with
// the pause left out, while the lap keeps its own 2 s.
TEST_F(StopWatchScreenTest, EachModeShowsItsOwnList) {
  setLapMode();
  startStop();
  wait(2);
  lapSplit();
  startStop();
  tap(*sw()->switchModeButton());  // to split mode while paused
  EXPECT_EQ(small(), "");
  EXPECT_EQ(sw()->rowText(0), "");
  startStop();
  wait(1);
  lapSplit();
  EXPECT_EQ(shownRow(0), "Split 01  -  00 : 00 : 03.00");
  startStop();
  tap(*sw()->switchModeButton());
  EXPECT_EQ(shownRow(0), "Lap 01  -  00 : 00 : 02.00");
  // A blank second row proves that the split did not also enter the lap list.
  EXPECT_EQ(sw()->rowText(1), "");
}

// Taps the caption once while running, where split mode must stay, and once after the pause, where
// the same tap switches.
TEST_F(StopWatchScreenTest, TheCaptionSwitchesOnlyWhileNotRunning) {
  startStop();
  tap(*sw()->switchModeTitleButton());
  EXPECT_TRUE(StopWatchView::isSplitMode());
  startStop();
  tap(*sw()->switchModeTitleButton());
  EXPECT_FALSE(StopWatchView::isSplitMode());
  EXPECT_EQ(sw()->switchModeTitleButton()->currentTitle(), "Lap mode");
}

TEST_F(StopWatchScreenTest, ARunningStopwatchKeepsRunningWhileTheUserIsElsewhere) {
  startStop();
  wait(10);
  choose(kToolSpiritLevel);
  EXPECT_EQ(stopWatchView(), nullptr);  // released, and saved on the way out
  EXPECT_TRUE(std::filesystem::exists(home.path() + "/Documents/stopwatch_4.0.1b11.sav"));
  // No stopwatch view exists during this minute, so the time must come from the saved session and
  // the clock, not from polling.
  wait(60);
  choose(kToolStopWatch);
  ASSERT_NE(sw(), nullptr);
  EXPECT_TRUE(sw()->stopWatch()->isRunning());
  // Gives the new screen a moment to bring its LED up to date before it is read.
  wait(0.05);
  EXPECT_EQ(big().substr(0, 8), "00:01:18");  // 10 s + 60 s + twice the menu's 4 s
}

TEST_F(StopWatchScreenTest, WithoutRetentionANewScreenStartsStoppedButStillSaves) {
  startStop();
  wait(5);
  // Retention goes off while the stopwatch still runs, so both the save on leaving and the next
  // start happen under the new setting.
  gGlobalInfo.set(kSettingStopWatchRetainEnable, core::Value(false));
  choose(kToolSpiritLevel);
  choose(kToolStopWatch);
  ASSERT_NE(sw(), nullptr);
  EXPECT_TRUE(sw()->stopWatch()->isStopped());
  EXPECT_EQ(big(), "00:00:00.00");
  // Its release overwrites the running session with this stopped one.
  choose(kToolSpiritLevel);
  // With retention on again, a session saved as running would come back running. Coming back
  // stopped shows that the second release saved too.
  gGlobalInfo.set(kSettingStopWatchRetainEnable, core::Value(true));
  choose(kToolStopWatch);
  EXPECT_TRUE(sw()->stopWatch()->isStopped());
}

TEST_F(StopWatchScreenTest, TurnsUpsideDownInHalfASecondAndIgnoresOtherSides) {
  run("orientation 2\nwait 0.25");
  // The presentation state holds the transform as animated at this moment, while transform() below
  // is read once the turn is over.
  const gfx::AffineTransform half = sw()->layer().presentationState().transform;
  // For a rotation b is the sine of the angle, so a size above 0.5 means between 30 and 150
  // degrees. fabs accepts either direction of turn.
  EXPECT_GT(std::fabs(half.b), 0.5);  // on its way round
  wait(0.3);
  EXPECT_EQ(sw()->orientation(), core::DeviceOrientation::PortraitUpsideDown);
  EXPECT_NEAR(sw()->transform().a, -1, 1e-6);
  for (int o : {3, 4, 5, 6}) {
    // Waiting 0.6 s outlasts a half-second turn, so one started by mistake would have ended and
    // would show.
    run("orientation " + std::to_string(o) + "\nwait 0.6");
    EXPECT_EQ(sw()->orientation(), core::DeviceOrientation::PortraitUpsideDown) << o;
  }
  run("orientation 1\nwait 0.6");
  EXPECT_EQ(sw()->orientation(), core::DeviceOrientation::Portrait);
  EXPECT_TRUE(sw()->transform().isIdentity());
}

TEST_F(StopWatchScreenTest, TheLapSplitBubbleFollowsTheState) {
  gGlobalInfo.set(kGeneralShowHelp, core::Value(true));
  sw()->showHelp();
  auto bubbleText = [&] {
    // Looks the bubble up by its tag at each call, so the test holds whether a change of state
    // replaces the bubble or its text.
    auto* t = dynamic_cast<TooltipView*>(sw()->layoutView()->viewWithTag(StopWatchView::kMutableTooltipTag));
    return t ? t->messageLabel().text() : std::string("?");
  };
  for (int tag = 9981; tag <= 9985; ++tag) EXPECT_NE(sw()->layoutView()->viewWithTag(tag), nullptr) << tag;
  EXPECT_EQ(bubbleText(), "Reset back\nto zero ");
  startStop();
  EXPECT_EQ(bubbleText(), "Tap to report\na lap or split ");
  // viewWithTag gives a single match, so counting the subviews is what reveals an old bubble left
  // beside the new one.
  int count = 0;
  for (const auto& v : sw()->layoutView()->subviews()) count += v->tag() == StopWatchView::kMutableTooltipTag;
  EXPECT_EQ(count, 1);
  sw()->hideHelp();
  for (int tag = 9981; tag <= 9986; ++tag) EXPECT_EQ(sw()->layoutView()->viewWithTag(tag), nullptr) << tag;
}

TEST_F(StopWatchScreenTest, KeysBeepAndTheModeSwitchClicks) {
  // Drops the sounds of booting and choosing, so the list holds the four taps below: start, split,
  // pause and mode switch.
  audio().clearEvents();
  startStop();
  lapSplit();
  // The mode button is disabled while running, so the pause has to come before its tap.
  startStop();
  tap(*sw()->switchModeButton());
  std::vector<std::string> paths;
  for (const auto& e : audio().events(dev::AudioEvent::Kind::Effect)) paths.push_back(e.path);
  ASSERT_EQ(paths.size(), 4u);
  EXPECT_EQ(paths[0], paths[1]);
  EXPECT_EQ(paths[0], paths[2]);
  EXPECT_NE(paths[3], paths[0]);
  gGlobalInfo.set(kGeneralSoundEnable, core::Value(false));
  audio().clearEvents();
  startStop();
  EXPECT_TRUE(audio().events(dev::AudioEvent::Kind::Effect).empty());
}

TEST_F(StopWatchScreenTest, ARunningPollComposesAndAStoppedOneComposesNothing) {
  ui::Window* window = host->session().window();
  ASSERT_NE(window, nullptr);
  // Composes the picture once, so that a frame still asked for after the wait would come from the
  // idle screen itself.
  window->composedImage();
  wait(1);
  EXPECT_FALSE(window->compositor().needsFrame());
  EXPECT_FALSE(sw()->stopWatch()->isPolling());
  startStop();
  wait(0.05);
  EXPECT_TRUE(window->compositor().needsFrame());
}

TEST_F(StopWatchScreenTest, MailSendsTheListAsPlainTextAndLeavesTheStopwatchAlone) {
  setLapMode();
  startStop();
  wait(3.27);
  lapSplit();
  // Mail is disabled while running, so the stopwatch is paused before the button is tapped.
  startStop();
  audio().clearEvents();
  tap(*sw()->mailButton());
  wait(1);
  EXPECT_EQ(audio().events(dev::AudioEvent::Kind::Effect).size(), 1u);  // the tick
  ui::MailComposeViewController* sheet = sw()->mail().composer();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->message().subject, "Stopwatch - Lap data");
  // The mail writes the time without the spaces around the colons that the table row has, so the
  // two texts differ on purpose.
  EXPECT_NE(sheet->message().body.find("Lap 01  -  00:00:03.27\n"), std::string::npos);
  EXPECT_FALSE(sheet->message().bodyIsHtml);
  EXPECT_TRUE(sheet->message().attachments.empty());
  tap(*sheet->sendButton());
  wait(1);
  EXPECT_EQ(sw()->mail().composer(), nullptr);  // dismissed, whatever the result
  ASSERT_EQ(mailClient().handedOver().size(), 1u);
  EXPECT_EQ(mailClient().handedOver()[0].subject, "Stopwatch - Lap data");
  EXPECT_TRUE(mailClient().handedOver()[0].attachmentPaths.empty());
  // Still paused with its one lap, so sending neither reset the stopwatch nor cleared the list.
  EXPECT_TRUE(sw()->stopWatch()->isPaused());
  EXPECT_EQ(sw()->stopWatch()->getLapCount(), 1u);
}

class StopWatchWithoutMailTest : public StopWatchScreenTest {
 protected:
  // Boots on its own and does not call the base SetUp, which would start the app with a mail
  // account.
  void SetUp() override {
    boot(/*mailAccount=*/false);
    choose(kToolStopWatch);
    ASSERT_NE(sw(), nullptr);
  }
};

// Both answers run on the same screen, so each round must end with its alert gone before the next
// tap on mail.
TEST_F(StopWatchWithoutMailTest, TheAlertOffersTheAccountSettingsAndClicksEitherWay) {
  for (int answer : {0, 1}) {
    SCOPED_TRACE(answer);
    urls().clear();
    tap(*sw()->mailButton());
    wait(1);
    CustomAlertView* alert = sw()->mail().configMailAccountAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->messageLabel().text(), "You must setup Mail account on your device to use this feature");
    // The buttons carry consecutive tags, so answer 0 finds "Settings..." and answer 1 finds
    // "Close".
    auto* button = dynamic_cast<ui::Button*>(alert->view()->viewWithTag(CustomAlertView::kFirstButtonTag + answer));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->currentTitle(), answer == 0 ? "Settings..." : "Close");
    // Cleared after the alert is up, so the sound of the mail button is not counted with the
    // alert's click.
    audio().clearEvents();
    tap(*button);
    wait(1);
    EXPECT_EQ(audio().events(dev::AudioEvent::Kind::Effect).size(), 1u);  // the click
    EXPECT_EQ(urls().opened(), answer == 0 ? std::vector<std::string>{"mailto:"} : std::vector<std::string>{});
    EXPECT_EQ(sw()->mail().configMailAccountAlert(), nullptr);
  }
  EXPECT_TRUE(mailClient().handedOver().empty());
}

}  // namespace
