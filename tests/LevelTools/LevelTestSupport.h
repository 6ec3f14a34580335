// The level tools' screen tests: the application booted headless in a private home on a virtual
// clock, with a level chosen as the menu would choose it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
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
#include "App/MenuView.h"
#include "Platform/UI/Window.h"
#include "Support/HeadlessApp.h"
#include "Support/Pictures.h"

namespace leveltest {

// The build's bundle, with settings-row pictures of known sizes of our own, so the settings
// pages' rows have heights whatever the bundle holds: rows 44 high, the reset button 50.
inline std::string bundleWithSettingsPictures(const TempDir& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(ORVANTA_TEST_BUNDLE, ec)) {
    fs::create_symlink(e.path(), fs::path(dir.path()) / e.path().filename(), ec);
  }
  for (const char* name : {"settings_list_item", "settings_button_general"}) {
    fs::remove(fs::path(dir.path()) / (std::string(name) + "_2x.png"), ec);
  }
  testsupport::writePicture(dir.path(), "settings_list_item", 300, 88, 0xff404040u);
  testsupport::writePicture(dir.path(), "settings_button_general", 300, 50, 0xff606060u);
  return dir.path();
}

class LevelScreenTest : public ::testing::Test {
 protected:
  // The bundle the build made; a test may point at another (an empty folder: no artwork).
  void boot(const std::string& bundleDir = ORVANTA_TEST_BUNDLE) {
    core::NotificationCenter::defaultCenter().reset();
    ToolRegistry::shared().clear();
    registerBuiltInTools();
    host = std::make_unique<testsupport::HeadlessApp>(home.path(), bundleDir);
    ASSERT_TRUE(host->launchPastNotice());
  }

  // Confirms a tool on the menu once it has opened, and waits until the menu has gone.
  void chooseTool(int tool) {
    host->clock().advance(2.0);
    gAppDelegate->menuView()->onOK(core::Value(tool));
    host->clock().advance(2.0);
  }
  void chooseSpiritLevel() { chooseTool(kToolSpiritLevel); }

  // The view of a tool the delegate holds, if it is of that class.
  template <class V>
  V* toolView(int tool) const {
    ui::ViewController* c = gAppDelegate ? gAppDelegate->toolController(tool) : nullptr;
    return c ? dynamic_cast<V*>(c->view().get()) : nullptr;
  }

  void TearDown() override {
    host.reset();
    resetGlobalInfo();
    ToolRegistry::shared().clear();
    core::NotificationCenter::defaultCenter().reset();
  }

  void run(const std::string& script) { host->runScript(script); }
  void wait(double seconds) { run("wait " + std::to_string(seconds)); }

  SpiritLevelView* level() const { return toolView<SpiritLevelView>(kToolSpiritLevel); }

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
  std::unique_ptr<testsupport::HeadlessApp> host;
};

}  // namespace leveltest
