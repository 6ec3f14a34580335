// The plumb bob's screen and page, booted headless: the LED tap while locked, the lock across the
// menu, the lamp, the orientation a calibration keeps, the calibration file across a new screen,
// the page's slider and its confirmed reset, a reset that cannot write, and the whole way there
// and back through the menu and the settings screen.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "App/EventNames.h"
#include "App/MenuView.h"
#include "App/SettingsKeys.h"
#include "Common/LedScreenView.h"
#include "Common/TooltipView.h"
#include "LevelTestSupport.h"
#include "LevelTools/PlumbBobCalibrationFile.h"
#include "LevelTools/PlumbBobSettingsView.h"
#include "LevelTools/PlumbBobView.h"
#include "LevelTools/PlumbBobViewController.h"
#include "Platform/Core/AtomicFile.h"
#include "Platform/Devices/DeviceAttitude.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRad = kPi / 180;

class PlumbBobScreenTest : public leveltest::LevelSettingsPageTest<PlumbBobSettingsView> {
 protected:
  void SetUp() override { bootOn(kToolPlumbBob); }
  PlumbBobView* bob() const { return toolView<PlumbBobView>(kToolPlumbBob); }
  std::string row(int r) const {
    return bob()->label(r, PlumbBobView::kValue)->text() + " " + bob()->label(r, PlumbBobView::kUnit)->text();
  }
  void hold(double pitch, double roll) {
    dev::DeviceAttitude a;
    a.pitch = pitch;
    a.roll = roll;
    motion().setAttitude(a);
    wait(6);
  }
  std::string fileBytes() const {
    std::ifstream in(PlumbBobCalibrationFile::path(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

TEST_F(PlumbBobScreenTest, CalibrateUprightThenTiltReadsTheWorkedAngles) {
  ASSERT_NE(bob(), nullptr);
  // No file until the first calibrate.
  EXPECT_FALSE(std::filesystem::exists(PlumbBobCalibrationFile::path()));
  hold(90, 0);  // upright portrait: (0, −1, 0)
  tap(*bob()->calibrateButton());
  EXPECT_EQ(row(0), "0.0 ~");
  EXPECT_EQ(row(1), "0.0 ~");
  const std::string bytes = fileBytes();
  ASSERT_EQ(bytes.size(), 152u);
  const auto saved = PlumbBobCalibrationFile::decode(bytes);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->orientation, 1);
  // Q = diag(1, −1, 1, 1) with (−a_x, a_y, −a_z, 1) as its last row.
  const double q[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1};
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(saved->q.elements()[i], q[i], 1e-4) << i;

  // Pitch 100°: v = (0, −cos 10°, sin 10°). Projected: X = 0, Z = sin 10° = 0.173648. At the
  // default 1 rad the wall dot moves 38 / sin 1 · Z = 7.842 down. The angles: Oxy stays 0;
  // atan2(z, y) = 170°, validated 100°, turned a quarter: 10°. Portrait: X = −0, Y = 10°.
  hold(100, 0);
  EXPECT_EQ(row(0), "0.0 ~");
  EXPECT_EQ(row(1), "10.0 ~");
  EXPECT_NEAR(bob()->lastPlacement().fz, 38 / std::sin(1.0) * std::sin(10 * kRad), 1e-3);
  EXPECT_NEAR(bob()->wallRedDotView()->transform().ty, bob()->lastPlacement().fz, 1e-6);
  EXPECT_NEAR(bob()->bubbleDistance(), 7.842, 1e-3);

  // A new screen (as after a restart) reads the same calibration from the file.
  auto controller = std::make_shared<PlumbBobViewController>();
  auto* fresh = dynamic_cast<PlumbBobView*>(controller->view().get());
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->calibration(), bob()->calibration());
}

TEST_F(PlumbBobScreenTest, LedTapCyclesTheUnitAlsoWhileLockedAndTheLockHoldsAcrossTheMenu) {
  hold(90, 0);
  tap(*bob()->calibrateButton());
  hold(100, 0);
  tap(*bob()->lockButton());
  EXPECT_TRUE(bob()->isLocked());
  gAppDelegate->pause();
  gAppDelegate->resume();
  bob()->resume();
  hold(120, 0);
  EXPECT_TRUE(bob()->isLocked());
  EXPECT_FALSE(bob()->isAccelerometerActive());
  EXPECT_EQ(row(1), "10.0 ~");
  const char* expected[] = {"0.2 rad", "11.1 grad", "17.6 %", "10.0 ~"};
  for (int i = 0; i < 4; ++i) {
    tap(*bob()->ledFrameView());
    EXPECT_EQ(gGlobalInfo[kSettingPlumbBobUnit].intValue(), (i + 1) % 4);
    EXPECT_EQ(row(1), expected[i]);
    EXPECT_EQ(bob()->label(0, PlumbBobView::kUnit)->font().pointSize(), i < 2 ? 10 : 12) << i;
  }
  tap(*bob()->lockButton());
  wait(6);
  EXPECT_EQ(row(1), "30.0 ~");
}

TEST_F(PlumbBobScreenTest, LampOrientationAndHelp) {
  tap(*bob()->lampSwitch());
  wait(0.5);
  EXPECT_EQ(bob()->lampLightView()->alpha(), 0);
  EXPECT_EQ(bob()->wallRedDotView()->alpha(), 0);
  tap(*bob()->lampSwitch());
  wait(0.5);
  EXPECT_EQ(bob()->lampLightView()->alpha(), 1);
  EXPECT_EQ(bob()->wallRedDotView()->alpha(), 1);

  // Turning the phone turns nothing; the next calibration keeps the orientation.
  const gfx::AffineTransform before = bob()->transform();
  ui::Device::current().setOrientation(core::DeviceOrientation::LandscapeLeft);
  wait(1);
  EXPECT_EQ(bob()->transform().b, before.b);
  EXPECT_EQ(bob()->currentOrientation(), core::DeviceOrientation::LandscapeLeft);
  tap(*bob()->calibrateButton());
  EXPECT_EQ(bob()->calibration().orientation, 3);

  core::NotificationCenter::defaultCenter().post(kNotifyShowHelp);
  core::NotificationCenter::defaultCenter().post(kNotifyShowHelp);
  int tips = 0;
  for (const auto& v : bob()->layoutView()->subviews()) tips += dynamic_cast<TooltipView*>(v.get()) != nullptr;
  EXPECT_EQ(tips, 4);
  auto* lamp = dynamic_cast<TooltipView*>(bob()->viewWithTag(kFirstTooltipTag + 3));
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->messageLabel().text(), "Tap to show/hide\nthe secondary\nposition indicator");
  core::NotificationCenter::defaultCenter().post(kNotifyHideHelp);
  tips = 0;
  for (const auto& v : bob()->layoutView()->subviews()) tips += dynamic_cast<TooltipView*>(v.get()) != nullptr;
  EXPECT_EQ(tips, 0);
}

TEST_F(PlumbBobScreenTest, PageSliderResetAndAFailedReset) {
  // The slider's ends: right 15°, left 90°; the default 1 rad sits at 105° − 57.3°.
  ASSERT_NE(page->sensitivitySlider(), nullptr);
  EXPECT_NEAR(page->sensitivitySlider()->value(), 105 * kRad - 1.0, 1e-5);
  slideTo(page->sensitivitySlider()->maximumValue());
  EXPECT_NEAR(gGlobalInfo[kSettingPlumbBobSensitivityFactor].floatValue(), 15 * kRad, 1e-6);
  slideTo(page->sensitivitySlider()->minimumValue());
  EXPECT_NEAR(gGlobalInfo[kSettingPlumbBobSensitivityFactor].floatValue(), 90 * kRad, 1e-6);

  // The unit row clicks and opens picker 19.
  audio().clearEvents();
  select(0);
  ASSERT_EQ(pickers.size(), 1u);
  EXPECT_EQ(pickers[0]["pickerType"].intValue(), 19);
  EXPECT_FALSE(effects("soundfx/menu_item_rotated.wav").empty());
  EXPECT_EQ(page->numberOfSectionsInTableView(*page->settingsTable()), 3);

  hold(80, 20);
  tap(*bob()->calibrateButton());
  ASSERT_NE(bob()->calibration(), PlumbBobCalibration::defaults());
  int resets = 0;
  core::Subscription s = core::NotificationCenter::defaultCenter().addObserver(
      kNotifyResetPlumbBobCalibration, [&](const core::Notification&) { ++resets; });

  // Cancel changes nothing; a reset that cannot write posts nothing and keeps the calibration.
  const PlumbBobCalibration kept = bob()->calibration();
  select(2);
  answer(1);
  EXPECT_EQ(bob()->calibration(), kept);
  core::AtomicFile::setStepHookForTesting([](core::AtomicFile::Step s) { return s == core::AtomicFile::Step::Create ? EACCES : 0; });
  select(2);
  answer(0);
  core::AtomicFile::setStepHookForTesting({});
  EXPECT_EQ(resets, 0);
  EXPECT_EQ(bob()->calibration(), kept);
  EXPECT_EQ(PlumbBobCalibrationFile::load(PlumbBobCalibrationFile::path()), kept);

  // OK: the default on disk and in the live view.
  select(2);
  answer(0);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(PlumbBobCalibrationFile::decode(fileBytes()), PlumbBobCalibration::defaults());
  EXPECT_EQ(bob()->calibration(), PlumbBobCalibration::defaults());
}

TEST_F(PlumbBobScreenTest, DamagedSensitivityAndFilterStayFinite) {
  for (float s : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    gGlobalInfo.set(kSettingPlumbBobSensitivityFactor, core::Value(s));
    hold(70, 10);
    const gfx::AffineTransform t = bob()->bobContainer()->transform();
    for (double v : {t.a, t.b, t.c, t.d, t.tx, t.ty}) EXPECT_TRUE(std::isfinite(v)) << s;
    EXPECT_TRUE(std::isfinite(bob()->wallRedDotView()->transform().tx)) << s;
    EXPECT_TRUE(std::isfinite(bob()->nextBeepTime())) << s;
  }
}

}  // namespace
