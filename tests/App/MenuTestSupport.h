// The fixture of the wheel menu's tests: the real bundle's pictures and dimension table, a window
// on a hand-driven clock, fake devices with sound on, and the menu's delegate calls recorded.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "App/Dimens.h"
#include "App/GlobalInfo.h"
#include "App/MenuWheelGeometry.h"
#include "App/MenuView.h"
#include "App/WheelView.h"
#include "App/SettingsKeys.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Devices/Devices.h"
#include "Platform/Devices/FakeAudioOutput.h"
#include "Platform/Graphics/FontRegistry.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"
#include "Support/Touches.h"

namespace menutest {

constexpr const char* kClick = "soundfx/menu_item_rotated.wav";
constexpr const char* kSlide = "soundfx/menu_slided.wav";
constexpr const char* kShutter = "soundfx/menu_shutter_move.wav";
constexpr const char* kOK = "soundfx/menu_ok_button_clicked.wav";

struct Call {
  std::string name;
  double time;
  long long index = -1;
};

// What a user sees on each piece in sight, checked against the wheel's angle alone: the slot
// standing on the piece shows the item the angle puts there, lit only at the top.
inline void expectFacesFollowTheAngle(MenuWheel& wheel, const std::string& context) {
  const float a = wheel.allAngle();
  const int top = MenuWheelGeometry::getPieceIndexFromAngle(a);
  const int current = MenuWheelGeometry::getItemIndexFromAngle(a);
  for (int piece : {0, 1, 2, 4, 5}) {
    const int slot = (top + piece) % 6;
    const int item = MenuWheelGeometry::updateMenuItemIndexWithPieceIndex(piece, current);
    EXPECT_TRUE(wheel.face().slotView(slot).image().samePixels(wheel.face().icon(item, piece == 0)))
        << context << ": piece " << piece << " (slot " << slot << ") should show item " << item << ", the model has "
        << wheel.face().slots().slot(slot).item;
  }
}

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() {
    core::NotificationCenter::defaultCenter().reset();
    auto& fonts = gfx::FontRegistry::shared();
    if (!fonts.isLoaded()) fonts.loadFromSources(std::string(ORVANTA_SOURCE_DIR) + "/resources/fonts.plist");
    ui::Screen::main().configure(ui::DeviceProfile::defaultProfile());
    ui::Device::current().reset();
    setImageLoaderConfig({ORVANTA_TEST_BUNDLE, 2});
    loadDimensTable(ORVANTA_TEST_BUNDLE, DimensTable::Phone);
    gScreenWidth = 375;
    gScreenHeight = 667;
    fakes = dev::Devices::installFakes();
    gGlobalInfo = core::Value(core::Dictionary{{kGeneralSoundEnable, core::Value(true)},
                                               {kGeneralLastUsedTool, core::Value(2)},
                                               {kMenuOrientation, core::Value(0)}});
    MenuView::setDelegateCalls({[this] { calls.push_back({"hideCurrentTool", clock.now()}); },
                                [this](int index) { calls.push_back({"precreateTool", clock.now(), index}); },
                                [this] { calls.push_back({"resume", clock.now()}); }});
    window = ui::make<ui::Window>(gfx::Rect(0, 0, 375, 667));
    root = std::make_shared<ui::ViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
  }
  ~MenuTest() override {
    menu.reset();
    window.reset();
    root.reset();
    MenuView::resetDelegateCalls();
    resetGlobalInfo();
    gDimens = core::Value();
    dev::Devices::uninstall();
    setImageLoaderConfig({});
    ui::Device::current().reset();
    core::NotificationCenter::defaultCenter().reset();
  }

  void makeMenu() {
    menu = ui::allocate<MenuView>();
    menu->initWithFrame(gfx::Rect(0, 0, 375, 667), gfx::Rect(0, 292, 375, 375));
  }
  // The delegate's showMenu: the menu goes on top of the root view and opens.
  void showMenu() {
    if (!menu) makeMenu();
    if (!menu->superview()) rootView().addSubview(menu);
    shownAt = clock.now();
    menu->show();
    loop.runUntilIdle();
  }
  void openMenu() {
    showMenu();
    advance(1.3);
    loop.runUntilIdle();
  }

  ui::View& rootView() { return *root->view(); }
  void advance(double seconds) { clock.advance(seconds); }
  void settle() { loop.runUntilIdle(); }

  testsupport::Finger finger() {
    return testsupport::Finger(*window, [this] { return clock.now(); }, [this] { loop.runUntilIdle(); });
  }
  void touch(ui::TouchPhase phase, gfx::Point p) { finger().touch(phase, p); }
  void tap(gfx::Point p) { finger().tap(p); }
  // A point of the wheel at clockwise angle a (degrees) from straight up, r from its centre, in
  // window coordinates.
  gfx::Point onWheel(double a, double r) {
    MenuWheel& w = menu->wheel();
    const double t = a * 3.141592653589793 / 180;
    gfx::Point p{static_cast<float>(w.originX() + r * std::sin(t)), static_cast<float>(w.originY() - r * std::cos(t))};
    return w.convertPointToView(p, nullptr);
  }
  gfx::Point okButtonCentre() { return onWheel(0, 0); }
  // Drags the finger round the wheel from angle `from` to `to` in steps of at most 5 degrees.
  void dragOnWheel(double from, double to, double r = 135, bool release = true) {
    touch(ui::TouchPhase::Began, onWheel(from, r));
    const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(to - from) / 5)));
    for (int i = 1; i <= n; ++i) touch(ui::TouchPhase::Moved, onWheel(from + (to - from) * i / n, r));
    if (release) touch(ui::TouchPhase::Ended, onWheel(to, r));
  }

  std::vector<double> soundTimes(const std::string& path) {
    std::vector<double> t;
    for (const auto& e : fakes.audio->events(dev::AudioEvent::Kind::Effect)) {
      if (e.path == path) t.push_back(e.time);
    }
    return t;
  }
  std::vector<std::string> callNames() const {
    std::vector<std::string> n;
    for (const auto& c : calls) n.push_back(c.name);
    return n;
  }

  core::ManualClock clock;
  core::RunLoop loop{clock};
  ui::Application app{std::make_shared<ui::ApplicationDelegate>()};
  dev::FakeDevices fakes;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::ViewController> root;
  std::shared_ptr<MenuView> menu;
  std::vector<Call> calls;
  double shownAt = 0;
};

}  // namespace menutest
