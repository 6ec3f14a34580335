// The whole program, headless: the menu builds the spirit level, its info button flips to the
// settings screen on the spirit level's page, the unit picker changes the unit, Done flips back,
// and the settings file holds the new unit.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "App/BuiltInTools.h"
#include "App/GeneralSettingsView.h"
#include "App/GlobalInfo.h"
#include "App/MenuView.h"
#include "App/ObituaryAlertView.h"
#include "App/OrvantaAppDelegate.h"
#include "App/PickerView.h"
#include "App/SettingsFile.h"
#include "App/SettingsKeys.h"
#include "App/SettingsViewController.h"
#include "App/UINavigationBar_CustomBackground.h"
#include "App/UIViewStackManager.h"
#include "Common/UICustomSwitch.h"
#include "Common/UIView_Settings.h"
#include "Core/TempDir.h"
#include "LevelTools/SpiritLevelView.h"
#include "Platform/Core/Format.h"
#include "Platform/Host/HeadlessHost.h"
#include "Platform/Host/HeadlessScript.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Window.h"

namespace {

// The menu's drag and taps that turn the wheel to the spirit level and confirm it (375 × 667).
constexpr const char* kChooseSpiritLevel =
    "wait 1.5\n"
    "drag 75.4 414 300.6 414 0.5\n"
    "wait 0.3\n"
    "tap 75.4 414\n"
    "wait 0.3\n"
    "tap 188 479\n"
    "wait 1.5\n";

class SettingsEndToEndTest : public ::testing::Test {
 protected:
  SettingsEndToEndTest() {
    registerBuiltInTools();
    host::SessionOptions options;
    options.home = home.path();
    options.bundleDir = ORVANTA_TEST_BUNDLE;
    headless = std::make_unique<host::HeadlessHost>(options, [] { return std::make_shared<OrvantaAppDelegate>(); });
  }
  ~SettingsEndToEndTest() override {
    if (headless) headless->session().terminate();
    headless.reset();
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
  // A script line tapping the middle of a view, then waiting.
  static std::string tapOn(const ui::View& v, double wait) {
    const gfx::Rect r = v.convertRectToView(v.bounds(), nullptr);
    return core::format("tap %.1f %.1f\nwait %.2f\n", r.midX(), r.midY(), wait);
  }
  static std::string tapOnRow(UIView_Settings& page, const ui::IndexPath& p, double wait) {
    ui::TableView& t = *page.settingsTable();
    const gfx::Rect r = t.convertRectToView(t.rectForRowAtIndexPath(p), nullptr);
    return core::format("tap %.1f %.1f\nwait %.2f\n", r.midX(), r.midY(), wait);
  }

  TempDir home;
  std::unique_ptr<host::HeadlessHost> headless;
};

TEST_F(SettingsEndToEndTest, InfoButtonPickerDoneAndTheSettingsFileHoldsTheChoice) {
  if (!std::filesystem::exists(std::string(ORVANTA_TEST_BUNDLE) + "/settings_list_item_2x.png")) {
    GTEST_SKIP() << "bundle not built";
  }
  ASSERT_TRUE(headless->session().launch());
  // The first launch shows the notice over the menu; close it first.
  MenuView* menu = gAppDelegate->menuView();
  ASSERT_NE(menu, nullptr);
  for (auto& v : menu->superview()->subviews()) {
    if (auto* notice = dynamic_cast<ObituaryAlertView*>(v.get())) run(tapOn(notice->closeButton(), 0.5));
  }
  run(kChooseSpiritLevel);
  ASSERT_EQ(gCurrentTool, 2);
  auto* level = dynamic_cast<SpiritLevelView*>(gAppDelegate->toolController(2)->view().get());
  ASSERT_NE(level, nullptr);
  const int unitBefore = gGlobalInfo[kSettingSpiritLevelUnit].intValue();

  // The info button flips to the settings screen, opened on the spirit level's page.
  run(tapOn(*level->infoButton(), 1.0));
  SettingsViewController* screen = gAppDelegate->settingsViewController();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(gCurrentTool, 12);
  EXPECT_EQ(screen->titleStack(), (std::vector<std::string>{"Settings", "Spirit Level"}));
  auto* page = dynamic_cast<UIView_Settings*>(screen->viewStack()->headView());
  ASSERT_NE(page, nullptr);

  // The unit row opens the picker; a unit other than the current one closes it again.
  run(tapOnRow(*page, {0, 0}, 0.5));
  auto* picker = dynamic_cast<PickerView*>(screen->viewStack()->headView());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->pickerType(), 17);
  const int unitAfter = (unitBefore + 1) % 4;
  run(tapOnRow(*picker, {0, unitAfter}, 0.6));
  EXPECT_EQ(screen->viewStack()->headView(), page);
  EXPECT_EQ(gGlobalInfo[kSettingSpiritLevelUnit].intValue(), unitAfter);

  // Done saves and flips back to the spirit level; the screen goes when the flip has ended.
  auto* item = screen->navigationBar()->topItem();
  ASSERT_NE(item, nullptr);
  run(tapOn(*item->rightBarButtonItem()->customView(), 1.0));
  EXPECT_EQ(gCurrentTool, 2);
  EXPECT_EQ(gAppDelegate->settingsViewController(), nullptr);
  auto saved = SettingsFile::read(getSettingsFilePath());
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)[kSettingSpiritLevelUnit].intValue(), unitAfter);
  EXPECT_EQ(gAppDelegate->toolController(2)->view().get(), level);
}

// A page pushed with its slide takes taps after plain waits, as in the window: the run loop's own
// turns lay it out, no screenshot or dump needed.
TEST_F(SettingsEndToEndTest, APushedPageTakesATapAfterPlainWaits) {
  ASSERT_TRUE(headless->session().launch());
  MenuView* menu = gAppDelegate->menuView();
  ASSERT_NE(menu, nullptr);
  for (auto& v : menu->superview()->subviews()) {
    if (auto* notice = dynamic_cast<ObituaryAlertView*>(v.get())) run(tapOn(notice->closeButton(), 0.5));
  }
  run(kChooseSpiritLevel);
  auto* level = dynamic_cast<SpiritLevelView*>(gAppDelegate->toolController(2)->view().get());
  ASSERT_NE(level, nullptr);
  run(tapOn(*level->infoButton(), 1.0));
  SettingsViewController* screen = gAppDelegate->settingsViewController();
  ASSERT_NE(screen, nullptr);
  // Back to the list, then General, each by a tap and a plain wait.
  run(tapOn(*screen->navigationBar()->topItem()->leftBarButtonItem()->customView(), 1.0));
  auto* list = dynamic_cast<UIView_Settings*>(screen->viewStack()->headView());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(screen->titleStack(), (std::vector<std::string>{"Settings"}));
  run(tapOnRow(*list, {0, 0}, 1.0));
  auto* general = dynamic_cast<GeneralSettingsView*>(screen->viewStack()->headView());
  ASSERT_NE(general, nullptr);
  ASSERT_NE(general->soundSwitch(), nullptr) << "the page was never laid out";
  const gfx::Rect shown = general->soundSwitch()->convertRectToView(general->soundSwitch()->bounds(), nullptr);
  EXPECT_TRUE(gfx::Rect(0, 0, 375, 667).contains(gfx::Point{shown.midX(), shown.midY()}));
  const bool soundBefore = gGlobalInfo[kGeneralSoundEnable].boolValue();
  run(tapOn(*general->soundSwitch(), 0.5));
  EXPECT_NE(gGlobalInfo[kGeneralSoundEnable].boolValue(), soundBefore);
}

}  // namespace
