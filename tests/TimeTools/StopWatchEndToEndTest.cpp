// The stopwatch as a user meets it, headless through the real menu: the wheel turned to the
// stopwatch, laps taken, the list read off the view dump, the list mailed into the outbox, the
// program ended while the stopwatch runs and started again an hour later on the same home.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "App/BuiltInTools.h"
#include "App/OrvantaAppDelegate.h"
#include "Platform/Core/Paths.h"
#include "Platform/Devices/MimeMessage.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/MailComposeViewController.h"
#include "TimeTools/StopWatchView.h"
#include "App/GlobalInfo.h"
#include "App/ToolRegistry.h"
#include "Core/TempDir.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/UserDefaults.h"
#include "Support/HeadlessApp.h"

namespace {

// 2027-01-01 09:30:00 UTC
constexpr double kMorning = 1798795800.0;

// The notice closed, the wheel turned from the compass to the stopwatch (two drags right to left
// and a tap on the upper right piece) and OK pressed, on the 375 × 667 phone.
constexpr const char* kToStopwatch =
    "wait 1.5\n"
    "tap 187 535\n"
    "wait 1\n"
    "drag 300.6 414 75.4 414 0.5\n"
    "wait 0.5\n"
    "drag 300.6 414 75.4 414 0.5\n"
    "wait 0.5\n"
    "tap 300.6 414\n"
    "wait 0.5\n"
    "tap 188 479\n"
    "wait 2\n";
// The keys, by their places on that phone.
constexpr const char* kStartStop = "tap 62 600\n";
constexpr const char* kLapSplit = "tap 312 600\n";
constexpr const char* kModeSwitch = "tap 225 624\n";

class StopWatchEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override { end(); }

  void start(double wallClock, bool firstRun) {
    core::NotificationCenter::defaultCenter().reset();
    ToolRegistry::shared().clear();
    registerBuiltInTools();
    app = std::make_unique<testsupport::HeadlessApp>(home.path());
    app->clock().setWallTime(wallClock);
    ASSERT_TRUE(app->session().launch());
    (void)firstRun;
  }
  void end() {
    if (!app) return;
    app->session().terminate();
    app.reset();
    resetGlobalInfo();
    ToolRegistry::shared().clear();
    core::NotificationCenter::defaultCenter().reset();
  }
  void run(const std::string& s) { app->runScript(s); }
  // The texts of the dump, in tree order.
  std::vector<std::string> texts() {
    const std::string path = home.file("dump.json");
    run("dump " + path + "\n");
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string dump = ss.str();
    std::vector<std::string> out;
    static const std::regex text("\"text\": \"([^\"]*)\"");
    for (auto it = std::sregex_iterator(dump.begin(), dump.end(), text); it != std::sregex_iterator(); ++it) {
      if (!(*it)[1].str().empty()) out.push_back((*it)[1].str());
    }
    return out;
  }
  StopWatchView* view() const {
    ui::ViewController* c = gAppDelegate ? gAppDelegate->toolController(kToolStopWatch) : nullptr;
    return c && c->isViewLoaded() ? dynamic_cast<StopWatchView*>(c->view().get()) : nullptr;
  }
  void tapView(const ui::View& v) {
    const gfx::Rect b = v.bounds();
    const gfx::Point p = v.convertPointToView({b.midX(), b.midY()}, nullptr);
    run("tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n");
  }
  std::string outboxMail() const {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(core::Paths::shared().outboxFolder(), ec)) {
      if (e.path().extension() != ".eml") continue;
      std::ifstream in(e.path());
      std::stringstream ss;
      ss << in.rdbuf();
      return ss.str();
    }
    return {};
  }
  bool shows(const std::string& t) {
    for (const auto& s : texts()) {
      if (s == t) return true;
    }
    return false;
  }

  TempDir home;
  std::unique_ptr<testsupport::HeadlessApp> app;
};

TEST_F(StopWatchEndToEndTest, LapsThroughTheMenuAndARunThatGoesOnAcrossRestarts) {
  start(kMorning, true);
  run(kToStopwatch);
  run(std::string(kModeSwitch) + "wait 0.3\n" + kStartStop + "wait 3.27\n" + kLapSplit + "wait 2.5\n" + kLapSplit +
      "wait 2.5\n" + kLapSplit + "wait 0.3\n");
  EXPECT_TRUE(shows("Lap mode"));
  EXPECT_TRUE(shows("Lap 03  -  00 : 00 : 02.50"));
  EXPECT_TRUE(shows("Lap 01  -  00 : 00 : 03.27"));
  // The total and the lap in progress, read off the LEDs in the dump.
  EXPECT_TRUE(shows("00:00:08.57") || shows("00:00:08.56"));
  EXPECT_TRUE(shows("00:00:00.30") || shows("00:00:00.29"));
  // Paused, the list mailed: the composer's Send puts it into the outbox.
  run(std::string(kStartStop) + "wait 0.3\ntap 150 577\nwait 1\n");
  ASSERT_NE(view(), nullptr);
  ui::MailComposeViewController* sheet = view()->mail().composer();
  ASSERT_NE(sheet, nullptr);
  tapView(*sheet->sendButton());
  run("wait 1\n");
  const std::string eml = outboxMail();
  EXPECT_NE(eml.find("Subject: Stopwatch - Lap data"), std::string::npos);
  const std::string body =
      "Start: 2027-01-01 09:30:07.30\n"
      "Lap 03  -  00:00:02.50\n"
      "Lap 02  -  00:00:02.50\n"
      "Lap 01  -  00:00:03.27\n"
      "Stop: 2027-01-01 09:30:15.87\n"
      "\n"
      "Average Lap Time: 00:00:02.76\n"
      "Fastest Lap Time: 00:00:02.50 (Lap 02, 03)\n"
      "Slowest Lap Time: 00:00:03.27 (Lap 01)\n"
      "Span Time: 00:00:00.77\n";
  EXPECT_NE(eml.find(dev::MimeMessage::base64Lines(body)), std::string::npos) << eml;
  run(std::string(kStartStop) + "wait 0.3\n");  // running again
  // Away to the spirit level and back: still running, the laps kept.
  run("tap 345 30\nwait 2\ndrag 75.4 414 300.6 414 0.5\nwait 0.5\ndrag 75.4 414 300.6 414 0.5\nwait 0.5\n"
      "tap 188 479\nwait 2\n");
  run("tap 345 30\nwait 2\ndrag 300.6 414 75.4 414 0.5\nwait 0.5\ndrag 300.6 414 75.4 414 0.5\nwait 0.5\n"
      "tap 188 479\nwait 2\n");
  EXPECT_TRUE(shows("Lap 03  -  00 : 00 : 02.50"));
  end();

  // The next morning's run, an hour after the last one ended, on the same home.
  start(kMorning + 3600 + 60, false);
  run("wait 2\ntap 188 479\nwait 2\n");  // the menu opens on the last tool: OK
  bool overAnHour = false;
  for (const auto& t : texts()) overAnHour = overAnHour || t.rfind("01:0", 0) == 0;
  EXPECT_TRUE(overAnHour) << "the LED should read an hour more";
  EXPECT_TRUE(shows("Lap 01  -  00 : 00 : 03.27"));
}

}  // namespace
