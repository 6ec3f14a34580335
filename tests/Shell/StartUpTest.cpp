// Start-up and lifecycle through the headless host: the files a first run leaves, a damaged
// settings file kept aside, a full disk, a launch from a notification.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>

#include "App/GlobalInfo.h"
#include "App/SettingsDefaults.h"
#include "App/SettingsKeys.h"
#include "AppTestSupport.h"
#include "Platform/Core/AtomicFile.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Core/WriteFailures.h"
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

// The home's disk fills up between two runs: the second run keeps every file as it was, says
// which could not be saved (once each), and ends with status 2.
TEST(StartUp, ARunOnAFullDiskKeepsTheFilesSaysSoAndEndsWithStatus2) {
  apptest::TempHome home;
  auto runScript = [&](const std::string& text) {
    host::ScriptError err;
    auto script = host::HeadlessScript::parse(text, &err);
    EXPECT_TRUE(script);
    testsupport::HeadlessApp h(home.path());
    std::ostringstream errors;
    return h.run(*script, errors);
  };
  ASSERT_EQ(runScript("wait 1\n"), 0);
  const fs::path settings = home.documents() / "settings_4.0.1b11.dat";
  std::ifstream in(settings);
  const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(before.empty());

  std::vector<std::string> said;
  core::WriteFailures::setSinkForTesting([&](const std::string& line) { said.push_back(line); });
  core::AtomicFile::setStepHookForTesting([](core::AtomicFile::Step s) { return s == core::AtomicFile::Step::Write ? ENOSPC : 0; });
  // Closing the notice and switching tools saves every time.
  const int status = runScript("wait 1\ntap 188 479\nwait 2\ntap 30 30\nwait 2\nkey home\nwait 1\n");
  core::AtomicFile::setStepHookForTesting(nullptr);
  core::WriteFailures::setSinkForTesting(nullptr);

  EXPECT_EQ(status, 2);
  std::ifstream after(settings);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), before);
  const std::string settingsLine = "orvanta: could not save " + settings.string() + ": No space left on device";
  EXPECT_EQ(std::count(said.begin(), said.end(), settingsLine), 1) << ::testing::PrintToString(said);
  std::sort(said.begin(), said.end());
  EXPECT_EQ(std::adjacent_find(said.begin(), said.end()), said.end()) << "a file was named twice";

  // Room again: a run saves quietly and ends with 0.
  EXPECT_EQ(runScript("wait 1\n"), 0);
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
