// The compass as a user meets it on a fresh start, headless: the menu offers it, it reads the
// turned phone and its place, the map opens, access is withdrawn and the settings follow, and
// the menu and the settings screen come and go over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "App/AppConfiguration.h"
#include "App/BuiltInTools.h"
#include "App/GlobalInfo.h"
#include "App/MenuView.h"
#include "App/ObituaryAlertView.h"
#include "App/OrvantaAppDelegate.h"
#include "App/PickerView.h"
#include "App/SettingsKeys.h"
#include "App/SettingsViewController.h"
#include "App/SharedFunctions.h"
#include "App/UINavigationBar_CustomBackground.h"
#include "App/UIViewStackManager.h"
#include "Common/CustomAlertView.h"
#include "Common/UIView_Settings.h"
#include "Core/TempDir.h"
#include "LevelTools/CompassView.h"
#include "Platform/Core/Format.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Devices/FakeUrlOpener.h"
#include "Platform/Devices/MotionSimulator.h"
#include "Platform/Host/HeadlessHost.h"
#include "Platform/Host/HeadlessScript.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/Window.h"

namespace {

class CompassEndToEndTest : public ::testing::Test {
 protected:
  CompassEndToEndTest() {
    core::NotificationCenter::defaultCenter().reset();
    ToolRegistry::shared().clear();
    registerBuiltInTools();
    host::SessionOptions options;
    options.home = home.path();
    options.bundleDir = ORVANTA_TEST_BUNDLE;
    headless = std::make_unique<host::HeadlessHost>(options, [] { return std::make_shared<OrvantaAppDelegate>(); });
  }
  ~CompassEndToEndTest() override {
    if (headless) headless->session().terminate();
    headless.reset();
    resetGlobalInfo();
    gIsHeadingAvailable = true;
    ToolRegistry::shared().clear();
    core::NotificationCenter::defaultCenter().reset();
  }
  void run(const std::string& text) {
    host::ScriptError err;
    auto script = host::HeadlessScript::parse(text, &err);
    ASSERT_TRUE(script) << err.line << ": " << err.message;
    for (const auto& step : script->steps()) {
      std::string error;
      ASSERT_TRUE(headless->runStep(step, error)) << step.line << ": " << error;
    }
  }
  static std::string tapOn(const ui::View& v, double wait) {
    const gfx::Rect r = v.convertRectToView(v.bounds(), nullptr);
    return core::format("tap %.1f %.1f\nwait %.2f\n", r.midX(), r.midY(), wait);
  }
  static std::string tapOnRow(UIView_Settings& page, const ui::IndexPath& p, double wait) {
    ui::TableView& t = *page.settingsTable();
    const gfx::Rect r = t.convertRectToView(t.rectForRowAtIndexPath(p), nullptr);
    return core::format("tap %.1f %.1f\nwait %.2f\n", r.midX(), r.midY(), wait);
  }
  // What the screen shows now, as the dump step writes it.
  std::string dump() {
    const std::string file = home.path() + "/screen.json";
    run("dump " + file);
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static bool hasText(const std::string& json, const std::string& text) {
    return json.find("\"text\": \"" + text + "\"") != std::string::npos;
  }
  CompassView* compass() const {
    ui::ViewController* c = gAppDelegate->toolController(kToolCompass);
    return c ? dynamic_cast<CompassView*>(c->view().get()) : nullptr;
  }
  void pressCloseOnTheBox() {
    ui::View* close = headless->session().window()->viewWithTag(CustomAlertView::kFirstButtonTag);
    ASSERT_NE(close, nullptr);
    run(tapOn(*close, 1.5));
  }
  // Holds the phone flat with its top towards `magnetic` degrees.
  void face(double magnetic) {
    auto& motion = *headless->session().fakes().motion;
    dev::DeviceAttitude a = motion.attitude();
    a.yaw = magnetic;
    motion.setAttitude(a);
    run("wait 0.3");
  }
  // The info button; the settings screen opens on the compass's page.
  UIView_Settings* openSettings() {
    run(tapOn(*compass()->infoButton(), 1.0));
    SettingsViewController* settings = gAppDelegate->settingsViewController();
    if (!settings) return nullptr;
    EXPECT_EQ(settings->titleStack(), (std::vector<std::string>{"Settings", "Compass"}));
    return dynamic_cast<UIView_Settings*>(settings->viewStack()->headView());
  }
  void pressDone() {
    auto* item = gAppDelegate->settingsViewController()->navigationBar()->topItem();
    ASSERT_NE(item, nullptr);
    run(tapOn(*item->rightBarButtonItem()->customView(), 1.5));
    EXPECT_EQ(gCurrentTool, kToolCompass);
  }
  // The menu button, then OK on the wheel, which still offers the compass.
  void throughTheMenu() {
    run(tapOn(*compass()->menuButton(), 2.0));
    ASSERT_EQ(gCurrentTool, kToolCompass);
    run("tap 188 479\nwait 2");
  }

  TempDir home;
  std::unique_ptr<host::HeadlessHost> headless;
};

TEST_F(CompassEndToEndTest, FirstStartReadTheHeadingOpenTheMapLoseAccessAndFollowInTheSettings) {
  if (!std::filesystem::exists(std::string(ORVANTA_TEST_BUNDLE) + "/compass_face_2x.png")) {
    GTEST_SKIP() << "bundle not built";
  }
  ASSERT_TRUE(headless->session().launch());
  MenuView* menu = gAppDelegate->menuView();
  ASSERT_NE(menu, nullptr);
  for (auto& v : menu->superview()->subviews()) {
    if (auto* notice = dynamic_cast<ObituaryAlertView*>(v.get())) run(tapOn(notice->closeButton(), 0.5));
  }
  // A fresh start offers the compass: OK builds it.
  run("wait 1.5\ntap 188 479\nwait 2");
  ASSERT_EQ(gCurrentTool, kToolCompass);
  ASSERT_NE(compass(), nullptr);
  EXPECT_EQ(gGlobalInfo[kSettingCompassHeadingType].intValue(), 0);

  // Facing east of magnetic north: true north is 2 degrees east of it here, so 90 + 2 = 92,
  // which lies between 68 and 113: "EAST".
  run("location 48.8584 2.2945\nturn 90\nwait 0.5");
  std::string screen = dump();
  EXPECT_TRUE(hasText(screen, "92")) << screen;
  EXPECT_TRUE(hasText(screen, "EAST"));
  EXPECT_TRUE(hasText(screen, "48~ 51' 30.24\\\""));
  EXPECT_TRUE(hasText(screen, "2~ 17' 40.20\\\""));

  // The map button hands the position to the opener.
  auto& urls = *headless->session().fakes().urls;
  run(tapOn(*compass()->mapButton(), 0.3));
  ASSERT_EQ(urls.opened().size(), 1u);
  EXPECT_EQ(urls.opened().back(), AppConfiguration::current().mapsWebBase + "/maps?q=48.858398,2.294500");

  // Over the menu and back, twice: the compass reads on and keeps its place.
  for (int i = 0; i < 2; ++i) {
    throughTheMenu();
    face(180 + 90 * i);
    EXPECT_EQ(compass()->rawDataLabel()->text(), i == 0 ? "182" : "272");
  }

  // Access withdrawn while it runs: the denial box.
  run("location-auth 2\nwait 0.3");
  screen = dump();
  EXPECT_TRUE(hasText(screen, "Access to the location service was denied by the user.")) << screen;
  pressCloseOnTheBox();
  // Home and back: no position, magnetic north (272 less the declination).
  run("key background\nwait 1\nkey foreground\nwait 0.3");
  screen = dump();
  EXPECT_EQ(gGlobalInfo[kSettingCompassHeadingType].intValue(), 1);
  EXPECT_TRUE(hasText(screen, "270"));
  EXPECT_EQ(compass()->latLabel()->text(), "N/A");
  EXPECT_EQ(compass()->longLabel()->text(), "N/A");

  // The settings page shows the forced type; Done goes back.
  UIView_Settings* page = openSettings();
  ASSERT_NE(page, nullptr);
  screen = dump();
  EXPECT_TRUE(hasText(screen, "Heading"));
  EXPECT_TRUE(hasText(screen, "Type"));
  EXPECT_TRUE(hasText(screen, "Magnetic north"));
  pressDone();

  // Access given back, home and back: the position returns.
  run("location-auth 4\nkey background\nwait 1\nkey foreground\nwait 0.3");
  EXPECT_EQ(compass()->latLabel()->text(), "48~ 51' 30.24\"");

  // The row opens the heading-type picker; true north closes it.
  page = openSettings();
  ASSERT_NE(page, nullptr);
  run(tapOnRow(*page, {0, 0}, 0.5));
  SettingsViewController* settings = gAppDelegate->settingsViewController();
  auto* picker = dynamic_cast<PickerView*>(settings->viewStack()->headView());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->pickerType(), 31);
  run(tapOnRow(*picker, {0, 0}, 0.6));
  EXPECT_EQ(settings->viewStack()->headView(), page);
  EXPECT_EQ(gGlobalInfo[kSettingCompassHeadingType].intValue(), 0);
  EXPECT_TRUE(hasText(dump(), "True north"));
  pressDone();

  // Back on the compass, reading true north again.
  face(273);
  EXPECT_EQ(compass()->rawDataLabel()->text(), "275");
  EXPECT_EQ(compass()->nominalLabel()->text(), "WEST");
}

TEST_F(CompassEndToEndTest, APhoneWithoutACompassSaysSoAndTheMapOpensTheOrigin) {
  if (!std::filesystem::exists(std::string(ORVANTA_TEST_BUNDLE) + "/compass_face_2x.png")) {
    GTEST_SKIP() << "bundle not built";
  }
  headless.reset();
  host::SessionOptions options;
  options.home = home.path();
  options.bundleDir = ORVANTA_TEST_BUNDLE;
  options.noHeading = true;
  headless = std::make_unique<host::HeadlessHost>(options, [] { return std::make_shared<OrvantaAppDelegate>(); });
  ASSERT_TRUE(headless->session().launch());
  for (auto& v : gAppDelegate->menuView()->superview()->subviews()) {
    if (auto* notice = dynamic_cast<ObituaryAlertView*>(v.get())) run(tapOn(notice->closeButton(), 0.5));
  }
  run("wait 1.5\ntap 188 479\nwait 2");
  ASSERT_NE(compass(), nullptr);
  EXPECT_TRUE(hasText(dump(), "Your device does not support compass feature."));
  pressCloseOnTheBox();
  run(tapOn(*compass()->mapButton(), 0.3));
  auto& urls = *headless->session().fakes().urls;
  ASSERT_EQ(urls.opened().size(), 1u);
  EXPECT_EQ(urls.opened().back(), AppConfiguration::current().mapsWebBase + "/maps?q=0.000000,0.000000");
  // Coming back from the menu builds nothing new and shows no second box.
  throughTheMenu();
  run("wait 2");
  EXPECT_EQ(compass()->rawDataLabel()->text(), "N/A");
  EXPECT_FALSE(hasText(dump(), "Your device does not support compass feature."));
}

}  // namespace
