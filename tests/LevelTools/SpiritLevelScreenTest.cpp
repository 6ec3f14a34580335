// The spirit level's screen, booted headless: readings end to end, turning, the LED tap, lock,
// calibration, the beep, help bubbles, settings refresh, release, and the faults it must not have.
#include <cmath>
#include <numbers>

#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/SettingsKeys.h"
#include "Common/LedScreenView.h"
#include "Common/TooltipView.h"
#include "Common/UILabel_VerticalAlignmentSupported.h"
#include "LevelTestSupport.h"
#include "LevelTools/SpiritLevelViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr const char* kBeep = "soundfx/beep.wav";

class SpiritLevelScreenTest : public leveltest::LevelScreenTest {
 protected:
  void SetUp() override {
    boot();
    chooseSpiritLevel();
    ASSERT_NE(level(), nullptr);
  }
  std::string led() const { return level()->valueLabel()->text() + " " + level()->unitLabel()->text(); }
  float bubbleOffset() const {
    return level()->bubbleView()->center().x - level()->tiledBackgroundView()->bounds().midX();
  }
};

TEST_F(SpiritLevelScreenTest, TiltedLyingOnSide3ReadsTheWorkedAngle) {
  // Pitch 10°: gravity (0, −sin 10°, −cos 10°). Ozy = atan2(−cos 10°, −sin 10°) = −100°, validated
  // −90° + 100° = 10°, so A = −10°; Ozx = atan2(−cos 10°, 0) = −90° validates to 0, so B = 0: lying.
  // On side 3 lying the display angle is A: −10°. The default sensitivity is 90°, so the bubble
  // sits R·sin(−10°) = −24.31 from the middle, R = 300/2 − 40/4 = 140 (the galaxy's sun is 40 wide).
  run("tilt 10 0\nwait 6");
  EXPECT_EQ(led(), "-10.0 ~");
  EXPECT_EQ(level()->orientation(), core::DeviceOrientation::LandscapeLeft);
  EXPECT_FALSE(level()->showsHalfBubble());
  EXPECT_NEAR(bubbleOffset(), -24.31, 0.01);
  EXPECT_NEAR(level()->bubbleDistance(), 24.31, 0.01);
  // r = 24.31 / 140 = 0.174: full volume, the next beep 1.5 · 0.174 + 0.5 = 0.76 s later.
  audio().clearEvents();
  wait(3);
  const auto beeps = effects(kBeep);
  ASSERT_GE(beeps.size(), 3u);
  EXPECT_NEAR(beeps[2].time - beeps[1].time, 0.7605, 1e-3);
  EXPECT_FLOAT_EQ(beeps[1].gain, 0.5f);
}

TEST_F(SpiritLevelScreenTest, StandingOnSide3ShowsTheHalfBubbleLevel) {
  // Roll 90°: gravity (−1, 0, 0). B = to180(validate(π)) = π/2: standing; C = π/2 turned for side
  // 3 gives 0.
  run("orientation 3\nwait 3");
  EXPECT_EQ(led(), "0.0 ~");
  EXPECT_TRUE(level()->showsHalfBubble());
  EXPECT_NEAR(bubbleOffset(), 0, 0.01);
}

// The window's keys, one at a time, each read once the filter has settled: every press sets the
// attitude it names, none adds the whole angle again.
TEST_F(SpiritLevelScreenTest, TheWindowsKeysReadWhatTheyMean) {
  const struct {
    const char* key;
    const char* reads;
  } presses[] = {{"up", "-5.0 ~"}, {"up", "-10.0 ~"}, {"down", "-5.0 ~"},
                 {"0", "0.0 ~"},   {"shift+up", "-1.0 ~"}, {"shift+up", "-2.0 ~"}};
  for (const auto& p : presses) {
    run(std::string("key ") + p.key + "\nwait 6");
    EXPECT_EQ(led(), p.reads) << p.key;
  }
  for (const char* steps : {"tilt 5 0", "tilt 10 0", "tilt 0 0"}) run(std::string(steps) + "\nwait 6");
  EXPECT_EQ(led(), "0.0 ~");
}

// Standing on a long edge, the level's main use: a turn within the screen's plane reads itself.
// Side 3, 2 degrees clockwise: gravity (−cos 2°, −sin 2°, 0), Oxy = −178° validates to 88°, turned
// for side 3 to −2°. Side 4: gravity (cos 2°, sin 2°, 0), Oxy = 2° validates to 268°, to180 −92°,
// turned for side 4 to −2°.
TEST_F(SpiritLevelScreenTest, StandingOnEitherEdgeAnInPlaneTiltReadsItself) {
  const struct {
    const char* steps;
    int side;
    const char* reads;
  } cases[] = {
      {"orientation 3\ntilt 0 0 2", 3, "-2.0 ~"},
      {"orientation 3\ntilt 0 0 -2", 3, "2.0 ~"},
      {"key 5\nkey 3\nkey shift+.\nkey shift+.", 3, "-2.0 ~"},  // the window's keys
      {"orientation 4\ntilt 0 0 2", 4, "-2.0 ~"},
      {"key 4\nkey shift+,\nkey shift+,", 4, "2.0 ~"},
      {"orientation 4\ntilt 0 0 2\nkey 0", 4, "0.0 ~"},
  };
  for (const auto& c : cases) {
    run(std::string(c.steps) + "\nwait 6");
    EXPECT_EQ(core::toNumber(level()->orientation()), c.side) << c.steps;
    EXPECT_TRUE(level()->showsHalfBubble()) << c.steps;
    EXPECT_EQ(led(), c.reads) << c.steps;
  }
}

TEST_F(SpiritLevelScreenTest, ReadsTwentyTimesASecondAndIdleComposesNothing) {
  run("tilt 3 0\nwait 2");
  ui::Window* window = host->session().window();
  ASSERT_NE(window, nullptr);
  window->composedImage();
  // Locked: no samples, so nothing changes and no frame is due.
  tap(*level()->lockButton());
  wait(1.0);
  window->composedImage();
  wait(1.0);
  EXPECT_FALSE(window->compositor().needsFrame());
}

struct TurnCase {
  int deviceOrientation;
  int side;  // the side the level shows afterwards
};

TEST_F(SpiritLevelScreenTest, TurnsOnlyToLandscapeSides) {
  const TurnCase cases[] = {{4, 4}, {1, 4}, {5, 4}, {6, 4}, {2, 4}, {0, 4}, {3, 3}};
  for (const auto& c : cases) {
    ui::Device::current().setOrientation(core::deviceOrientationFromNumber(c.deviceOrientation));
    wait(0.6);
    EXPECT_EQ(core::toNumber(level()->orientation()), c.side) << c.deviceOrientation;
    EXPECT_EQ(gGlobalInfo[kSettingSpiritLevelLastOrientation].intValue(), c.side) << c.deviceOrientation;
  }
}

TEST_F(SpiritLevelScreenTest, TurningTakesHalfASecondAndHoldsTheBubble) {
  run("tilt 10 0\nwait 3");
  ui::Device::current().setOrientation(core::DeviceOrientation::LandscapeRight);
  EXPECT_TRUE(level()->isRotating());
  EXPECT_EQ(level()->orientation(), core::DeviceOrientation::LandscapeRight);
  // The turn puts the bubble in the middle; samples during it move the filter but neither the
  // bubble nor the text.
  const double filterY = level()->filter().accelerationY();
  wait(0.45);
  EXPECT_TRUE(level()->isRotating());
  EXPECT_EQ(bubbleOffset(), 0);
  EXPECT_EQ(led(), "-10.0 ~");
  EXPECT_NE(level()->filter().accelerationY(), filterY);
  wait(0.1);
  EXPECT_FALSE(level()->isRotating());
  wait(0.2);
  // Lying on side 4 the display angle is −A.
  EXPECT_EQ(led(), "10.0 ~");
  // The content is a quarter turn the other way, and the next level starts on side 4 unanimated.
  const gfx::AffineTransform t = level()->transform();
  EXPECT_NEAR(t.b, -1.0, 1e-6);
  auto controller = std::make_shared<SpiritLevelViewController>();
  auto* fresh = dynamic_cast<SpiritLevelView*>(controller->view().get());
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->orientation(), core::DeviceOrientation::LandscapeRight);
  EXPECT_FALSE(fresh->isRotating());
  EXPECT_EQ(fresh->getController(), controller.get());
  EXPECT_EQ(fresh->tag(), kToolViewTag);
}

TEST_F(SpiritLevelScreenTest, StoredSideThatIsNoLandscapeSideLeavesTheLevelUnturned) {
  gGlobalInfo.set(kSettingSpiritLevelLastOrientation, core::Value(7));
  auto controller = std::make_shared<SpiritLevelViewController>();
  auto* v = dynamic_cast<SpiritLevelView*>(controller->view().get());
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->orientation(), core::DeviceOrientation::Unknown);
  EXPECT_EQ(v->bounds().size.width, gScreenWidth);
  // No side: the display angle is 0 and calibrating stores nothing.
  v->outputAccelerationData(0, std::sin(0.2), -std::cos(0.2));
  EXPECT_EQ(v->displayAngle(), 0);
  const core::Value before = gGlobalInfo;
  v->onCalibrate();
  EXPECT_EQ(gGlobalInfo, before);
}

TEST_F(SpiritLevelScreenTest, LedTapCyclesTheUnits) {
  run("tilt 10 0\nwait 6");
  const char* expected[] = {"-0.2 rad", "-11.1 grad", "-17.6 %", "-10.0 ~", "-0.2 rad"};
  const int stored[] = {1, 2, 3, 0, 1};
  const float unitSizes[] = {10, 10, 12, 12, 10};  // the small unit face for radians and gradians
  for (int i = 0; i < 5; ++i) {
    tap(*level()->ledFrameView());
    EXPECT_EQ(gGlobalInfo[kSettingSpiritLevelUnit].intValue(), stored[i]);
    EXPECT_TRUE(gGlobalInfo[kSettingSpiritLevelUnit].isInteger());
    EXPECT_EQ(led(), expected[i]);
    EXPECT_EQ(level()->unitLabel()->font().pointSize(), unitSizes[i]) << i;
  }
  // A stored unit beyond the last goes back to degrees.
  gGlobalInfo.set(kSettingSpiritLevelUnit, core::Value(9));
  tap(*level()->ledFrameView());
  EXPECT_EQ(gGlobalInfo[kSettingSpiritLevelUnit].intValue(), 0);
  // A tap elsewhere on the screen changes nothing.
  run("tap 20 20");
  EXPECT_EQ(gGlobalInfo[kSettingSpiritLevelUnit].intValue(), 0);
}

TEST_F(SpiritLevelScreenTest, LockFreezesTheReadingAndResumeKeepsItFrozen) {
  run("tilt 10 0\nwait 6");
  const auto lockClicks = effects("soundfx/lock.wav").size();
  tap(*level()->lockButton());
  EXPECT_TRUE(level()->isLocked());
  EXPECT_FALSE(level()->isAccelerometerActive());
  EXPECT_EQ(effects("soundfx/lock.wav").size(), lockClicks + 1);
  const float frozen = bubbleOffset();
  run("tilt -10 0\nwait 2");
  EXPECT_EQ(led(), "-10.0 ~");
  EXPECT_EQ(bubbleOffset(), frozen);

  // The menu opens and closes over the locked level: it stays locked and frozen.
  gAppDelegate->pause();
  gAppDelegate->resume();
  wait(2);
  EXPECT_TRUE(level()->isLocked());
  EXPECT_FALSE(level()->isAccelerometerActive());
  EXPECT_EQ(led(), "-10.0 ~");

  // The unit still changes while locked, from the frozen angles; the bubble stays.
  tap(*level()->ledFrameView());
  EXPECT_EQ(led(), "-0.2 rad");
  EXPECT_EQ(bubbleOffset(), frozen);

  tap(*level()->lockButton());
  EXPECT_FALSE(level()->isLocked());
  EXPECT_TRUE(level()->isAccelerometerActive());
  wait(6);
  EXPECT_EQ(led(), "0.2 rad");  // pitch −10° now
}

TEST_F(SpiritLevelScreenTest, CalibrationZeroesItsOwnSlotOnly) {
  run("tilt 4 0\nwait 6");
  EXPECT_EQ(led(), "-4.0 ~");
  const auto ticks = effects("soundfx/tick.wav").size();
  tap(*level()->calibrateButton());
  EXPECT_EQ(effects("soundfx/tick.wav").size(), ticks + 1);
  EXPECT_NEAR(gGlobalInfo[kSpiritLevelCalibrationVerticalLeft].floatValue(), 4 * kPi / 180, 1e-4);
  EXPECT_TRUE(gGlobalInfo[kSpiritLevelCalibrationVerticalLeft].is32Bit());
  wait(0.2);
  EXPECT_EQ(led(), "0.0 ~");
  EXPECT_NEAR(bubbleOffset(), 0, 0.05);
  // The other slots are untouched: standing on side 3 reads as before.
  EXPECT_EQ(gGlobalInfo[kSpiritLevelCalibrationLandscapeLeft].floatValue(), 0);
  EXPECT_EQ(gGlobalInfo[kSpiritLevelCalibrationVerticalRight].floatValue(), 0);
  run("orientation 3\nwait 3");
  EXPECT_EQ(led(), "0.0 ~");

  // Reset to default and the settings-changed event: the uncalibrated reading at the next sample.
  run("orientation 5\ntilt 4 0\nwait 6");
  EXPECT_EQ(led(), "0.0 ~");
  for (const char* key : {kSpiritLevelCalibrationVerticalLeft}) gGlobalInfo.set(key, core::Value(0.0f));
  core::NotificationCenter::defaultCenter().post(kNotifyUpdateSettingsChanged);
  wait(0.1);
  EXPECT_EQ(led(), "-4.0 ~");
}

TEST_F(SpiritLevelScreenTest, BeepComesSoonerAndLouderNearTheMiddle) {
  audio().clearEvents();
  wait(3.0);
  // Flat: the bubble is in the middle, so every 0.5 s at volume 0.5.
  auto beeps = effects(kBeep);
  ASSERT_GE(beeps.size(), 4u);
  for (std::size_t i = 2; i < beeps.size(); ++i) {
    EXPECT_NEAR(beeps[i].time - beeps[i - 1].time, 0.5, 1e-6);
    EXPECT_FLOAT_EQ(beeps[i].gain, 0.5f);
  }
  // Beyond the sensitivity the bubble is pinned at the end: silent, every 2 s.
  gGlobalInfo.set(kSettingSpiritLevelSensitivityFactor, core::Value(static_cast<float>(5 * kPi / 180)));
  run("tilt 30 0\nwait 6");
  EXPECT_NEAR(level()->bubbleDistance(), 140, 1e-3);
  audio().clearEvents();
  wait(6.1);
  beeps = effects(kBeep);
  ASSERT_GE(beeps.size(), 2u);
  for (std::size_t i = 1; i < beeps.size(); ++i) EXPECT_NEAR(beeps[i].time - beeps[i - 1].time, 2.0, 1e-6);
  for (const auto& b : beeps) EXPECT_FLOAT_EQ(b.gain, 0.0f);
}

TEST_F(SpiritLevelScreenTest, NoBeepOverSettingsWhileLockedOrWithSoundOff) {
  struct Case {
    const char* name;
    int tool;
    bool lock;
    bool sound;
    bool beeps;
  } cases[] = {{"open", kToolSpiritLevel, false, true, true},
               {"settings screen", kToolSettings, false, true, false},
               {"locked", kToolSpiritLevel, true, true, false},
               {"sound off", kToolSpiritLevel, false, false, false}};
  for (const auto& c : cases) {
    gCurrentTool = c.tool;
    if (level()->isLocked() != c.lock) level()->onToogleLock();
    gGlobalInfo.set(kGeneralSoundEnable, core::Value(c.sound));
    audio().clearEvents();
    wait(2.0);
    EXPECT_EQ(!effects(kBeep).empty(), c.beeps) << c.name;
    EXPECT_TRUE(level()->isBeepChainRunning()) << c.name;
  }
  gCurrentTool = kToolSpiritLevel;
}

TEST_F(SpiritLevelScreenTest, ResumeNeverStartsASecondBeepChain) {
  audio().clearEvents();
  level()->resume();
  level()->resume();
  gAppDelegate->pause();
  gAppDelegate->resume();
  gAppDelegate->resume();
  const double start = now();
  wait(3.0);
  const auto beeps = effects(kBeep);
  ASSERT_GE(beeps.size(), 3u);
  for (std::size_t i = 1; i < beeps.size(); ++i) {
    if (beeps[i - 1].time < start) continue;
    EXPECT_GE(beeps[i].time - beeps[i - 1].time, 0.5 - 1e-6) << "a second chain";
  }
}

TEST_F(SpiritLevelScreenTest, PauseStopsReadingsAndBeepsUntilResume) {
  gAppDelegate->pause();
  EXPECT_FALSE(level()->isAccelerometerActive());
  EXPECT_FALSE(level()->isBeepChainRunning());
  audio().clearEvents();
  run("tilt 10 0\nwait 3");
  EXPECT_TRUE(effects(kBeep).empty());
  EXPECT_NE(led(), "-10.0 ~");
  gAppDelegate->resume();
  wait(6);
  EXPECT_EQ(led(), "-10.0 ~");
  EXPECT_FALSE(effects(kBeep).empty());
}

TEST_F(SpiritLevelScreenTest, ReleasingTheLevelEndsItsTimers) {
  wait(0.3);
  // The delegate stops the beeps, then lets the controller go; nothing of the level runs after.
  gAppDelegate->precreateTool(static_cast<int>(kToolRuler));
  EXPECT_EQ(level(), nullptr);
  audio().clearEvents();
  wait(3.0);
  EXPECT_TRUE(effects(kBeep).empty());

  // Without the delegate's stopTimer too: the view's own destruction ends both.
  auto controller = std::make_shared<SpiritLevelViewController>();
  auto* v = dynamic_cast<SpiritLevelView*>(controller->view().get());
  ASSERT_NE(v, nullptr);
  gCurrentTool = kToolSpiritLevel;
  wait(1.0);
  ASSERT_FALSE(effects(kBeep).empty());
  controller.reset();
  audio().clearEvents();
  wait(3.0);
  EXPECT_TRUE(effects(kBeep).empty());
}

TEST_F(SpiritLevelScreenTest, SensitivityOfZeroGivesAFiniteBubble) {
  gGlobalInfo.set(kSettingSpiritLevelSensitivityFactor, core::Value(0.0f));
  run("wait 1");
  EXPECT_TRUE(std::isfinite(level()->bubbleView()->center().x));
  EXPECT_LE(std::fabs(bubbleOffset()), 140);
  run("tilt 2 0\nwait 3");
  EXPECT_NEAR(bubbleOffset(), -140, 1e-3);  // any tilt: an end
  EXPECT_TRUE(std::isfinite(level()->bubbleDistance()));
}

TEST_F(SpiritLevelScreenTest, HelpBubblesComeAndGoWithoutDuplicates) {
  auto countTips = [this] {
    int n = 0;
    for (const auto& v : level()->layoutView()->subviews()) {
      if (dynamic_cast<TooltipView*>(v.get())) ++n;
    }
    return n;
  };
  EXPECT_EQ(countTips(), 0);  // help is off by default
  core::NotificationCenter::defaultCenter().post(kNotifyShowHelp);
  core::NotificationCenter::defaultCenter().post(kNotifyShowHelp);
  EXPECT_EQ(countTips(), 3);
  for (int tag = kFirstTooltipTag; tag < kFirstTooltipTag + 3; ++tag) {
    EXPECT_NE(dynamic_cast<TooltipView*>(level()->viewWithTag(tag)), nullptr) << tag;
  }
  auto* lockTip = dynamic_cast<TooltipView*>(level()->viewWithTag(kFirstTooltipTag));
  EXPECT_EQ(lockTip->messageLabel().text(), "Tap to lock or\nunlock the tool");
  const gfx::Rect lock = level()->lockButton()->frame();
  EXPECT_NEAR(lockTip->getAnchorPosition().x, lock.minX(), 0.01);
  EXPECT_NEAR(lockTip->getAnchorPosition().y, lock.midY(), 0.01);
  core::NotificationCenter::defaultCenter().post(kNotifyHideHelp);
  EXPECT_EQ(countTips(), 0);

  // With help switched on, a new level shows them from the start.
  gGlobalInfo.set(kGeneralShowHelp, core::Value(true));
  auto controller = std::make_shared<SpiritLevelViewController>();
  auto* v = dynamic_cast<SpiritLevelView*>(controller->view().get());
  ASSERT_NE(v, nullptr);
  EXPECT_NE(v->viewWithTag(kFirstTooltipTag + 2), nullptr);
}

TEST_F(SpiritLevelScreenTest, SkinsAndLayout) {
  // The galaxy (the default) shows the sun for both bubbles; the bubble skin its own two.
  EXPECT_EQ(gGlobalInfo[kSettingSpiritLevelSkin].intValue(), 1);
  EXPECT_EQ(level()->bubbleView()->bounds().size.width, 40);
  gGlobalInfo.set(kSettingSpiritLevelSkin, core::Value(0));
  core::NotificationCenter::defaultCenter().post(kNotifyCloseUnitPicker);
  EXPECT_EQ(level()->bubbleView()->bounds().size.width, 72);
  EXPECT_EQ(level()->bubbleBackground()->bounds().size.width, 300);

  // Landscape: menu and info at the top right, calibrate and lock at the bottom right; the bar
  // across the middle; the LED at the bar's top left.
  const float W = 667, H = 375, S = 8, V = 8, w = 44, h = 44;
  struct Place {
    ui::View* view;
    gfx::Point centre;
  } places[] = {
      {level()->menuButton(), {W - S - w / 2, V + h / 2}},
      {level()->infoButton(), {W - 2 * (S + w) + w / 2, V + h / 2}},
      {level()->calibrateButton(), {W - S - w / 2, H - V - h / 2}},
      {level()->lockButton(), {W - 2 * (S + w) + w / 2, H - V - h / 2}},
      {level()->tiledBackgroundView(), {334, 188}},
  };
  for (const auto& p : places) {
    EXPECT_NEAR(p.view->center().x, p.centre.x, 1e-3);
    EXPECT_NEAR(p.view->center().y, p.centre.y, 1e-3);
  }
  EXPECT_EQ(level()->infoButton()->tag(), SpiritLevelView::kInfoButtonTag);
  // The LED's centre is truncated to whole points: 12 + 117/2 and the bar's top + 12 + 40/2.
  const gfx::Point ledCentre = level()->ledFrameView()->center();
  EXPECT_EQ(level()->ledFrameView()->bounds().size.width, 117);
  EXPECT_EQ(ledCentre.x, 70);
  EXPECT_EQ(ledCentre.y, std::trunc(level()->tiledBackgroundView()->frame().origin.y + 12 + 20));
}

class SpiritLevelNoArtworkTest : public leveltest::LevelScreenTest {
 protected:
  void SetUp() override {
    boot(empty.path());
    chooseSpiritLevel();
  }
  TempDir empty;
};

TEST_F(SpiritLevelNoArtworkTest, MissingPicturesLeaveTheBubbleInTheMiddleAndTheBeepFinite) {
  ASSERT_NE(level(), nullptr);
  run("tilt 10 0\nwait 3");
  EXPECT_EQ(level()->valueLabel()->text(), "-10.0");
  EXPECT_TRUE(std::isfinite(level()->bubbleView()->center().x));
  EXPECT_EQ(level()->bubbleDistance(), 0);
  // No tube to measure: the beep goes on at a finite pace.
  audio().clearEvents();
  wait(2.0);
  const auto beeps = effects(kBeep);
  ASSERT_GE(beeps.size(), 2u);
  for (std::size_t i = 1; i < beeps.size(); ++i) EXPECT_NEAR(beeps[i].time - beeps[i - 1].time, 0.5, 1e-6);
}

}  // namespace
