// A long run of every registered instrument under a stream of seeded random use: taps, drags,
// tilts, turns, orientations, shakes, the menu and the settings screen opened and left, the
// application sent away and brought back. Nothing may crash or leak (the sanitizers watch), no
// view may get a NaN or infinite geometry, every saved settings file must read back as a
// dictionary, and the live run-loop timers must stay bounded.
//
// Virtual seconds per instrument: ORVANTA_SOAK_SECONDS (300 by default; `make soak` runs an hour).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include "App/BuiltInTools.h"
#include "App/GlobalInfo.h"
#include "App/MenuView.h"
#include "App/MenuWheel.h"
#include "App/OrvantaAppDelegate.h"
#include "App/ToolRegistry.h"
#include "Core/TempDir.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Host/HeadlessScript.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/View.h"
#include "Platform/UI/Window.h"
#include "Support/HeadlessApp.h"

namespace {

double soakSeconds() {
  const char* v = std::getenv("ORVANTA_SOAK_SECONDS");
  double s = v ? std::atof(v) : 0;
  return s > 0 ? s : 300;
}

bool finite(double v) { return std::isfinite(v); }

// The first view (depth first) with a geometry that is not finite, described; empty when none.
std::string badGeometry(const ui::View& view, const std::string& path) {
  const gfx::Rect& b = view.bounds();
  const gfx::Point c = view.center();
  const gfx::AffineTransform& t = view.transform();
  if (!finite(b.origin.x) || !finite(b.origin.y) || !finite(b.size.width) || !finite(b.size.height) ||
      !finite(c.x) || !finite(c.y) || !finite(t.a) || !finite(t.b) || !finite(t.c) || !finite(t.d) ||
      !finite(t.tx) || !finite(t.ty) || !finite(view.alpha())) {
    std::ostringstream out;
    out << path << " (tag " << view.tag() << "): bounds " << b.origin.x << "," << b.origin.y << " " << b.size.width
        << "x" << b.size.height << " centre " << c.x << "," << c.y << " transform " << t.a << " " << t.b << " "
        << t.c << " " << t.d << " " << t.tx << " " << t.ty << " alpha " << view.alpha();
    return out.str();
  }
  int i = 0;
  for (const auto& sub : view.subviews()) {
    std::string found = badGeometry(*sub, path + "/" + std::to_string(i++));
    if (!found.empty()) return found;
  }
  return {};
}

class SoakTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    registerBuiltInTools();
    if (!ToolRegistry::shared().has(GetParam())) GTEST_SKIP() << "tool " << GetParam() << " is not built";
    app = std::make_unique<testsupport::HeadlessApp>(home.path());
    ASSERT_TRUE(app->launchPastNotice());
  }
  void TearDown() override {
    if (app) app->session().terminate();
    app.reset();
  }

  void step(host::ScriptStep::Kind kind, std::vector<double> args, std::string text = {}) {
    host::ScriptStep s;
    s.kind = kind;
    s.args = std::move(args);
    s.text = std::move(text);
    std::string error;
    ASSERT_TRUE(app->runStep(s, error)) << error;
  }
  void wait(double seconds) { step(host::ScriptStep::Kind::Wait, {seconds}); }

  // Back to the instrument under test through the menu, as a user would confirm it.
  void openToolThroughMenu() {
    if (!gAppDelegate) return;
    if (gAppDelegate->settingsViewController()) {
      gAppDelegate->switchFromSettingsToTool();
      wait(1.5);
    }
    if (gAppDelegate->menuView() == nullptr || gAppDelegate->menuView()->superview() == nullptr) {
      gAppDelegate->showMenu();
      wait(1.5);
    }
    if (MenuView* menu = gAppDelegate->menuView()) {
      menu->wheel().rotateMenuToItem(GetParam(), false);
      menu->wheel().onOK();
      wait(2.5);
    }
  }

  void checkSettingsFileReads() {
    const std::string path = getSettingsFilePath();
    if (!std::filesystem::exists(path)) return;  // nothing saved yet
    auto value = core::PropertyList::parseFile(path);
    ASSERT_TRUE(value && value->isDictionary()) << path << " does not read back as a dictionary";
  }

  TempDir home;
  std::unique_ptr<testsupport::HeadlessApp> app;
};

TEST_P(SoakTest, RandomUseKeepsTheApplicationSound) {
  using Kind = host::ScriptStep::Kind;
  std::mt19937 rng(0x5eed0000u + static_cast<unsigned>(GetParam()));
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  auto chance = [&](double p) { return uniform(0, 1) < p; };
  const gfx::Size screen = ui::Screen::main().bounds().size;
  const double W = screen.width, H = screen.height;

  wait(2);  // the menu's opening
  openToolThroughMenu();
  ASSERT_EQ(gCurrentTool, GetParam());

  const double start = app->clock().now();
  const double end = start + soakSeconds();
  std::size_t maxTimers = 0;
  long steps = 0;
  while (app->clock().now() < end) {
    ++steps;
    const double r = uniform(0, 1);
    if (r < 0.30) {
      step(Kind::Tap, {uniform(0, W), uniform(0, H)});
    } else if (r < 0.40) {
      step(Kind::Drag, {uniform(0, W), uniform(0, H), uniform(-20, W + 20), uniform(-20, H + 20), uniform(0.05, 1.2)});
    } else if (r < 0.52) {
      step(Kind::Tilt, {uniform(-95, 95), uniform(-95, 95)});
    } else if (r < 0.56) {
      step(Kind::Turn, {uniform(-30, 400)});
    } else if (r < 0.60) {
      step(Kind::Orientation, {double(std::uniform_int_distribution<int>(1, 6)(rng))});
    } else if (r < 0.62) {
      step(Kind::Key, {}, chance(0.5) ? "shake" : "mute");
    } else if (r < 0.64) {
      step(Kind::Key, {}, "background");
      checkSettingsFileReads();
      wait(uniform(0.1, 5));
      step(Kind::Key, {}, "foreground");
    } else if (r < 0.66) {
      if (gAppDelegate && !gAppDelegate->settingsViewController() && gAppDelegate->menuView() == nullptr) {
        if (ui::ViewController* c = gAppDelegate->toolController(gCurrentTool)) {
          gAppDelegate->switchToSettingsFromTool(c);
          wait(1.5);
          // A few touches on the page, then leave it.
          for (int i = 0; i < 4; ++i) {
            step(Kind::Tap, {uniform(0, W), uniform(0, H)});
            wait(0.3);
          }
          if (gAppDelegate->settingsViewController()) gAppDelegate->switchFromSettingsToTool();
          wait(1.5);
          checkSettingsFileReads();
        }
      }
    } else if (r < 0.68) {
      openToolThroughMenu();
    } else {
      wait(chance(0.8) ? uniform(0.02, 0.5) : uniform(0.5, 8));
    }
    if (HasFatalFailure()) return;

    if (ui::Window* window = gAppDelegate ? gAppDelegate->getMainWindow() : nullptr) {
      std::string bad = badGeometry(*window, "window");
      ASSERT_TRUE(bad.empty()) << "after step " << steps << " at " << app->clock().now() - start << " s: " << bad;
      if (steps % 50 == 0) window->compositor().composeFull();
    }
    const std::size_t timers = app->session().loop().activeTimerCount();
    if (timers > maxTimers) maxTimers = timers;
    ASSERT_LT(timers, 400u) << "run-loop timers keep piling up (" << timers << ") after step " << steps;
    // Every so often a user lands back on the instrument under test.
    if (steps % 200 == 0) openToolThroughMenu();
  }
  RecordProperty("steps", static_cast<int>(steps));
  RecordProperty("maxTimers", static_cast<int>(maxTimers));
  step(Kind::Key, {}, "background");
  checkSettingsFileReads();
}

INSTANTIATE_TEST_SUITE_P(EveryInstrument, SoakTest, ::testing::Range(0, static_cast<int>(kToolCount)),
                         [](const ::testing::TestParamInfo<int>& info) { return "tool" + std::to_string(info.param); });

}  // namespace
