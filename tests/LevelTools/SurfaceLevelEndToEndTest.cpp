// The surface level as a user reaches it: through the wheel menu, tilted flat on side 3, read,
// calibrated, off to the menu and back, with the calibration in the settings file at the end.
#include <string>

#include "App/GlobalInfo.h"
#include "App/MenuView.h"
#include "App/SettingsFile.h"
#include "App/SettingsKeys.h"
#include "LevelTestSupport.h"
#include "LevelTools/SurfaceLevelView.h"
#include "Platform/Host/ViewTreeDump.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"

namespace {

// Portrait on the 375 × 667 phone, the wheel's centre at (188, 479): a drag of 120° along the
// chord (two items on) and two taps on the upper-left piece (one more each) bring the surface
// level to the top; a tap in the middle confirms it.
constexpr const char* kToSurfaceLevel =
    "wait 2\n"
    "drag 75.4 414 300.6 414 0.5\n"
    "wait 0.3\n"
    "tap 75.4 414\n"
    "wait 0.3\n"
    "tap 75.4 414\n"
    "wait 0.3\n"
    "tap 188 479\n"
    "wait 2\n";

class SurfaceLevelEndToEndTest : public leveltest::LevelScreenTest {
 protected:
  SurfaceLevelView* level() const { return toolView<SurfaceLevelView>(kToolSurfaceLevel); }
  std::string screen() const { return host::dumpViewTree(*host->session().window()); }
  static bool shows(const std::string& dump, const std::string& text) {
    return dump.find("\"text\": \"" + text + "\"") != std::string::npos;
  }
  static int count(const std::string& dump, const std::string& text) {
    int n = 0;
    const std::string needle = "\"text\": \"" + text + "\"";
    for (std::size_t at = dump.find(needle); at != std::string::npos; at = dump.find(needle, at + 1)) ++n;
    return n;
  }
  void expectBubbleCentred() const {
    const gfx::Rect strip = level()->tiledBackgroundView()->bounds();
    EXPECT_NEAR(level()->bubbleView()->center().x, strip.midX(), 1e-3);
    EXPECT_NEAR(level()->bubbleView()->center().y, strip.midY(), 1e-3);
  }
};

TEST_F(SurfaceLevelEndToEndTest, MenuTiltCalibrateMenuAgainAndTheFileKeepsIt) {
  boot();
  run(kToSurfaceLevel);
  ASSERT_NE(level(), nullptr);
  EXPECT_EQ(gCurrentTool, kToolSurfaceLevel);
  EXPECT_EQ(level()->orientation(), core::DeviceOrientation::LandscapeLeft);

  // Pitch 10°, roll 5° on side 3: X = A = −10°, Y = B = atan(tan 5° / cos 10°) = 5.077°.
  run("tilt 10 5\nwait 6");
  std::string dump = screen();
  EXPECT_TRUE(shows(dump, "-10.0"));
  EXPECT_TRUE(shows(dump, "5.1"));
  EXPECT_EQ(count(dump, "~"), 2);

  tap(*level()->calibrateButton());
  wait(1);
  dump = screen();
  EXPECT_EQ(count(dump, "0.0"), 2);
  expectBubbleCentred();

  // To the menu and back: the calibration holds.
  tap(*level()->menuButton());
  wait(2);
  ASSERT_NE(gAppDelegate->menuView(), nullptr);
  EXPECT_NE(gAppDelegate->menuView()->superview(), nullptr);
  run("tap 188 479\nwait 2");
  EXPECT_EQ(gAppDelegate->menuView()->superview(), nullptr);
  ASSERT_NE(level(), nullptr);
  EXPECT_EQ(gCurrentTool, kToolSurfaceLevel);
  EXPECT_EQ(count(screen(), "0.0"), 2);
  expectBubbleCentred();

  host->session().terminate();
  const auto saved = SettingsFile::read(getSettingsFilePath());
  ASSERT_TRUE(saved);
  EXPECT_NEAR((*saved)[kSurfaceLevelOffsetLeftX].floatValue(), 0.174533, 1e-4);  // 10°
  EXPECT_NEAR((*saved)[kSurfaceLevelOffsetLeftY].floatValue(), -0.088606, 1e-4);  // −5.077°
  EXPECT_NEAR((*saved)["LeftX"].floatValue(), 9.724, 2e-3);                       // −56·sin(−10°)
  EXPECT_NEAR((*saved)["LeftY"].floatValue(), -4.955, 2e-3);                      // −56·sin 5.077°
  EXPECT_EQ((*saved)[kSettingSurfaceLevelLastOrientation].intValue(), 3);
}

}  // namespace
