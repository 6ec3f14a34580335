// The level tools' screen tests: the application booted headless in a private home on a virtual
// clock, with a level chosen as the menu would choose it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <any>
#include <string>
#include <vector>

#include "App/BuiltInTools.h"
#include "App/EventNames.h"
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
#include "Common/CustomAlertView.h"
#include "Common/UICustomSlider.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Support/Touches.h"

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
  void boot(const std::string& bundleDir = ORVANTA_TEST_BUNDLE, const std::string& deviceName = "") {
    core::NotificationCenter::defaultCenter().reset();
    ToolRegistry::shared().clear();
    registerBuiltInTools();
    host = std::make_unique<testsupport::HeadlessApp>(home.path(), bundleDir, deviceName);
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
  void tap(const ui::View& v) { run(testsupport::tapStep(v)); }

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

// A level's settings page opened over the live level, with the announcements it makes recorded.
template <class Page>
class LevelSettingsPageTest : public LevelScreenTest {
 protected:
  void bootOn(int tool) {
    boot(bundleWithSettingsPictures(bundle));
    ASSERT_FALSE(HasFatalFailure());
    chooseTool(tool);
    opened = core::NotificationCenter::defaultCenter().addObserver(kNotifyOpenUnitPicker, [this](const core::Notification& n) {
      if (const auto* v = std::any_cast<core::Value>(&n.object)) pickers.push_back(*v);
    });
    changed = core::NotificationCenter::defaultCenter().addObserver(
        kNotifyUpdateSettingsChanged, [this](const core::Notification&) { ++changes; });
    openPage();
  }
  void openPage() {
    page = std::make_shared<Page>();
    page->initWithFrame(gfx::Rect(0, 0, 375, 600));
    page->layoutIfNeeded();
  }
  // The row as the table shows it.
  ui::TableViewCell* cell(int section) {
    return page->settingsTable()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, section));
  }
  // What the row shows once the page has been refreshed (the picker closing does that).
  std::string detail(int section) {
    page->refreshData();
    page->layoutIfNeeded();
    ui::TableViewCell* c = cell(section);
    return c && c->detailTextLabel() ? c->detailTextLabel()->text() : "";
  }
  void select(int section) {
    page->tableViewDidSelectRowAtIndexPath(*page->settingsTable(), ui::IndexPath::forRow(0, section));
  }
  void slideTo(float value) {
    auto slider = page->sensitivitySlider();
    ASSERT_NE(slider, nullptr);
    slider->setValue(value);
    slider->sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
  }
  // Presses a button of the confirmation box and lets it fade out.
  void answer(int index) {
    ui::View* root = host->session().window();
    ASSERT_NE(root, nullptr);
    ui::View* button = root->viewWithTag(CustomAlertView::kFirstButtonTag + index);
    ASSERT_NE(button, nullptr);
    tap(*button);
    wait(1.5);
  }

  TempDir bundle;
  std::shared_ptr<Page> page;
  std::vector<core::Value> pickers;
  int changes = 0;
  core::Subscription opened, changed;
};

}  // namespace leveltest
