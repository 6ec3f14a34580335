// The timers as a user meets them, headless through the real menu: a timer run down, the program
// sent away and back (its notification handed over and taken back), the balloon and the looping
// alarm stopped by a tap, then a timer left running under another tool and a later run begun
// after its end.
#include <gmock/gmock.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "App/BuiltInTools.h"
#include "App/GlobalInfo.h"
#include "App/OrvantaAppDelegate.h"
#include "App/ToolRegistry.h"
#include "Core/TempDir.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Devices/FakeAudioOutput.h"
#include "Platform/Devices/NotificationScheduler.h"
#include "Platform/Devices/RecordingNotificationPresenter.h"
#include "Platform/UI/Button.h"
#include "Support/HeadlessApp.h"
#include "TimeTools/TimerAlertView.h"
#include "TimeTools/TimerCell.h"
#include "TimeTools/TimerLEDView.h"
#include "TimeTools/TimerView.h"

namespace {

using ::testing::ElementsAre;

// 2027-01-01 09:30:00 UTC
constexpr double kMorning = 1798795800.0;

// The notice closed, the wheel turned from the compass to the timers (two drags right to left)
// and OK pressed, on the 375 × 667 phone.
constexpr const char* kToTimers =
    "wait 1.5\n"
    "tap 187 535\n"
    "wait 1\n"
    "drag 300.6 414 75.4 414 0.5\n"
    "wait 0.5\n"
    "drag 300.6 414 75.4 414 0.5\n"
    "wait 0.5\n"
    "tap 188 479\n"
    "wait 2\n";
// The menu button, then the wheel turned back to the compass and OK.
constexpr const char* kToCompass =
    "tap 345 30\nwait 2\n"
    "drag 75.4 414 300.6 414 0.5\nwait 0.5\ndrag 75.4 414 300.6 414 0.5\nwait 0.5\n"
    "tap 188 479\nwait 2\n";

class TimerEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override { end(); }

  void start(double wallClock) {
    core::NotificationCenter::defaultCenter().reset();
    ToolRegistry::shared().clear();
    registerBuiltInTools();
    // As --clock does: the wall clock starts there before anything of the program exists.
    app = std::make_unique<testsupport::HeadlessApp>(home.path(), ORVANTA_TEST_BUNDLE, "", wallClock);
    ASSERT_TRUE(app->session().launch());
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
  std::string dump() {
    const std::string path = home.file("dump.json");
    run("dump " + path + "\n");
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::vector<std::string> texts() {
    const std::string d = dump();
    std::vector<std::string> out;
    static const std::regex text("\"text\": \"([^\"]*)\"");
    for (auto it = std::sregex_iterator(d.begin(), d.end(), text); it != std::sregex_iterator(); ++it) {
      if (!(*it)[1].str().empty()) out.push_back((*it)[1].str());
    }
    return out;
  }
  TimerView* view() const {
    ui::ViewController* c = gAppDelegate ? gAppDelegate->toolController(kToolTimers) : nullptr;
    return c && c->isViewLoaded() ? dynamic_cast<TimerView*>(c->view().get()) : nullptr;
  }
  std::string tapStep(const ui::View& v) const {
    const gfx::Rect b = v.bounds();
    const gfx::Point p = v.convertPointToView({b.midX(), b.midY()}, nullptr);
    return "tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
  }
  std::string startButton(int row) const { return tapStep(*view()->timerCell(row)->startStopButton()); }
  const std::vector<dev::LocalNotification>& pending() const { return app->session().fakes().notifications->pending(); }
  std::vector<std::string> alarm(const std::string& sound) const {
    std::vector<std::string> out;
    for (const auto& e : app->session().fakes().audio->events()) {
      if (e.path != "timer_alarm/" + sound) continue;
      if (e.kind == dev::AudioEvent::Kind::Play) out.push_back("play " + std::to_string(e.loops));
      if (e.kind == dev::AudioEvent::Kind::Stop) out.push_back("stop");
    }
    return out;
  }

  TempDir home;
  std::unique_ptr<testsupport::HeadlessApp> app;
};

TEST_F(TimerEndToEndTest, ATimerRunsDownAwayAndBackAndOneLeftRunningRingsInALaterRun) {
  start(kMorning);
  run(kToTimers);
  ASSERT_NE(view(), nullptr);
  const double started = app->clock().wallTime();
  run(startButton(0) + "wait 2\n");
  const double startedAt = view()->timerCell(0)->timer().startTime().value_or(0);
  EXPECT_NEAR(startedAt, started, 0.05);
  // The LED reads the remaining time in the dump, to the hundredth the poll last showed.
  const auto shown = texts();
  const double elapsed = app->clock().wallTime() - startedAt;
  const bool reads = std::count(shown.begin(), shown.end(), "00:00:03.00") ||
                     std::count(shown.begin(), shown.end(), "00:00:02.99") ||
                     std::count(shown.begin(), shown.end(), "00:00:03.01");
  EXPECT_TRUE(reads) << elapsed;

  // Away: the one running timer is handed to the notifications.
  run("key h\n");
  ASSERT_EQ(pending().size(), 1u);
  EXPECT_EQ(pending()[0].alertBody, "Timer done!");
  EXPECT_EQ(pending()[0].alertAction, "More details");
  EXPECT_EQ(pending()[0].soundName, "/timer_alarm/Timer alarm 1.wav");
  EXPECT_EQ(pending()[0].userInfo["notificationID"].integerValue(), 0);
  EXPECT_NEAR(pending()[0].fireDate, startedAt + 5, 0.01);
  // Back: it is on the screen again, nothing stays pending.
  run("key h\n");
  EXPECT_TRUE(pending().empty());

  run("wait 3.1\n");
  EXPECT_NE(dump().find("timer_alert_frame_ninepatch.png"), std::string::npos);
  auto shownNow = texts();
  EXPECT_NE(std::find(shownNow.begin(), shownNow.end(), "Timer done!"), shownNow.end());
  EXPECT_THAT(alarm("Timer alarm 1.wav"), ElementsAre("play -1"));
  // Still ringing a while later, until the balloon is touched.
  run("wait 2\n");
  TimerAlertView* balloon = view()->timerCell(0)->alertView();
  ASSERT_NE(balloon, nullptr);
  run(tapStep(*balloon) + "wait 0.5\n");
  EXPECT_THAT(alarm("Timer alarm 1.wav"), ElementsAre("play -1", "stop"));
  EXPECT_EQ(dump().find("timer_alert_frame_ninepatch.png"), std::string::npos);
  EXPECT_TRUE(app->session().fakes().notificationsShown->presented().empty());

  // Timer 2 (10 s) left running under another tool, and the program ended there.
  run(startButton(1) + "wait 1\n");
  run(kToCompass);
  EXPECT_EQ(view(), nullptr);
  ASSERT_EQ(pending().size(), 1u);
  EXPECT_EQ(pending()[0].userInfo["notificationID"].integerValue(), 1);
  const double due = pending()[0].fireDate;
  end();

  // A later run begun past its end: the desktop showed the notification, the timers ring at once.
  start(due + 120);
  EXPECT_EQ(app->session().fakes().notificationsShown->presented().size(), 1u);
  run(kToTimers);
  ASSERT_NE(view(), nullptr);
  run("wait 0.3\n");
  EXPECT_TRUE(pending().empty());
  TimerCell& second = *view()->timerCell(1);
  EXPECT_TRUE(second.timer().isStopped());
  EXPECT_NE(second.alertView(), nullptr);
  EXPECT_THAT(alarm("Timer alarm 2.wav"), ElementsAre("play -1"));
  EXPECT_EQ(second.ledView().shownText(), std::optional<std::string>("00:00:10.00"));
}

}  // namespace
