// The sound-level meter as a user meets it, headless through the real menu, hearing a 1 kHz tone
// from a sound file: the readouts and caption read off the screen, a stop and the menu, a trip to
// the stopwatch and back, the maximum's reset and the log mailed; and a refused microphone.
#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "App/BuiltInTools.h"
#include "App/GlobalInfo.h"
#include "App/MenuView.h"
#include "App/OrvantaAppDelegate.h"
#include "App/ToolRegistry.h"
#include "Core/TempDir.h"
#include "Devices/DeviceTestSupport.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Devices/Microphone.h"
#include "Platform/Devices/MicrophonePermission.h"
#include "Platform/Devices/RecordingMailLauncher.h"
#include "Platform/Host/HostOptions.h"
#include "Platform/Host/MicrophoneSetup.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "SensorMeters/DecibelCore.h"
#include "SensorMeters/DecibelGraphView.h"
#include "SensorMeters/DecibelLEDView.h"
#include "SensorMeters/DecibelView.h"
#include "SensorMeters/MeterTestSupport.h"
#include "Support/HeadlessApp.h"

namespace {

// The notice closed, the wheel turned from the compass to the sound-level meter (one drag right
// to left) and OK pressed, on the 375 × 667 phone.
constexpr const char* kToDecibel =
    "wait 1.5\n"
    "tap 187 535\n"
    "wait 1\n"
    "drag 300.6 414 75.4 414 0.5\n"
    "wait 0.5\n"
    "tap 188 479\n"
    "wait 2\n";
// From the meter to the stopwatch (two back) and from there back again (two on, then one more).
constexpr const char* kToStopWatch =
    "tap 345 30\nwait 2\ndrag 300.6 414 75.4 414 0.5\nwait 0.5\ntap 300.6 414\nwait 0.5\ntap 188 479\nwait 2\n";
constexpr const char* kBackToDecibel =
    "tap 345 30\nwait 2\ndrag 75.4 414 300.6 414 0.5\nwait 0.5\ntap 75.4 414\nwait 0.5\ntap 188 479\nwait 2\n";

struct Shown {
  std::string cls, text;
};

class DecibelEndToEndTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (app) app->session().terminate();
    app.reset();
    DecibelCore::destroyInstance();
    dev::Microphone::setFactory(nullptr);
    dev::MicrophonePermission::reset();
    resetGlobalInfo();
    ToolRegistry::shared().clear();
    core::NotificationCenter::defaultCenter().reset();
  }
  // The program as `orvanta --headless --microphone tone.wav [--microphone-permission denied]`.
  void launch(bool granted) {
    ASSERT_TRUE(devtest::writeTone(home.file("tone.wav"), 1.0, 1000, 0.5));
    host::HostOptions options;
    options.headless = true;
    options.microphone = home.file("tone.wav");
    if (!granted) options.microphonePermission = false;
    std::ostringstream err;
    ASSERT_TRUE(host::installMicrophone(options, err)) << err.str();
    core::NotificationCenter::defaultCenter().reset();
    ToolRegistry::shared().clear();
    registerBuiltInTools();
    app = std::make_unique<testsupport::HeadlessApp>(home.path());
    ASSERT_TRUE(app->session().launch());
  }
  void run(const std::string& s) { app->runScript(s); }
  // The microphone's answer comes from a thread of its own; a user simply waits for it.
  void awaitAnswer() {
    for (int i = 0; i < 1000; ++i) {
      DecibelView* v = meter();
      if (v && DecibelCore::hasInstance() && (DecibelCore::sharedInstance()->hasMicrophone() || v->refusedLabel())) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      app->session().loop().runUntilIdle();
    }
    FAIL() << "no answer to the microphone question";
  }
  DecibelView* meter() const {
    ui::ViewController* c = gAppDelegate ? gAppDelegate->toolController(kToolDecibel) : nullptr;
    return c && c->isViewLoaded() ? dynamic_cast<DecibelView*>(c->view().get()) : nullptr;
  }
  void tapView(const ui::View& v) {
    const gfx::Point p = v.convertPointToView({v.bounds().midX(), v.bounds().midY()}, nullptr);
    run("tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n");
  }
  void tapTitle(const std::string& title) {
    bool found = false;
    const std::string path = home.file("dump.json");
    run("dump " + path + "\n");
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string dump = ss.str();
    // A button's frame comes before its title in its line of the dump.
    const std::regex button("\"class\": \"Button\", \"frame\": \\[([-0-9.]+), ([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\\][^\\n]*\"text\": \"" + title + "\"");
    std::smatch m;
    if (std::regex_search(dump, m, button)) {
      const double x = std::stod(m[1]) + std::stod(m[3]) / 2, y = std::stod(m[2]) + std::stod(m[4]) / 2;
      run("tap " + std::to_string(x) + " " + std::to_string(y) + "\n");
      found = true;
    }
    ASSERT_TRUE(found) << title;
  }
  // What the screen shows, view by view, read off the dump as a script reads it.
  std::vector<Shown> shown() {
    const std::string path = home.file("dump.json");
    run("dump " + path + "\n");
    std::ifstream in(path);
    std::vector<Shown> out;
    static const std::regex line("\"class\": \"([A-Za-z]+)\".*\"text\": \"((?:[^\"\\\\]|\\\\.)*)\"");
    for (std::string l; std::getline(in, l);) {
      std::smatch m;
      if (std::regex_search(l, m, line)) out.push_back({m[1], m[2]});
    }
    return out;
  }
  std::vector<std::string> readouts() {
    std::vector<std::string> out;
    for (const auto& s : shown())
      if (s.cls == "DecibelLEDView") out.push_back(s.text);
    return out;
  }
  bool shows(const std::string& text) {
    for (const auto& s : shown())
      if (s.text == text) return true;
    return false;
  }

  TempDir home;
  std::unique_ptr<testsupport::HeadlessApp> app;
};

TEST_F(DecibelEndToEndTest, AToneReadAcrossTheMenuTheMaximumResetAndTheLogMailed) {
  launch(true);
  run(kToDecibel);
  awaitAnswer();
  run("wait 2\n");
  const std::vector<std::string> tone = {" 97", " 97", " 97"};  // current, peak, maximum
  EXPECT_EQ(readouts(), tone);
  EXPECT_TRUE(shows("Avg Subway"));

  // Stopped by the user, the meter stays stopped through the menu and reads on when started.
  tapView(*meter()->startStopButton());
  ASSERT_FALSE(DecibelCore::sharedInstance()->isRunning());
  run("microphone silence\nwait 1\n");
  run("tap 345 30\nwait 2\ntap 188 479\nwait 2\n");
  EXPECT_FALSE(DecibelCore::sharedInstance()->isRunning());
  EXPECT_EQ(readouts(), tone);
  run("microphone " + home.file("tone.wav") + "\n");
  tapView(*meter()->startStopButton());
  run("wait 1\n");
  EXPECT_TRUE(DecibelCore::sharedInstance()->isRunning());

  // Away to the stopwatch and back: the engine goes with the meter and a new one reads again.
  for (int trip = 0; trip < 2; ++trip) {
    run(kToStopWatch);
    EXPECT_EQ(meter(), nullptr) << trip;
    EXPECT_FALSE(DecibelCore::hasInstance()) << trip;
    run(kBackToDecibel);
    awaitAnswer();
    run("wait 2\n");
    EXPECT_EQ(readouts(), tone) << trip;
  }

  // The maximum's reset, asked by a touch on its readout, once the room is quiet.
  run("microphone silence\nwait 0.5\n");
  tapView(*meter()->maxLabel());
  run("wait 0.5\n");
  EXPECT_TRUE(shows("This will reset max value.\\n\\nDo you want to continue?"));
  tapTitle("Cancel");
  run("wait 1\n");
  EXPECT_EQ(readouts(), tone);
  tapView(*meter()->maxView());
  run("wait 0.5\n");
  tapTitle("OK");
  run("wait 1\n");
  EXPECT_EQ(readouts(), (std::vector<std::string>{" 97", " 97", "  0"}));

  // The log mailed from the graph.
  run("microphone " + home.file("tone.wav") + "\nwait 1\n");
  tapView(*meter()->graphView());
  run("wait 0.5\n");
  tapTitle("Export Data via Email");
  run("wait 1\n");
  tapTitle("Send");
  run("wait 1\n");
  EXPECT_TRUE(DecibelCore::sharedInstance()->isRunning());
  const auto& handed = app->session().fakes().mailLauncher->handedOver();
  ASSERT_EQ(handed.size(), 1u);
  const std::string csv = metertest::unzipFirst(handed[0].attachmentPaths.at(0));
  ASSERT_FALSE(csv.empty());
  std::istringstream in(csv);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "Date,Time,Average,Peak");
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    // date, time, level, peak
    std::vector<std::string> fields;
    std::stringstream ls(line);
    for (std::string f; std::getline(ls, f, ',');) fields.push_back(f);
    ASSERT_EQ(fields.size(), 4u) << line;
    EXPECT_TRUE(std::regex_match(fields[0], std::regex("[0-9]{4}:[0-9]{2}:[0-9]{2}"))) << line;
    for (int k : {2, 3}) {
      EXPECT_GE(std::stod(fields[k]), 97.6) << line;
      EXPECT_LE(std::stod(fields[k]), 97.8) << line;
    }
  }
  EXPECT_GT(lines, 20);
}

TEST_F(DecibelEndToEndTest, ARefusedMicrophoneShowsWhyAndNothingIsRead) {
  launch(false);
  run(kToDecibel);
  awaitAnswer();
  run("wait 2\n");
  ASSERT_NE(meter()->refusedLabel(), nullptr);
  bool refused = false;
  for (const auto& s : shown())
    refused = refused || s.text.rfind("This app requires access to your device's Microphone.", 0) == 0;
  EXPECT_TRUE(refused);
  EXPECT_EQ(readouts(), (std::vector<std::string>{"000", "000", "000"}));
  tapView(*meter()->startStopButton());
  run("wait 1\n");
  EXPECT_EQ(readouts(), (std::vector<std::string>{"000", "000", "000"}));
}

}  // namespace
