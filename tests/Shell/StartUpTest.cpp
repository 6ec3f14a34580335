// Start-up and lifecycle through the headless host: the files a first run leaves, a damaged
// settings file kept aside, a launch from a notification.
#include <gtest/gtest.h>

#include <fstream>

#include "App/GlobalInfo.h"
#include "App/SettingsDefaults.h"
#include "App/SettingsKeys.h"
#include "AppTestSupport.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Host/HeadlessScript.h"
#include "Support/HeadlessApp.h"

namespace fs = std::filesystem;

namespace {

std::optional<core::Value> settingsIn(const apptest::TempHome& home) {
  return core::PropertyList::parseFile((home.documents() / "settings_4.0.1b11.dat").string());
}

TEST(StartUp, AScriptOfOneWaitLeavesTheDefaultsAndTheTimerFiles) {
  apptest::TempHome home;
  {
    host::ScriptError err;
    auto script = host::HeadlessScript::parse("wait 1\n", &err);
    ASSERT_TRUE(script);
    testsupport::HeadlessApp h(home.path());
    std::ostringstream errors;
    EXPECT_EQ(h.run(*script, errors), 0) << errors.str();
  }
  auto saved = settingsIn(home);
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, makeDefaultGlobalInfo());
  EXPECT_EQ(saved->count(), 85u);
  EXPECT_EQ((*saved)[kGeneralLastUsedTool].intValue(), 11);
  for (int i = 1; i <= gTimerCellCount; ++i) {
    EXPECT_TRUE(fs::exists(home.documents() / ("timer_cell_" + std::to_string(i) + ".dat"))) << i;
  }
  EXPECT_FALSE(fs::exists(home.documents() / ("timer_cell_" + std::to_string(gTimerCellCount + 1) + ".dat")));
}

TEST(StartUp, ADamagedSettingsFileIsKeptAsideAndReplacedByDefaults) {
  apptest::TempHome home;
  fs::create_directories(home.documents());
  const std::string damaged = "<?xml version=\"1.0\"?><plist><dict><key>kGeneral";
  std::ofstream(home.documents() / "settings_4.0.1b11.dat") << damaged;
  { apptest::AppHarness app(home.path()); }
  std::ifstream bad(home.documents() / "settings_4.0.1b11.dat.bad");
  std::string kept((std::istreambuf_iterator<char>(bad)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, damaged);
  auto saved = settingsIn(home);
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, makeDefaultGlobalInfo());
}

TEST(StartUp, ALaunchFromANotificationTurnsTheMenuToTheTimers) {
  apptest::TempHome home;
  testsupport::HeadlessApp h(home.path());
  ui::LaunchOptions options;
  options.localNotification = ui::LocalNotification{};
  h.session().launch(options);
  EXPECT_EQ(gGlobalInfo[kGeneralLastUsedTool].intValue(), 7);
  // The current tool keeps what the file said until a tool is chosen.
  EXPECT_EQ(gCurrentTool, 11);
  h.session().terminate();
  EXPECT_EQ((*settingsIn(home))[kGeneralLastUsedTool].intValue(), 7);
}

}  // namespace
