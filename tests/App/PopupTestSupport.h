// The fixture of the popup tests: a window with a root view in a running application, the kit's
// pictures and dimensions made on the spot, fake devices and sound switched on.
#pragma once

#include <memory>

#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/Dimens.h"
#include "KitTestSupport.h"
#include "Platform/Devices/Devices.h"
#include "Platform/Devices/FakeAudioOutput.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"
#include "Support/Touches.h"

namespace kittest {

// Puts in place what popups read from global state, namely the screen profile, fake devices,
// settings, dimensions and pictures, and only then builds a visible key window with a root view.
// Tests add their views to rootView(), touch them in window coordinates and count the sounds they
// caused with effectCount(). The destructor lets go of the views first, while settings and devices
// are still there, and clears those afterwards.
class PopupTest : public KitTest {
 protected:
  PopupTest() {
    ui::Screen::main().configure(ui::DeviceProfile::defaultProfile());
    fakes = dev::Devices::installFakes();
    // Replaces the whole dictionary, so sound is the only setting present and each test starts
    // alike.
    gGlobalInfo = core::Value(core::Dictionary{{kGeneralSoundEnable, core::Value(true)}});
    gDimens = core::Value(core::Dictionary{
        {"TOOLTIP_MESSAGE_FONT_SIZE", core::Value(13)},
        {"GENERAL_PICKER_WIDTH", core::Value(280)},
        {"ALERT_VIEW_MESSAGE_FONT_SIZE", core::Value(16)},
        {"ALERT_VIEW_BUTTON_FONT_SIZE", core::Value(16)},
        {"ALERT_VIEW_TOP_MARGIN", core::Value(22)},
        {"ALERT_VIEW_MESSAGE_AND_BUTTON_SPACE", core::Value(18)},
        {"ALERT_VIEW_BUTTON_AND_BUTTON_SPACE", core::Value(8)},
        {"ACTION_VIEW_FONT_SIZE", core::Value(16)},
        {"ACTION_VIEW_SPACE_BTW_BUTTONS", core::Value(6)},
        {"NUMPAD_VIEW_FONT_SIZE", core::Value(22)},
    });
    // The bubble: corner 10, filler 8, arrow 12, content inset 12 (points at scale 2).
    writeMarkedPicture(bundle.path(), "tooltip_background", 80, 80,
                       {std::vector<kittest::Run>{{20, 36}, {60, 76}}, {}, std::vector<kittest::Run>{{24, 56}}, {}});
    writePicture(bundle.path(), "button_general", 48, 40, 0xff405060u);
    writeNinePatch(bundle.path(), "button_keyboard_ninepatch", 61, 41, {8, 20, 8, 20}, {6, 4, 6, 4});

    window = ui::make<ui::Window>(gfx::Rect(0, 0, 375, 667));
    root = std::make_shared<ui::ViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
  }
  ~PopupTest() override {
    window.reset();
    root.reset();
    gDimens = core::Value();
    resetGlobalInfo();
    dev::Devices::uninstall();
  }

  ui::View& rootView() { return *root->view(); }
  // The finger's callbacks hold this fixture, so it must not outlive the test.
  testsupport::Finger finger() {
    return testsupport::Finger(*window, [this] { return clock.now(); }, [this] { loop.runUntilIdle(); });
  }
  // Sends a single phase and doesn't run the loop, so a test can stop in the middle of a gesture.
  // It has to send the closing phase itself.
  void touch(ui::TouchPhase phase, gfx::Point p) { window->sendTouches(phase, {{0, p}}, clock.now()); }
  void tap(gfx::Point p) { finger().tap(p); }
  // A point of a view, in window coordinates.
  gfx::Point inWindow(const ui::View& v, gfx::Point p) { return v.convertPointToView(p, nullptr); }
  // Takes half the size, so it's the middle only for a view whose bounds start at zero.
  gfx::Point middleOf(const ui::View& v) {
    return inWindow(v, {v.bounds().size.width / 2, v.bounds().size.height / 2});
  }
  int effectCount(const std::string& path) {
    int n = 0;
    for (const auto& e : fakes.audio->events(dev::AudioEvent::Kind::Effect)) n += e.path == path;
    return n;
  }

  // Declared before the window and root, so it exists before them and is destroyed after them.
  ui::Application app{std::make_shared<ui::ApplicationDelegate>()};
  dev::FakeDevices fakes;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::ViewController> root;
};

}  // namespace kittest
