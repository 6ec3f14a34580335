// The fixture of the settings screens' tests: the real bundle's pictures, fonts and dimension
// table, a sound bundle of its own with small folders of files, a window on a hand-driven clock,
// fake devices, default settings and ten timers; and helpers to tap rows and record events.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsDefaults.h"
#include "App/SettingsKeys.h"
#include "App/SettingsPageRegistry.h"
#include "App/SettingsView.h"
#include "App/SettingsViewController.h"
#include "App/ToolRegistry.h"
#include "App/UIViewStackManager.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Common/SettingsCellImages.h"
#include "Common/UIView_Settings.h"
#include "Core/TempDir.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Devices/Devices.h"
#include "Platform/Devices/FakeAudioOutput.h"
#include "Platform/Graphics/FontRegistry.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"
#include "Support/Touches.h"

namespace settingstest {

// Surrounds each settings test with a complete environment, so the test can open the screen, tap
// it and read back what changed. SetUp fills process-wide state (paths, fonts, pictures, devices,
// settings, registries) before it creates the window, and TearDown clears or replaces that state
// so the next test starts afresh. Simulated time moves through advance(), while settle() lets the
// run loop and the layout catch up, so taps meet views in their current places. openScreen() has
// to come before stack(), head() and headAs(), which read through the screen it creates.
inline const std::string kBundle = ORVANTA_TEST_BUNDLE;
// clicks() counts an effect only when its recorded path equals this text, folder included.
inline constexpr const char* kClick = "soundfx/menu_item_rotated.wav";

// A page class for rows whose real page is not part of these tests.
class StubPage : public UIView_Settings {
 public:
  // The order matters: the row count first, then the subviews, and only then the table member is
  // wired to this object.
  void initWithFrame(const gfx::Rect& frame) override {
    UIView_Settings::initWithFrame(frame);
    sectionRows[0] = 1;
    initSubviews();
    mSettingsTable->setDataSource(weakAs<ui::TableViewDataSource>());
    mSettingsTable->setDelegate(weakAs<ui::TableViewDelegate>());
  }
  // A recycled cell goes back as it is; a new one is made only when dequeueCell() has none.
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& t, const ui::IndexPath& p) override {
    auto cell = dequeueCell(t, p);
    return cell ? cell : makeCell(p, false);
  }
};

class StubController : public ui::ViewController {};

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip returns from SetUp at once, yet GoogleTest still calls TearDown, which therefore has
    // to cope with pointers that are still null. A derived fixture must check IsSkipped() before
    // it uses the window.
    if (!std::filesystem::exists(kBundle + "/settings_list_item_2x.png") ||
        !std::filesystem::exists(kBundle + "/fonts/fonts.plist")) {
      GTEST_SKIP() << "bundle not built";
    }
    core::NotificationCenter::defaultCenter().reset();
    ui::Screen::main().configure(ui::DeviceProfile::defaultProfile());
    gfx::FontRegistry::shared().load(kBundle + "/fonts");
    setImageLoaderConfig({kBundle, 2});
    loadDimensTable(kBundle, DimensTable::Phone);
    gScreenWidth = 375;
    gScreenHeight = 667;
    core::Paths paths = core::Paths::underHome(home.path());
    // Two bundle folders are in use: pictures, fonts and dimensions were loaded from kBundle
    // above, while the shared paths and the fake devices point at the temporary one that
    // makeSounds() fills.
    paths.setBundleFolder(home.path() + "/bundle");
    core::Paths::setShared(paths);
    makeSounds();
    dev::DeviceOptions devices;
    devices.bundleDir = home.path() + "/bundle";
    fakes = dev::Devices::installFakes(devices);
    gGlobalInfo = makeDefaultGlobalInfo();
    // The count matches the ten entries filled below, indices 0 to 9. A test may lower it to put
    // an existing entry out of range.
    gTimerCellCount = 10;
    for (int i = 0; i < 10; ++i) gTimerCellInfos[static_cast<std::size_t>(i)] = makeDefaultTimerCellInfo(i);
    gCurrentTimerCell = 0;
    ToolRegistry::shared().clear();
    application = std::make_unique<ui::Application>(std::make_shared<ui::ApplicationDelegate>());
    window = ui::make<ui::Window>(gfx::Rect(0, 0, 375, 667));
    root = std::make_shared<ui::ViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    loadSettingsCellImages();
  }

  void TearDown() override {
    // The screen goes first, while the window, root controller and application around it still
    // exist.
    screen.reset();
    window.reset();
    root.reset();
    application.reset();
    releaseSettingsCellImages();
    // Pages are removed by name instead of emptying the registry, because tests also open pages
    // they never registered here, such as GeneralSettingsView.
    for (const std::string& name : registeredPages) SettingsPageRegistry::shared().remove(name);
    ToolRegistry::shared().clear();
    resetGlobalInfo();
    gDimens = core::Value();
    setImageLoaderConfig({});
    core::Paths::setShared(core::Paths::fromEnvironment());
    dev::Devices::uninstall();
    gfx::FontRegistry::shared().reset();
    core::NotificationCenter::defaultCenter().reset();
  }

  // The files are empty, so just their names and folders count. As plain text "alarm 10" sorts
  // before "alarm 2", by number after it; notes.txt is no sound, and the timer names differ in
  // letter case.
  void makeSounds() {
    const std::string b = home.path() + "/bundle/";
    for (const char* f : {"seismometer/seismometer_alarm/alarm 2.wav", "seismometer/seismometer_alarm/alarm 3.wav",
                          "seismometer/seismometer_alarm/alarm 10.wav", "seismometer/seismometer_alarm/notes.txt",
                          "timer_alarm/Timer alarm 1.wav", "timer_alarm/timer ALARM 2.wav",
                          "metronome_beat/Wood 6.wav", "metronome_beat/Wood 10.wav", "metronome_beat/Claves.wav",
                          "teslameter_alarm/Sound 4.wav", "teslameter_alarm/Sound 10.wav"}) {
      // Several files share a folder; creating one that already exists is not an error.
      std::filesystem::create_directories(std::filesystem::path(b + f).parent_path());
      TempDir::write(b + f, "");
    }
  }

  // A page class and (for an instrument) the instrument itself, as if both were built.
  void registerPage(const std::string& className) {
    // Whatever the class name, the page built is a StubPage. The name is kept so that TearDown can
    // take it out again.
    SettingsPageRegistry::shared().add(className, makeSettingsPageFactory<StubPage>());
    registeredPages.push_back(className);
  }
  void registerTool(int index) {
    ToolEntry entry;
    entry.makeController = [] { return std::make_shared<StubController>(); };
    entry.isToolView = [](const ui::View*) { return false; };
    entry.viewClassName = "StubView";
    ToolRegistry::shared().add(index, std::move(entry));
  }

  // The settings screen as the delegate opens it, over the tool `tool`.
  SettingsViewController& openScreen(int tool) {
    // The callbacks and the root controller are set before view() is called here, so they are in
    // place when the view is needed. The flip back is only counted, never carried out.
    screen = std::make_shared<SettingsViewController>();
    screen->currentToolProvider = [tool] { return tool; };
    screen->switchFromSettingsToTool = [this] { ++flipsBack; };
    screen->setRootViewController(root.get());
    screen->view()->setFrame(ui::Screen::main().bounds());
    // Inside the root view, as the delegate puts it: popups over the root view cover it.
    root->view()->addSubview(screen->view());
    settle();
    return *screen;
  }
  UIViewStackManager& stack() { return *screen->viewStack(); }
  ui::View* head() { return stack().headView(); }
  template <class T>
  T* headAs() {
    // Null when the head page is of another class or the stack is empty, so tests check the result
    // before using it.
    return dynamic_cast<T*>(head());
  }

  void settle() {
    // The run loop goes first, because its callbacks may change views that the layout then has to
    // place.
    loop.runUntilIdle();
    window->layoutIfNeeded();
  }
  void advance(double seconds) {
    // The clock jumps in one step, without stops between: after advance(0.36) a 0.35 s slide is
    // over, after advance(0.34) it still runs.
    clock.advance(seconds);
    settle();
  }
  testsupport::Finger finger() {
    return testsupport::Finger(*window, [this] { return clock.now(); }, [this] { settle(); });
  }
  void touch(ui::TouchPhase phase, gfx::Point p) { finger().touch(phase, p); }
  void tap(gfx::Point p) { finger().tap(p); }
  // The middle of a row of a page's table, scrolled into sight first, in window coordinates.
  gfx::Point rowCentre(UIView_Settings& page, const ui::IndexPath& p) {
    ui::TableView& t = *page.settingsTable();
    // Settled before the scroll so the table is laid out, and again after it so the rectangle is
    // taken at the scrolled position.
    settle();
    t.scrollToRowAtIndexPath(p, ui::TableViewScrollPosition::None, false);
    settle();
    const gfx::Rect r = t.convertRectToView(t.rectForRowAtIndexPath(p), nullptr);
    return r.center();
  }
  void tapRow(UIView_Settings& page, const ui::IndexPath& p) { tap(rowCentre(page, p)); }
  void tapView(ui::View& v) { finger().tap(v); }

  // Records the named events in the order they arrive.
  void record(std::initializer_list<const char*> names) {
    for (const char* n : names) {
      // Repeated posts are all kept, so comparing events with a one-element list also proves the
      // event came once.
      subscriptions.push_back(core::NotificationCenter::defaultCenter().addObserver(
          n, [this](const core::Notification& note) { events.push_back(note.name); }));
    }
  }
  std::vector<dev::AudioEvent> sounds(dev::AudioEvent::Kind kind) const { return fakes.audio->events(kind); }
  int clicks() const {
    int n = 0;
    for (auto& e : fakes.audio->events(dev::AudioEvent::Kind::Effect)) n += e.path == kClick;
    return n;
  }

  TempDir home;
  // Declared before the loop, which is built from it: members are constructed in this order and
  // destroyed in reverse.
  core::ManualClock clock;
  core::RunLoop loop{clock};
  dev::FakeDevices fakes;
  std::unique_ptr<ui::Application> application;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::ViewController> root;
  std::shared_ptr<SettingsViewController> screen;
  std::vector<std::string> registeredPages;
  std::vector<core::Subscription> subscriptions;
  std::vector<std::string> events;
  int flipsBack = 0;
};

}  // namespace settingstest
