// The metronome heard as a user hears it: headless with --audio-out, through the real menu, the
// start button tapped, half a minute waited, stopped; the WAV file read back for its onsets.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "App/BuiltInTools.h"
#include "App/GlobalInfo.h"
#include "App/MenuView.h"
#include "App/OrvantaAppDelegate.h"
#include "App/ToolRegistry.h"
#include "Common/LedScreenView.h"
#include "Common/NumpadView.h"
#include "Core/TempDir.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Host/HeadlessHost.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Window.h"
#include "Support/HeadlessApp.h"
#include "Support/Touches.h"
#include "TimeTools/MetronomeView.h"

namespace {

constexpr int kRate = 48000;

struct Wav {
  int rate = 0, channels = 0;
  std::vector<short> samples;
};

Wav readWav(const std::string& path) {
  Wav w;
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) return w;
  w.rate = info.samplerate;
  w.channels = info.channels;
  w.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
  sf_readf_short(f, w.samples.data(), info.frames);
  sf_close(f);
  return w;
}

// Frames where the left channel rises out of a quiet stretch of at least `gap` frames.
std::vector<std::int64_t> onsets(const Wav& w, int threshold = 300, int gap = 4800) {
  std::vector<std::int64_t> out;
  std::int64_t lastLoud = -1000000;
  for (std::size_t i = 0; i < w.samples.size() / 2; ++i) {
    if (std::abs(w.samples[2 * i]) > threshold) {
      if (static_cast<std::int64_t>(i) - lastLoud > gap) out.push_back(static_cast<std::int64_t>(i));
      lastLoud = static_cast<std::int64_t>(i);
    }
  }
  return out;
}

// The sound starting at an onset, to tell the first-beat sound from the others.
std::vector<short> window(const Wav& w, std::int64_t at, int frames = 2000) {
  std::vector<short> out;
  for (std::int64_t i = at; i < at + frames && 2 * i < static_cast<std::int64_t>(w.samples.size()); ++i) {
    out.push_back(w.samples[static_cast<std::size_t>(2 * i)]);
  }
  return out;
}

class MetronomeAudioOutTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ToolRegistry::shared().clear();
    core::NotificationCenter::defaultCenter().reset();
  }

  // One run: the metronome chosen on the menu, the tempo typed on its pad when given, started,
  // `seconds` waited, stopped, the program ended; returns the WAV file's bytes.
  std::string playFor(const std::string& wav, double seconds, const std::string& home,
                      const std::vector<std::string>& typed = {}) {
    core::NotificationCenter::defaultCenter().reset();
    ToolRegistry::shared().clear();
    registerBuiltInTools();
    {
      host::SessionOptions options;
      options.home = home;
      options.bundleDir = ORVANTA_TEST_BUNDLE;
      options.fakeDevices = true;
      options.audioOut = wav;
      host::HeadlessHost host(options, [] { return std::make_shared<OrvantaAppDelegate>(); });
      core::UserDefaults::standard().setInteger(kGeneralRunCountToShowObituaryAlert, 1);
      EXPECT_FALSE(host.session().audioOutFailed());
      EXPECT_TRUE(host.session().launch());
      host.clock().advance(2.0);
      if (MenuView* menu = gAppDelegate->menuView(); menu && !menu->superview()) gAppDelegate->showMenu();
      host.clock().advance(2.0);
      gAppDelegate->menuView()->onOK(core::Value(8));
      host.clock().advance(2.0);
      auto* view = findMetronome(host.session().window());
      EXPECT_TRUE(view);
      if (!view) return {};
      double at = 6.0;
      if (!typed.empty()) {
        tap(host, *view->ledFrameView());
        host.clock().advance(0.6);
        for (const std::string& key : typed) {
          tap(host, padKey(*view, key));
          host.clock().advance(0.05);
        }
        host.clock().advance(0.6);
        at += 0.6 + 0.05 * static_cast<double>(typed.size()) + 0.6;
      }
      startFrame = static_cast<std::int64_t>(std::llround(at * kRate));
      tap(host, *view->startStopButton());
      host.clock().advance(seconds);
      std::filesystem::remove(getSettingsFilePath());
      tap(host, *view->startStopButton());
      settingsWritten = std::filesystem::exists(getSettingsFilePath());
      host.clock().advance(1.0);
      host.session().terminate();
      resetGlobalInfo();
    }
    std::ifstream in(wav, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  static MetronomeView* findMetronome(ui::View* root) {
    if (!root) return nullptr;
    std::vector<ui::View*> stack{root};
    while (!stack.empty()) {
      ui::View* v = stack.back();
      stack.pop_back();
      if (auto* m = dynamic_cast<MetronomeView*>(v)) return m;
      for (const auto& s : v->subviews()) stack.push_back(s.get());
    }
    return nullptr;
  }
  // The pad's key with this title (the test fails without one).
  static ui::Button* padKey(MetronomeView& view, const std::string& title) {
    NumpadView* pad = view.numpadView();
    EXPECT_NE(pad, nullptr);
    if (!pad) return nullptr;
    for (const auto& v : pad->subviews()) {
      auto* b = dynamic_cast<ui::Button*>(v.get());
      if (b && b->titleForState(ui::ControlStates::Normal) == title) return b;
    }
    ADD_FAILURE() << "no pad key " << title;
    return nullptr;
  }
  static void tap(host::HeadlessHost& host, const ui::View* v) {
    if (v) tap(host, *v);
  }
  static void tap(host::HeadlessHost& host, const ui::View& v) {
    std::string error;
    auto script = host::HeadlessScript::parse(testsupport::tapStep(v) + "\n", nullptr);
    ASSERT_TRUE(script);
    for (const auto& step : script->steps()) ASSERT_TRUE(host.runStep(step, error)) << error;
  }

  TempPath home;
  std::int64_t startFrame = 0;
  bool settingsWritten = false;
};

TEST_F(MetronomeAudioOutTest, HalfAMinuteAt120IsSixtyBeatsOnTheGridAndTheSameBytesTwice) {
  const std::string a = home.file("a.wav"), b = home.file("b.wav");
  const std::string bytes = playFor(a, 29.9, home.path().string());
  const Wav w = readWav(a);
  ASSERT_EQ(w.rate, kRate);
  ASSERT_EQ(w.channels, 2);
  const auto found = onsets(w);
  // The beats lie between the start tap (6 s into the run) and the stop tap 29.9 s later, whose
  // beep comes after them; 0.5 s (24000 frames) apart to the frame.
  std::vector<std::int64_t> beats;
  for (std::int64_t f : found) {
    if (f >= startFrame - kRate / 100 && f < startFrame + static_cast<std::int64_t>(29.9 * kRate)) beats.push_back(f);
  }
  ASSERT_EQ(beats.size(), 60u);
  // The stop's beep (which rises over a few frames) at the stop tap.
  EXPECT_NEAR(static_cast<double>(found.back() - startFrame), 29.9 * kRate, 48);
  for (std::size_t k = 1; k < beats.size(); ++k) EXPECT_EQ(beats[k] - beats[k - 1], 24000) << k;
  // The first beat sounds at once: the tap lands at 6 s of the run.
  EXPECT_NEAR(static_cast<double>(beats[0] - startFrame), 0, 0.01 * kRate);
  // 3/4 by default: the first-beat sound every third beat, another sound between.
  const auto first = window(w, beats[0]);
  for (std::size_t k = 0; k < beats.size(); ++k) {
    EXPECT_EQ(window(w, beats[k]) == first, k % 3 == 0) << k;
  }
  // The stop wrote the settings file.
  EXPECT_TRUE(settingsWritten);
  // The same run again writes the same bytes.
  TempPath home2;
  EXPECT_EQ(playFor(b, 29.9, home2.path().string()), bytes);
}

// 90 typed on the pad before the start: the beats of the rendered sound lie 2/3 s (32000 frames)
// apart, to the frame, from the start tap on.
TEST_F(MetronomeAudioOutTest, NinetyTypedOnThePadPlaysTwoThirdsOfASecondApart) {
  const std::string a = home.file("typed.wav");
  playFor(a, 10.1, home.path().string(), {"9", "0", "Done"});
  const Wav w = readWav(a);
  ASSERT_EQ(w.rate, kRate);
  std::vector<std::int64_t> beats;
  for (std::int64_t f : onsets(w)) {
    if (f >= startFrame - kRate / 100 && f < startFrame + static_cast<std::int64_t>(10.1 * kRate)) beats.push_back(f);
  }
  // 0, 2/3, ... 10 s: sixteen beats.
  ASSERT_EQ(beats.size(), 16u);
  EXPECT_NEAR(static_cast<double>(beats[0] - startFrame), 0, 0.01 * kRate);
  for (std::size_t k = 1; k < beats.size(); ++k) EXPECT_EQ(beats[k] - beats[k - 1], 32000) << k;
}

}  // namespace
