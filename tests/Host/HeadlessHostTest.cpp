// The headless host end to end with a small application: touches reach the view under them,
// waits run the clock, screenshots and dumps show the screen, a bad step stops the run.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <fstream>
#include <sstream>

#include "Core/TempDir.h"
#include "Platform/Devices/LocationSimulator.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Host/HeadlessHost.h"
#include "Platform/Host/RendererChoice.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"

namespace {

// A headless session on the build's bundle with the fakes, at home.
host::SessionOptions headlessOptions(const std::string& home) {
  host::SessionOptions o;
  o.home = home;
  o.bundleDir = ORVANTA_TEST_BUNDLE;
  o.fakeDevices = true;
  return o;
}

struct Record {
  std::vector<std::string> events;
};

Record& record() {
  static Record r;
  return r;
}

class TouchPad : public ui::View {
 public:
  void touchesBegan(const ui::TouchSet& t, const ui::Event&) override {
    auto p = t.anyObject()->locationInView(this);
    record().events.push_back("down " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
  }
  void touchesMoved(const ui::TouchSet&, const ui::Event&) override { ++moves; }
  void touchesEnded(const ui::TouchSet& t, const ui::Event&) override {
    auto p = t.anyObject()->locationInView(this);
    record().events.push_back("up " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
  }
  int moves = 0;
};

class SmallApp : public ui::ApplicationDelegate {
 public:
  bool didFinishLaunching(ui::Application&, const ui::LaunchOptions&) override {
    window = ui::make<ui::Window>(ui::Screen::main().bounds());
    auto root = std::make_shared<ui::ViewController>();
    window->setRootViewController(root);
    root->view()->setBackgroundColor(gfx::Color(0, 0, 1, 1));
    pad = ui::make<TouchPad>(gfx::Rect(100, 200, 100, 100));
    pad->setBackgroundColor(gfx::Color(1, 0, 0, 1));
    root->view()->addSubview(pad);
    auto label = ui::make<ui::Label>(gfx::Rect(10, 10, 200, 30));
    label->setText("Hello \"there\"");
    label->setTag(42);
    root->view()->addSubview(label);
    window->makeKeyAndVisible();
    return true;
  }
  void willTerminate(ui::Application&) override { record().events.push_back("terminate"); }
  void didEnterBackground(ui::Application&) override { record().events.push_back("background"); }
  void willEnterForeground(ui::Application&) override { record().events.push_back("foreground"); }
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<TouchPad> pad;
};

class HeadlessHostTest : public ::testing::Test {
 protected:
  void SetUp() override { record().events.clear(); }
  int run(const std::string& text, std::string* errors = nullptr) {
    host::ScriptError err;
    auto script = host::HeadlessScript::parse(text, &err);
    EXPECT_TRUE(script) << err.message;
    if (!script) return -1;
    host::HeadlessHost h(headlessOptions(dir + "/home"),
                         [this] {
                           app = std::make_shared<SmallApp>();
                           return app;
                         });
    std::ostringstream out;
    int status = h.run(*script, out);
    if (errors) *errors = out.str();
    return status;
  }
  TempDir temp;
  const std::string dir = temp.path();
  std::shared_ptr<SmallApp> app;
};

TEST_F(HeadlessHostTest, TapsAndDragsReachTheViewUnderThem) {
  EXPECT_EQ(run("tap 150 250\ntap 10 600\ndrag 120 220 180 280 0.5\n"), 0);
  // The second tap hits the root view, not the pad; the drag ends where it went, in pad points.
  EXPECT_EQ(record().events, (std::vector<std::string>{"down 50,50", "up 50,50", "down 20,20", "up 80,80",
                                                       "terminate"}));
  EXPECT_EQ(app->pad->moves, 30);  // 0.5 s at 60 samples a second
}

// In the background the application hears no touch; home goes away and comes straight back; a
// finger down when the app leaves is lost with it.
TEST_F(HeadlessHostTest, TouchesInTheBackgroundReachNothing) {
  EXPECT_EQ(run("key background\ntap 150 250\nkey background\nkey foreground\ntap 160 260\n"
                "key home\ntap 170 270\ndown 150 250\nkey background\nup 150 250\nkey foreground\n"
                "up 150 250\n"),
            0);
  EXPECT_EQ(record().events,
            (std::vector<std::string>{"background", "foreground", "down 60,60", "up 60,60", "background", "foreground",
                                      "down 70,70", "up 70,70", "down 50,50", "background", "foreground",
                                      "terminate"}));
}

TEST_F(HeadlessHostTest, ScreenshotAndDumpShowTheScreen) {
  const std::string shot = dir + "/shot.png", tree = dir + "/tree.json";
  ASSERT_EQ(run("wait 0.1\nscreenshot " + shot + "\ndump " + tree + "\n"), 0);
  gfx::Image image = gfx::Image::loadFile(shot);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.pixelWidth(), 750);
  EXPECT_EQ(image.pixelHeight(), 1334);
  EXPECT_EQ(image.pixel(300, 500), (gfx::Image::RGBA8{255, 0, 0, 255}));  // the pad at 2x
  EXPECT_EQ(image.pixel(700, 1300), (gfx::Image::RGBA8{0, 0, 255, 255}));
  std::ifstream in(tree);
  std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(json.find("\"class\": \"Window\""), std::string::npos);
  EXPECT_NE(json.find("\"class\": \"TouchPad\", \"frame\": [100, 200, 100, 100], \"tag\": 0, \"hidden\": false, "
                      "\"alpha\": 1, \"children\": []"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"tag\": 42, \"hidden\": false, \"alpha\": 1, \"text\": \"Hello \\\"there\\\"\""),
            std::string::npos)
      << json;
}

TEST_F(HeadlessHostTest, AFailingStepStopsTheRunWithItsLineAndStillTerminates) {
  std::string errors;
  EXPECT_EQ(run("wait 0.1\n\nscreenshot /nonexistent-folder/x.png\ntap 1 1\n", &errors), 1);
  EXPECT_NE(errors.find("line 3"), std::string::npos) << errors;
  EXPECT_EQ(record().events, (std::vector<std::string>{"terminate"}));
}

TEST(HeadlessHostFile, AMissingOrBadScriptFileFailsClearly) {
  std::ostringstream errors;
  EXPECT_NE(host::runHeadless({}, "/nonexistent/script.txt", nullptr, errors), 0);
  EXPECT_NE(errors.str().find("cannot read"), std::string::npos);
}

// The audio file: the length of the run at 48 kHz (a blocking pause included), or a clear
// failure when it cannot be written.
TEST(HeadlessHostAudioOut, RecordsTheWholeRunOrSaysItCannot) {
  TempDir temp;
  auto script = host::HeadlessScript::parse("wait 1.5\nwait 0.25\n", nullptr);
  ASSERT_TRUE(script);
  for (const bool writable : {true, false}) {
    host::SessionOptions options = headlessOptions(temp.path() + "/home");
    options.audioOut = writable ? temp.path() + "/out.wav" : temp.path() + "/no/such/folder/out.wav";
    std::ostringstream errors;
    int status = 0;
    {
      host::HeadlessHost h(options, [] { return std::make_shared<SmallApp>(); });
      status = h.run(*script, errors);
      if (writable) h.session().loop().blockFor(0.25);
    }
    if (!writable) {
      EXPECT_EQ(status, 2);
      EXPECT_NE(errors.str().find("cannot write the audio file"), std::string::npos) << errors.str();
      continue;
    }
    EXPECT_EQ(status, 0) << errors.str();
    SF_INFO info{};
    SNDFILE* f = sf_open(options.audioOut.c_str(), SFM_READ, &info);
    ASSERT_TRUE(f);
    sf_close(f);
    EXPECT_EQ(info.samplerate, 48000);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(info.frames, 2 * 48000);
  }
}

}  // namespace

// The window draws with SDL's software renderer when OpenGL would only be a CPU rasteriser.
TEST(RendererChoice, SoftwareRasterisersAreKnownByTheirNames) {
  struct Case {
    const char* name;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Software Rasterizer", true},
      {"Google SwiftShader", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(host::isSoftwareRasteriser(c.name), c.software) << c.name;
}

// Without a renderer the window puts the frame on its surface itself: whole, its shape kept,
// centred; and a pointer on the window lands on the frame pixel under it.
TEST(RendererChoice, TheFrameFitsTheWindowWholeAndCentred) {
  struct Case {
    int areaW, areaH;
    host::FrameFit fit;
  } cases[] = {
      {750, 1334, {0, 0, 750, 1334}},   // its own size
      {518, 921, {0, 0, 518, 921}},     // the usual window, scaled down
      {1000, 1334, {125, 0, 750, 1334}},  // wider: bars left and right
      {750, 2000, {0, 333, 750, 1334}},   // taller: bars above and below
      {1, 1, {0, 0, 1, 1}},
      {0, 900, {}},
      {-5, 900, {}},
  };
  for (const auto& c : cases) {
    const host::FrameFit fit = host::fitFrame(750, 1334, c.areaW, c.areaH);
    EXPECT_EQ(fit, c.fit) << c.areaW << "x" << c.areaH;
  }
  EXPECT_TRUE(host::fitFrame(0, 1334, 500, 500).empty());
  const host::FrameFit wide = host::fitFrame(750, 1334, 1000, 1334);
  EXPECT_TRUE(wide.unscaled(750, 1334));
  EXPECT_DOUBLE_EQ(wide.frameX(125, 750), 0);
  EXPECT_DOUBLE_EQ(wide.frameX(500, 750), 375);
  const host::FrameFit half = host::fitFrame(750, 1334, 375, 667);
  EXPECT_FALSE(half.unscaled(750, 1334));
  EXPECT_DOUBLE_EQ(half.frameX(100, 750), 200);
  EXPECT_DOUBLE_EQ(half.frameY(667, 1334), 1334);
}
namespace {

// The location steps and options move the fake location service the application reads.
TEST(HeadlessHostLocation, StepsAndOptionsSetTheSimulatedService) {
  TempDir temp;
  host::SessionOptions options = headlessOptions(temp.path() + "/home");
  options.latitude = -33.8568;
  options.longitude = 151.2153;
  options.declination = 12.5;
  options.noHeading = true;
  host::HeadlessHost h(options, [] { return std::make_shared<SmallApp>(); });
  ASSERT_TRUE(h.session().launch());
  dev::LocationSimulator& sim = *h.session().fakes().location;
  EXPECT_EQ(sim.position().latitude, -33.8568);
  EXPECT_EQ(sim.position().longitude, 151.2153);
  EXPECT_EQ(sim.declination(), 12.5);
  EXPECT_FALSE(sim.headingAvailable());

  host::ScriptError err;
  auto script = host::HeadlessScript::parse(
      "location 10.5 -20.25\nlocation-auth 2\nlocation-services off\nlocation-error 3\n", &err);
  ASSERT_TRUE(script) << err.message;
  for (const auto& step : script->steps()) {
    std::string error;
    ASSERT_TRUE(h.runStep(step, error)) << error;
  }
  EXPECT_EQ(sim.position().latitude, 10.5);
  EXPECT_EQ(sim.position().longitude, -20.25);
  EXPECT_EQ(sim.authorizationStatus(), 2);
  EXPECT_FALSE(sim.locationServicesEnabled());
  ASSERT_EQ(sim.errorCount(), 1u);
  EXPECT_EQ(sim.error(0), 3);
  h.session().terminate();
}

}  // namespace
