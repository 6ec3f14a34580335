// The surface level's screen, booted headless: both readings end to end, calibration per side,
// turning with the bubble still moving, the LED tap on either row, lock, the beep, skins, help,
// settings refresh, release, and missing artwork.
#include <cmath>
#include <numbers>

#include "App/EventNames.h"
#include "App/SettingsKeys.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Common/LedScreenView.h"
#include "Common/TooltipView.h"
#include "LevelTestSupport.h"
#include "LevelTools/SurfaceLevelCalibration.h"
#include "LevelTools/SurfaceLevelView.h"
#include "LevelTools/SurfaceLevelViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRad = kPi / 180;
constexpr const char* kBeep = "soundfx/beep.wav";
constexpr float kRm = 56;  // (152 − 40) / 2: the vial's background less the bubble, halved

class SurfaceLevelScreenTest : public leveltest::LevelScreenTest {
 protected:
  void SetUp() override {
    boot();
    chooseTool(kToolSurfaceLevel);
    ASSERT_NE(level(), nullptr);
  }
  SurfaceLevelView* level() const { return toolView<SurfaceLevelView>(kToolSurfaceLevel); }
  std::string row(int r) const {
    return level()->label(r, SurfaceLevelView::kCaption)->text() + " " +
           level()->label(r, SurfaceLevelView::kValue)->text() + " " + level()->label(r, SurfaceLevelView::kUnit)->text();
  }
  // The bubble's centre from the middle of the bar, with up positive.
  gfx::Point bubbleOffset() const {
    const gfx::Rect strip = level()->tiledBackgroundView()->bounds();
    const gfx::Point c = level()->bubbleView()->center();
    return {c.x - strip.midX(), strip.midY() - c.y};
  }
  // Taps a point of the LED screen given as fractions of its size.
  void tapLed(float fx, float fy) {
    const gfx::Rect b = level()->ledFrameView()->bounds();
    const gfx::Point p = level()->ledFrameView()->convertPointToView({b.size.width * fx, b.size.height * fy}, nullptr);
    run("tap " + std::to_string(p.x) + " " + std::to_string(p.y));
  }
};

TEST_F(SurfaceLevelScreenTest, TiltedOnSide3ReadsBothWorkedAngles) {
  // Pitch 10°, roll 5°: gravity (−sin 5°, −cos 5°·sin 10°, −cos 5°·cos 10°)
  //   = (−0.087156, −0.172987, −0.981060).
  // Ozy = atan2(z, y) = −100°, validated 10°: A = −10°. Ozx = atan2(z, x): tan = 0.088838, so
  // −(180° − 84.923°), validated 5.077°: B = 5.077°. Both lie, so on side 3 X = A and Y = B.
  // At the default sensitivity of 90° the scale is Rm: fx = 56·sin(−10°) = −9.724,
  // fy = 56·sin 5.077° = 4.955 (up).
  run("tilt 10 5\nwait 6");
  EXPECT_EQ(level()->orientation(), core::DeviceOrientation::LandscapeLeft);
  EXPECT_EQ(row(0), "X: -10.0 ~");
  EXPECT_EQ(row(1), "Y: 5.1 ~");
  EXPECT_NEAR(bubbleOffset().x, -9.724, 2e-3);
  EXPECT_NEAR(bubbleOffset().y, 4.955, 2e-3);
  const double length = std::hypot(9.724, 4.955);
  EXPECT_NEAR(level()->bubbleDistance(), length, 2e-3);
  EXPECT_NEAR(level()->indicatorView()->alpha(), 1 - length / kRm, 1e-4);
  // r = 10.914 / 56 = 0.1949: full volume, the next beep 1.5·r + 0.5 = 0.792 s later.
  audio().clearEvents();
  wait(3);
  const auto beeps = effects(kBeep);
  ASSERT_GE(beeps.size(), 3u);
  EXPECT_NEAR(beeps[2].time - beeps[1].time, 1.5 * length / kRm + 0.5, 1e-3);
  EXPECT_FLOAT_EQ(beeps[1].gain, 0.5f);
}

TEST_F(SurfaceLevelScreenTest, EachSideKeepsItsOwnCalibration) {
  run("tilt 10 5\nwait 6");
  // Side 3, then side 4 (A and B read negated there), then side 3 again.
  tap(*level()->calibrateButton());
  EXPECT_FALSE(effects("soundfx/tick.wav").empty());
  wait(1);
  EXPECT_EQ(row(0), "X: 0.0 ~");
  EXPECT_EQ(row(1), "Y: 0.0 ~");
  EXPECT_NEAR(bubbleOffset().x, 0, 1e-3);
  EXPECT_NEAR(bubbleOffset().y, 0, 1e-3);
  EXPECT_NEAR(level()->indicatorView()->alpha(), 1, 1e-4);
  EXPECT_NEAR(gGlobalInfo[kSurfaceLevelOffsetLeftX].floatValue(), 10 * kRad, 1e-4);
  EXPECT_NEAR(gGlobalInfo[SurfaceLevelCalibration::kLeftX].floatValue(), 9.724, 2e-3);

  ui::Device::current().setOrientation(core::DeviceOrientation::LandscapeRight);
  wait(1);
  EXPECT_EQ(level()->orientation(), core::DeviceOrientation::LandscapeRight);
  EXPECT_EQ(row(0), "X: 10.0 ~");
  EXPECT_EQ(row(1), "Y: -5.1 ~");
  tap(*level()->calibrateButton());
  wait(1);
  EXPECT_EQ(row(0), "X: 0.0 ~");
  EXPECT_EQ(row(1), "Y: 0.0 ~");

  ui::Device::current().setOrientation(core::DeviceOrientation::LandscapeLeft);
  wait(1);
  EXPECT_EQ(row(0), "X: 0.0 ~");
  EXPECT_NEAR(bubbleOffset().x, 0, 1e-3);
  EXPECT_NEAR(gGlobalInfo[kSurfaceLevelOffsetLeftX].floatValue(), 10 * kRad, 1e-4);
}

TEST_F(SurfaceLevelScreenTest, StoredSideThatIsNoLandscapeSideCalibratesNothing) {
  gGlobalInfo.set(kSettingSurfaceLevelLastOrientation, core::Value(1));
  auto controller = std::make_shared<SurfaceLevelViewController>();
  auto* v = dynamic_cast<SurfaceLevelView*>(controller->view().get());
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->orientation(), core::DeviceOrientation::Unknown);
  run("tilt 10 5\nwait 6");
  const core::Value before = gGlobalInfo;
  v->onCalibrate();
  EXPECT_EQ(gGlobalInfo, before);
}

TEST_F(SurfaceLevelScreenTest, SamplesDuringTheTurnMoveTheBubble) {
  run("tilt 10 0\nwait 4");
  const gfx::Point before = bubbleOffset();
  ui::Device::current().setOrientation(core::DeviceOrientation::LandscapeRight);
  EXPECT_EQ(gGlobalInfo[kSettingSurfaceLevelLastOrientation].intValue(), 4);
  // Within the half-second turn the readings already follow side 4 and the bubble moves.
  wait(0.25);
  EXPECT_NE(row(0), "X: -10.0 ~");
  EXPECT_GT(bubbleOffset().x, before.x);
  wait(3);
  EXPECT_EQ(row(0), "X: 10.0 ~");
  EXPECT_NEAR(level()->transform().b, -1.0, 1e-6);
  // The LED turned with the bar: it is still at the bar's top left.
  EXPECT_EQ(level()->ledFrameView()->superview(), level()->tiledBackgroundView());
  EXPECT_EQ(level()->ledFrameView()->frame().origin.x, 12);
  EXPECT_EQ(level()->ledFrameView()->frame().origin.y, 12);
}

TEST_F(SurfaceLevelScreenTest, TapOnEitherLedRowCyclesTheUnitAlsoWhenLocked) {
  run("tilt 10 5\nwait 6");
  struct Step {
    float rowFraction;  // where on the LED the tap lands
    bool lockFirst;
    int unit;
    const char* x;
    const char* y;
    float unitFontSize;  // the small face for radians and gradians, on both rows
  };
  const Step steps[] = {
      {0.75f, false, 1, "X: -0.2 rad", "Y: 0.1 rad", 10}, {0.25f, false, 2, "X: -11.1 grad", "Y: 5.6 grad", 10},
      {0.75f, true, 3, "X: -17.6 %", "Y: 8.9 %", 12},     {0.75f, false, 0, "X: -10.0 ~", "Y: 5.1 ~", 12},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.unit);
    if (s.lockFirst) tap(*level()->lockButton());
    tapLed(0.5f, s.rowFraction);
    EXPECT_EQ(gGlobalInfo[kSettingSurfaceLevelUnit].intValue(), s.unit);
    EXPECT_EQ(row(0), s.x);
    EXPECT_EQ(row(1), s.y);
    for (int r = 0; r < 2; ++r) {
      EXPECT_EQ(level()->label(r, SurfaceLevelView::kUnit)->font().pointSize(), s.unitFontSize);
      // Caption, value and unit stand in a line, 3 points apart.
      const gfx::Rect caption = level()->label(r, SurfaceLevelView::kCaption)->frame();
      const gfx::Rect value = level()->label(r, SurfaceLevelView::kValue)->frame();
      EXPECT_FLOAT_EQ(value.minX(), caption.maxX() + 3);
      EXPECT_FLOAT_EQ(level()->label(r, SurfaceLevelView::kUnit)->frame().minX(), value.maxX() + 3);
    }
  }
  // A tap beside the LED changes nothing.
  run("tap 20 20");
  EXPECT_EQ(gGlobalInfo[kSettingSurfaceLevelUnit].intValue(), 0);
}

TEST_F(SurfaceLevelScreenTest, LockFreezesAndResumeKeepsItFrozenWithOneBeepChain) {
  run("tilt 10 5\nwait 6");
  tap(*level()->lockButton());
  EXPECT_TRUE(level()->isLocked());
  const gfx::Point frozen = bubbleOffset();
  run("tilt -10 5\nwait 2");
  gAppDelegate->pause();
  gAppDelegate->resume();
  level()->resume();
  wait(2);
  EXPECT_TRUE(level()->isLocked());
  EXPECT_FALSE(level()->isAccelerometerActive());
  EXPECT_EQ(row(0), "X: -10.0 ~");
  EXPECT_EQ(bubbleOffset().x, frozen.x);
  // Locked: the chain runs on, silent, and never doubles.
  audio().clearEvents();
  const double next = level()->nextBeepTime();
  wait(0.01);
  EXPECT_TRUE(level()->isBeepChainRunning());
  EXPECT_TRUE(effects(kBeep).empty());
  EXPECT_GE(level()->nextBeepTime(), next);

  tap(*level()->lockButton());
  EXPECT_TRUE(level()->isAccelerometerActive());
  wait(6);
  EXPECT_EQ(row(0), "X: 10.0 ~");  // pitch −10° now
}

TEST_F(SurfaceLevelScreenTest, BeyondTheSensitivityTheBeepIsSilentAndSlow) {
  gGlobalInfo.set(kSettingSurfaceLevelSensitivityFactor, core::Value(static_cast<float>(3 * kRad)));
  run("tilt 10 10\nwait 6");
  const gfx::Point at = bubbleOffset();
  EXPECT_NEAR(std::hypot(at.x, at.y), kRm, 1e-3);
  EXPECT_LT(at.x, 0);
  EXPECT_GT(at.y, 0);
  EXPECT_GT(level()->bubbleDistance(), kRm);
  EXPECT_EQ(level()->indicatorView()->alpha(), 0);
  audio().clearEvents();
  wait(12);
  const auto beeps = effects(kBeep);
  ASSERT_GE(beeps.size(), 2u);
  for (const auto& b : beeps) EXPECT_EQ(b.gain, 0.0f);
  EXPECT_GT(beeps[1].time - beeps[0].time, 2.0);
}

TEST_F(SurfaceLevelScreenTest, DamagedSensitivityGivesAFiniteBubble) {
  for (float s : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    gGlobalInfo.set(kSettingSurfaceLevelSensitivityFactor, core::Value(s));
    run("tilt 3 0\nwait 1");
    EXPECT_TRUE(std::isfinite(bubbleOffset().x)) << s;
    EXPECT_TRUE(std::isfinite(bubbleOffset().y)) << s;
    EXPECT_TRUE(std::isfinite(level()->indicatorView()->alpha())) << s;
    EXPECT_TRUE(std::isfinite(level()->nextBeepTime())) << s;
  }
}

TEST_F(SurfaceLevelScreenTest, SkinsLayoutAndStacking) {
  auto centrePixel = [](const gfx::Image& i) { return i.pixel(i.pixelWidth() / 2, i.pixelHeight() / 2); };
  struct Case {
    int skin;
    const char* background;
    const char* bubble;
  };
  const Case cases[] = {{0, "surface_level_background_hexagon.png", "surface_level_bubble.png"},
                        {1, "surface_level_background_galaxy.png", "bubble_level_sun.png"},
                        {7, "surface_level_background_galaxy.png", "bubble_level_sun.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skin);
    gGlobalInfo.set(kSettingSurfaceLevelSkin, core::Value(c.skin));
    core::NotificationCenter::defaultCenter().post(kNotifyCloseUnitPicker);
    EXPECT_EQ(centrePixel(level()->surfaceBackground()->image()), centrePixel(loadImageWithName(c.background)));
    EXPECT_EQ(centrePixel(level()->bubbleView()->image()), centrePixel(loadImageWithName(c.bubble)));
    EXPECT_FLOAT_EQ(level()->bubbleRadius(), kRm);
    // The bubble goes back to the middle until the next sample.
    EXPECT_EQ(bubbleOffset().x, 0);
  }
  // From the bottom: ditch, rim, holes, background, pipes, bubble, ring, marks; the LED on top.
  const auto& kids = level()->tiledBackgroundView()->subviews();
  auto indexOf = [&](const ui::View* v) {
    for (std::size_t i = 0; i < kids.size(); ++i) {
      if (kids[i].get() == v) return static_cast<int>(i);
    }
    return -1;
  };
  const int background = indexOf(level()->surfaceBackground());
  const int bubble = indexOf(level()->bubbleView());
  const int ring = indexOf(level()->ringView());
  const int marks = indexOf(level()->indicatorView());
  EXPECT_GT(background, 3);
  EXPECT_LT(background, bubble);
  EXPECT_LT(bubble, ring);
  EXPECT_LT(ring, marks);
  EXPECT_LT(marks, indexOf(level()->ledFrameView()));
  // The ring (its origin rounded) and the marks (exactly) sit on the bar's middle.
  const gfx::Rect strip = level()->tiledBackgroundView()->bounds();
  EXPECT_NEAR(level()->ringView()->center().x, strip.midX(), 0.5);
  EXPECT_NEAR(level()->ringView()->center().y, strip.midY(), 0.5);
  EXPECT_EQ(level()->indicatorView()->center().x, strip.midX());
  EXPECT_EQ(level()->indicatorView()->center().y, strip.midY());
  EXPECT_EQ(level()->infoButton()->tag(), SurfaceLevelView::kInfoButtonTag);
}

TEST_F(SurfaceLevelScreenTest, HelpBubblesComeAndGoWithoutDuplicates) {
  auto countTips = [this] {
    int n = 0;
    for (const auto& v : level()->layoutView()->subviews()) {
      if (dynamic_cast<TooltipView*>(v.get())) ++n;
    }
    return n;
  };
  EXPECT_EQ(countTips(), 0);
  core::NotificationCenter::defaultCenter().post(kNotifyShowHelp);
  core::NotificationCenter::defaultCenter().post(kNotifyShowHelp);
  EXPECT_EQ(countTips(), 3);
  auto* calibrateTip = dynamic_cast<TooltipView*>(level()->viewWithTag(kFirstTooltipTag + 2));
  ASSERT_NE(calibrateTip, nullptr);
  EXPECT_EQ(calibrateTip->messageLabel().text(), "Tap to calibrate");
  core::NotificationCenter::defaultCenter().post(kNotifyHideHelp);
  EXPECT_EQ(countTips(), 0);
}

TEST_F(SurfaceLevelScreenTest, SettingsChangesApplyAtOnceAndReleaseEndsTheTimers) {
  gGlobalInfo.set(kSettingSurfaceLevelFilteringFactor, core::Value(0.31f));
  core::NotificationCenter::defaultCenter().post(kNotifyUpdateSettingsChanged);
  EXPECT_FLOAT_EQ(level()->filter().filteringFactor(), 0.31f);

  gAppDelegate->precreateTool(static_cast<int>(kToolRuler));
  EXPECT_EQ(level(), nullptr);
  audio().clearEvents();
  wait(3.0);
  EXPECT_TRUE(effects(kBeep).empty());
}

class SurfaceLevelNoArtworkTest : public leveltest::LevelScreenTest {
 protected:
  void SetUp() override {
    boot(empty.path());
    chooseTool(kToolSurfaceLevel);
  }
  TempDir empty;
};

TEST_F(SurfaceLevelNoArtworkTest, MissingPicturesLeaveTheBubbleInTheMiddleAndTheBeepFinite) {
  auto* v = toolView<SurfaceLevelView>(kToolSurfaceLevel);
  ASSERT_NE(v, nullptr);
  run("tilt 10 5\nwait 3");
  EXPECT_EQ(v->label(0, SurfaceLevelView::kValue)->text(), "-10.0");
  EXPECT_TRUE(std::isfinite(v->bubbleView()->center().x));
  EXPECT_EQ(v->indicatorView()->alpha(), 1);
  audio().clearEvents();
  wait(2.0);
  const auto beeps = effects(kBeep);
  ASSERT_GE(beeps.size(), 2u);
  for (std::size_t i = 1; i < beeps.size(); ++i) EXPECT_NEAR(beeps[i].time - beeps[i - 1].time, 0.5, 1e-6);
}

}  // namespace
