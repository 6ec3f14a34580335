// The plumb bob as a user reaches it: through the wheel menu, held upright and calibrated, tilted
// and read, then reset from its settings page and back, with the calibration file checked on the
// way.
#include <fstream>
#include <iterator>
#include <string>

#include "App/SettingsViewController.h"
#include "App/UINavigationBar_CustomBackground.h"
#include "App/UIViewStackManager.h"
#include "Common/CustomAlertView.h"
#include "Common/UIView_Settings.h"
#include "LevelTestSupport.h"
#include "LevelTools/PlumbBobCalibrationFile.h"
#include "LevelTools/PlumbBobView.h"
#include "Platform/Devices/DeviceAttitude.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"

namespace {

// The wheel's centre at (188, 479) on the 375 × 667 phone: a 120° drag (two items on) and three
// taps on the upper-left piece (one more each) bring the plumb bob to the top; the middle confirms.
constexpr const char* kToPlumbBob =
    "wait 2\n"
    "drag 75.4 414 300.6 414 0.5\n"
    "wait 0.3\n"
    "tap 75.4 414\nwait 0.3\n"
    "tap 75.4 414\nwait 0.3\n"
    "tap 75.4 414\nwait 0.3\n"
    "tap 188 479\n"
    "wait 2\n";

class PlumbBobEndToEndTest : public leveltest::LevelScreenTest {
 protected:
  PlumbBobView* bob() const { return toolView<PlumbBobView>(kToolPlumbBob); }
  std::string reading() const {
    return bob()->label(0, PlumbBobView::kValue)->text() + " " + bob()->label(1, PlumbBobView::kValue)->text();
  }
  static std::string file() {
    std::ifstream in(PlumbBobCalibrationFile::path(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void tapRow(UIView_Settings& page, int section) {
    ui::TableView& t = *page.settingsTable();
    const gfx::Rect r = t.convertRectToView(t.rectForRowAtIndexPath(ui::IndexPath::forRow(0, section)), nullptr);
    run("tap " + std::to_string(r.midX()) + " " + std::to_string(r.midY()) + "\nwait 0.5");
  }

  TempDir bundle;
};

TEST_F(PlumbBobEndToEndTest, MenuCalibrateTiltResetAndBack) {
  boot(leveltest::bundleWithSettingsPictures(bundle));
  run(kToPlumbBob);
  ASSERT_NE(bob(), nullptr);
  EXPECT_EQ(gCurrentTool, kToolPlumbBob);

  // Upright portrait, calibrated: the file holds orientation 1 and Q = diag(1, −1, 1, 1) with
  // (−a_x, a_y, −a_z, 1) = (0, −1, 0, 1) below.
  run("orientation 1\nwait 6");
  tap(*bob()->calibrateButton());
  const auto saved = PlumbBobCalibrationFile::decode(file());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->orientation, 1);
  const double q[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1};
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(saved->q.elements()[i], q[i], 1e-4) << i;
  EXPECT_EQ(reading(), "0.0 0.0");

  // Pitch 100°, roll 5°: v = (−sin 5°, −cos 5°·sin 100°, −cos 5°·cos 100°). Oxy = atan2(y, x)
  // = −(180° − 84.94°) validates to 5.06°, so X = −5.1; atan2(z, y) = 170.0° validates to 100.0°,
  // less 90°: Y = 10.0.
  dev::DeviceAttitude a;
  a.pitch = 100;
  a.roll = 5;
  motion().setAttitude(a);
  wait(6);
  EXPECT_EQ(reading(), "-5.1 10.0");

  // Settings, Reset, OK, Done: the default on disk, in the live view, and the reading from it.
  tap(*bob()->infoButton());
  wait(1);
  SettingsViewController* screen = gAppDelegate->settingsViewController();
  ASSERT_NE(screen, nullptr);
  auto* page = dynamic_cast<UIView_Settings*>(screen->viewStack()->headView());
  ASSERT_NE(page, nullptr);
  tapRow(*page, 2);
  ui::View* ok = host->session().window()->viewWithTag(CustomAlertView::kFirstButtonTag);
  ASSERT_NE(ok, nullptr);
  tap(*ok);
  wait(1.5);
  EXPECT_EQ(file(), PlumbBobCalibrationFile::encode(PlumbBobCalibration::defaults()));
  auto* item = screen->navigationBar()->topItem();
  ASSERT_NE(item, nullptr);
  tap(*item->rightBarButtonItem()->customView());
  wait(1.5);
  EXPECT_EQ(gCurrentTool, kToolPlumbBob);
  ASSERT_NE(bob(), nullptr);
  EXPECT_EQ(bob()->calibration(), PlumbBobCalibration::defaults());
  wait(1);
  EXPECT_EQ(reading(), "-5.1 10.0");
}

}  // namespace
