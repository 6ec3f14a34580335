// The level tools' screen tests: the application booted headless in a private home on a virtual
// clock, with the spirit level chosen as the menu would choose it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/BuiltInTools.h"
#include "App/GlobalInfo.h"
#include "App/OrvantaAppDelegate.h"
#include "App/ToolRegistry.h"
#include "Core/TempDir.h"
#include "LevelTools/SpiritLevelView.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Devices/FakeAudioOutput.h"
#include "Platform/Devices/MotionSimulator.h"
#include "Platform/Host/HeadlessHost.h"
#include "Platform/Host/HeadlessScript.h"
#include "Platform/UI/Window.h"

namespace leveltest {

class LevelScreenTest : public ::testing::Test {
 protected:
  // The bundle the build made; a test may point at another (an empty folder: no artwork).
  void boot(const std::string& bundleDir = ORVANTA_TEST_BUNDLE) {
    core::NotificationCenter::defaultCenter().reset();
    ToolRegistry::shared().clear();
    registerBuiltInTools();
    host::SessionOptions options;
    options.home = home.path();
    options.bundleDir = bundleDir;
    options.fakeDevices = true;
    host = std::make_unique<host::HeadlessHost>(options, [] { return std::make_shared<OrvantaAppDelegate>(); });
    ASSERT_TRUE(host->session().launch());
  }

  // What the menu does when the spirit level is confirmed and the menu has gone.
  void chooseSpiritLevel() {
    gAppDelegate->precreateTool(core::Value(static_cast<int>(kToolSpiritLevel)));
    gAppDelegate->resume();
  }

  void TearDown() override {
    host.reset();
    resetGlobalInfo();
    ToolRegistry::shared().clear();
    core::NotificationCenter::defaultCenter().reset();
  }

  void run(const std::string& script) {
    host::ScriptError error;
    auto parsed = host::HeadlessScript::parse(script, &error);
    ASSERT_TRUE(parsed) << error.line << ": " << error.message;
    for (const auto& step : parsed->steps()) {
      std::string message;
      ASSERT_TRUE(host->runStep(step, message)) << message;
    }
  }
  void wait(double seconds) { run("wait " + std::to_string(seconds)); }

  SpiritLevelView* level() const {
    ui::ViewController* c = gAppDelegate ? gAppDelegate->toolController(kToolSpiritLevel) : nullptr;
    return c ? dynamic_cast<SpiritLevelView*>(c->view().get()) : nullptr;
  }

  // Taps the middle of a view of the level, wherever the level's turn has put it on the screen.
  void tap(const ui::View& v) {
    const gfx::Rect b = v.bounds();
    const gfx::Point p = v.convertPointToView({b.midX(), b.midY()}, nullptr);
    run("tap " + std::to_string(p.x) + " " + std::to_string(p.y));
  }

  dev::MotionSimulator& motion() const { return *host->session().fakes().motion; }
  dev::FakeAudioOutput& audio() const { return *host->session().fakes().audio; }
  std::vector<dev::AudioEvent> effects(const std::string& path) const {
    std::vector<dev::AudioEvent> out;
    for (const auto& e : audio().events(dev::AudioEvent::Kind::Effect)) {
      if (e.path == path) out.push_back(e);
    }
    return out;
  }
  double now() const { return host->clock().now(); }

  TempDir home;
  std::unique_ptr<host::HeadlessHost> host;
};

}  // namespace leveltest
