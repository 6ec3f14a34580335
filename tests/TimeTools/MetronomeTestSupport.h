// The metronome parts' tests: the application booted headless in a private home on a virtual
// clock, with a part placed on the window as the metronome screen places it, and touched through
// the host's own touch steps (real hit testing).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "App/BuiltInTools.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/ToolRegistry.h"
#include "Core/TempDir.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Devices/FakeAudioOutput.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"
#include "Support/HeadlessApp.h"
#include "TimeTools/Setlist.h"

namespace metrotest {

class MetronomePartTest : public ::testing::Test {
 protected:
  void SetUp() override { boot(); }
  void boot(const std::string& bundleDir = ORVANTA_TEST_BUNDLE) {
    core::NotificationCenter::defaultCenter().reset();
    ToolRegistry::shared().clear();
    registerBuiltInTools();
    Setlist::reset();
    host = std::make_unique<testsupport::HeadlessApp>(home.path(), bundleDir);
    ASSERT_TRUE(host->launchPastNotice());
    host->clock().advance(2.0);
  }
  void TearDown() override {
    for (auto& v : placed) v->removeFromSuperview();
    placed.clear();
    host.reset();
    Setlist::reset();
    resetGlobalInfo();
    ToolRegistry::shared().clear();
    core::NotificationCenter::defaultCenter().reset();
  }

  // Puts a view on top of the window's root view, where the tool views live; alerts still come
  // up above it.
  void place(const std::shared_ptr<ui::View>& view) {
    ui::Window* window = host->session().window();
    ui::View* root = window->rootViewController() ? window->rootViewController()->view().get() : window;
    root->addSubview(view);
    placed.push_back(view);
  }
  void run(const std::string& script) { host->runScript(script); }
  void wait(double seconds) { run("wait " + std::to_string(seconds)); }
  static std::string at(gfx::Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
  void down(gfx::Point p) { run("down " + at(p)); }
  void move(gfx::Point p) { run("move " + at(p)); }
  void up(gfx::Point p) { run("up " + at(p)); }
  void tap(gfx::Point p) { run("tap " + at(p)); }
  // The middle of a view, in window coordinates.
  static gfx::Point middleOf(const ui::View& v) {
    const gfx::Rect b = v.bounds();
    return v.convertPointToView({b.midX(), b.midY()}, nullptr);
  }
  void tap(const ui::View& v) { tap(middleOf(v)); }

  // The settings file as it is on disk now.
  core::Value settingsOnDisk() const {
    return core::PropertyList::parseFile(getSettingsFilePath()).value_or(core::Value());
  }
  dev::FakeAudioOutput& audio() const { return *host->session().fakes().audio; }
  int effectCount(const std::string& path) const {
    int n = 0;
    for (const auto& e : audio().events(dev::AudioEvent::Kind::Effect)) n += e.path == path;
    return n;
  }
  void setSounds(bool on) { gGlobalInfo.set(kGeneralSoundEnable, on); }
  // Counts posts of one notification.
  core::Subscription count(const char* name, int& counter) {
    return core::NotificationCenter::defaultCenter().addObserver(name, [&counter](const core::Notification&) { ++counter; });
  }

  TempDir home;
  std::unique_ptr<testsupport::HeadlessApp> host;
  std::vector<std::shared_ptr<ui::View>> placed;
};

inline constexpr const char* kClick = "soundfx/menu_item_rotated.wav";
inline constexpr const char* kTick = "soundfx/tick.wav";
inline constexpr const char* kOK = "soundfx/menu_ok_button_clicked.wav";

inline double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
inline double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace metrotest
