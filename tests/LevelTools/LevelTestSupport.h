// The level tools' screen tests: the application booted headless in a private home on a virtual
// clock, with the spirit level chosen as the menu would choose it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "App/BuiltInTools.h"
#include "App/GlobalInfo.h"
#include "App/OrvantaAppDelegate.h"
#include "App/ToolRegistry.h"
#include "Core/TempDir.h"
#include "Platform/Graphics/Image.h"
#include "LevelTools/SpiritLevelView.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Devices/FakeAudioOutput.h"
#include "Platform/Devices/MotionSimulator.h"
#include "App/MenuView.h"
#include "App/ObituaryAlert.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Host/HeadlessHost.h"
#include "Platform/Host/HeadlessScript.h"
#include "Platform/UI/Window.h"

namespace leveltest {

// A plain picture of w x h points at scale 2.
inline void writePicture(const std::string& path, int w, int h, std::uint32_t argb) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(4) * w * h, argb);
  gfx::Image image = gfx::Image::fromPremultipliedARGB(2 * w, 2 * h, px.data(), 2 * w * 4, 2);
  ASSERT_TRUE(image.saveFile(path, gfx::ImageFormat::Png));
}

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
  writePicture(dir.file("settings_list_item_2x.png"), 300, 88, 0xff404040u);
  writePicture(dir.file("settings_button_general_2x.png"), 300, 50, 0xff606060u);
  return dir.path();
}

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
    // Not a launch on which the discontinuation notice covers the screen.
    core::UserDefaults::standard().setInteger(kGeneralRunCountToShowObituaryAlert, 1);
    ASSERT_TRUE(host->session().launch());
  }

  // Confirms the spirit level on the menu once it has opened, and waits until it has gone.
  void chooseSpiritLevel() {
    host->clock().advance(2.0);
    gAppDelegate->menuView()->onOK(core::Value(static_cast<int>(kToolSpiritLevel)));
    host->clock().advance(2.0);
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
