// The kit's popups and screens drawn with the bundle's own pictures, fonts and dimensions, as a user
// sees them, each checked against its reference picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "Common/ActionView.h"
#include "Common/BaseView.h"
#include "Common/CustomAlertView.h"
#include "Common/DotHoleScreenView.h"
#include "Common/Extensions/ImageExtensions.h"
#include "App/Dimens.h"
#include "Common/LedReadout.h"
#include "Common/LedScreenView.h"
#include "Common/NumpadView.h"
#include "Common/TooltipView.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Devices/Devices.h"
#include "Platform/Graphics/FontRegistry.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"
#include "Support/ReferenceImage.h"
#include "Support/Touches.h"

namespace {

// Draws the kit's views into a 375 × 667 point window at scale 2, compares each composed picture
// with a stored reference by name, and adds a few coarse brightness checks. SetUp loads the
// bundle's fonts, pictures and dimension table into shared state, and TearDown clears it again.
// Each test adds views to the tool view or shows them itself, advances the manual clock where
// something has to settle, then calls shoot, which drains the run loop before it takes the
// picture.
const std::string kBundle = ORVANTA_TEST_BUNDLE;

class KitScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two files stand for the whole bundle. Without them the test is skipped, not failed: the rest
    // of SetUp and the test body do not run, but TearDown still does, with the pointers still
    // null.
    if (!std::filesystem::exists(kBundle + "/tooltip_background_2x.png") ||
        !std::filesystem::exists(kBundle + "/fonts/fonts.plist")) {
      GTEST_SKIP() << "bundle not built";
    }
    core::NotificationCenter::defaultCenter().reset();
    ui::Screen::main().configure(ui::DeviceProfile::defaultProfile());
    gfx::FontRegistry::shared().load(kBundle + "/fonts");
    setImageLoaderConfig({kBundle, 2});
    loadDimensTable(kBundle, DimensTable::Phone);
    // Stops the test here if the dimension table did not load, since ActionPanel computes its
    // margin from this entry.
    ASSERT_GT(dimenInt("GENERAL_PICKER_WIDTH"), 0);
    dev::Devices::installFakes();
    gGlobalInfo = core::Value(core::Dictionary{{kGeneralSoundEnable, core::Value(true)}});

    window = ui::make<ui::Window>(gfx::Rect(0, 0, 375, 667));
    root = std::make_shared<ui::ViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    tool = ui::make<BaseView>(gfx::Rect(0, 0, 375, 667));
    root->view()->addSubview(tool);
  }
  // The fixture's members outlive TearDown, so the views are released by hand first. Otherwise
  // they would be destroyed only after the dimension table, picture settings and fake devices had
  // gone.
  void TearDown() override {
    window.reset();
    root.reset();
    tool.reset();
    gDimens = core::Value();
    setImageLoaderConfig({});
    resetGlobalInfo();
    dev::Devices::uninstall();
    gfx::FontRegistry::shared().reset();
  }

  gfx::Image shoot(const std::string& name) {
    loop.runUntilIdle();
    gfx::Image image = window->composedImage();
    // A mismatch is recorded without ending the test, so the caller still gets the picture for its
    // own checks.
    EXPECT_TRUE(testsupport::matchesReference(image, name));
    return image;
  }
  static int brightness(const gfx::Image& image, gfx::Point p) {
    // Points become pixels at scale 2: the point (300, 270) reads the pixel (600, 540). The result
    // is the mean of the three colour channels, 0 to 255.
    auto px = image.pixel(static_cast<int>(p.x * 2), static_cast<int>(p.y * 2));
    return (px.r + px.g + px.b) / 3;
  }
  void tap(gfx::Point p) {
    testsupport::Finger(*window, [this] { return clock.now(); }, [this] { loop.runUntilIdle(); }).tap(p);
  }

  // The clock must be declared before the loop, which is constructed from it.
  core::ManualClock clock;
  core::RunLoop loop{clock};
  ui::Application app{std::make_shared<ui::ApplicationDelegate>()};
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::ViewController> root;
  std::shared_ptr<BaseView> tool;
};

std::shared_ptr<ui::Label> readout(const std::string& text, gfx::Rect frame, float size) {
  auto label = LedReadout::makeLabel(size, gfx::TextAlignment::Right, frame);
  label->setText(text);
  return label;
}

TEST_F(KitScreenshotTest, ScreensAndTooltips) {
  auto led = ui::make<LedScreenView>(gfx::Rect(20, 40, 117, 40));
  // The readout's frame is in the screen's own coordinates, inset by 8 points on each side: 117 -
  // 16 = 101 wide and 40 - 16 = 24 high.
  led->addSubviewBelowHoleFrame(readout("12.5", {8, 8, 101, 24}, 20));
  tool->addSubview(led);
  auto strip = ui::make<LedScreenView>(gfx::Rect(20, 100, 220, 90));
  strip->addSubview(readout("T-07", {8, 8, 204, 30}, 22));
  tool->addSubview(strip);
  auto dots = ui::make<DotHoleScreenView>(gfx::Rect(15, 220, 345, 96));
  dots->addSubviewBelowHoleFrame(readout("123", {12, 12, 321, 72}, 54));
  tool->addSubview(dots);
  auto graph = ui::make<HoleScreenView>(gfx::Rect(15, 330, 345, 120));
  tool->addSubview(graph);

  auto help = [&](const std::string& text, std::int32_t type, float pos, gfx::Point p, int i) {
    auto tip = std::make_shared<TooltipView>();
    tip->initWithMessage(text, type, pos, p);
    tip->setTag(kFirstTooltipTag + i);
    tool->addSubview(tip);
    return tip;
  };
  // Each of the four border anchors is used once, and the third text has a line break so that a
  // two-line tooltip is drawn too.
  help("Tap to change unit", kBorderAnchorTop, 0.3f, {60, 82}, 0);
  help("Hold to calibrate", kBorderAnchorLeft, 0.5f, {242, 145}, 1);
  help("Lock the reading\nwith one tap", kBorderAnchorBottom, 0.7f, {250, 470}, 2);
  help("Settings", kBorderAnchorRight, 0.5f, {340, 560}, 3);
  gfx::Image shot = shoot("screens_and_tooltips");
  // The glass of the screens is darker than the plate around them.
  EXPECT_LT(brightness(shot, {300, 270}), brightness(shot, {5, 600}));

  TooltipView::removeTooltips(*tool);
  // Only the four screens are left: led, strip, dots and graph.
  EXPECT_EQ(tool->subviews().size(), 4u);
}

TEST_F(KitScreenshotTest, AlertBox) {
  const gfx::Image before = shoot("alert_before");
  auto alert = std::make_shared<CustomAlertView>();
  alert->initWithMessage("This will reset calibration to its default values!\nAre you sure?", {"OK", "Cancel"});
  alert->show();
  // Once the test drops its own reference, only the shown alert's other owners keep it alive. The
  // weak pointer must therefore still lock for the tap, and must have expired after closing, or
  // the alert has leaked.
  std::weak_ptr<CustomAlertView> weak = alert;
  alert.reset();
  clock.advance(0.5);
  gfx::Image shot = shoot("alert_box");
  // The veil darkens everything around the box.
  EXPECT_LT(brightness(shot, {10, 10}), brightness(before, {10, 10}));
  // The button's centre is in its superview's coordinates, while tap expects window coordinates,
  // which converting to nullptr gives.
  tap(weak.lock()->box().convertPointToView(
      weak.lock()->box().viewWithTag(CustomAlertView::kFirstButtonTag)->center(), nullptr));
  clock.advance(0.5);
  EXPECT_TRUE(weak.expired());
}

TEST_F(KitScreenshotTest, ActionPanel) {
  auto led = ui::make<LedScreenView>(gfx::Rect(20, 40, 117, 40));
  tool->addSubview(led);
  auto panel = ui::allocate<ActionView>();
  // Centres the picker across the window. Integer division drops a half point: a width of 300
  // would give 37.
  const int margin = (375 - dimenInt("GENERAL_PICKER_WIDTH")) / 2;
  panel->initWithFrame(tool->bounds(), margin, margin, {300, 90}, ActionView::getStandardActionTitles());
  tool->addSubview(panel);
  gfx::Image shot = shoot("action_panel");
  EXPECT_LT(brightness(shot, {10, 600}), 200);
}

TEST_F(KitScreenshotTest, NumberPads) {
  auto pad = ui::allocate<NumpadView>();
  pad->initWithMode(1, 375, 300, 0, 0);
  tool->addSubview(pad);
  pad->show();
  clock.advance(0.5);
  shoot("numpad_point");
  // The first pad leaves before the second is added, so the next picture holds only one.
  pad->removeFromSuperview();

  auto tempo = ui::allocate<NumpadView>();
  // A pad 360 points high at the window's bottom starts at y = 307. The check below compares y =
  // 327, inside the 40 point margin, with y = 367, which is 20 points below it.
  tempo->initWithMode(0, 375, 360, 40, 0);
  tool->addSubview(tempo);
  tempo->show();
  clock.advance(0.5);
  gfx::Image shot = shoot("numpad_tempo");
  // The top margin stays clear: the tool shows through it.
  EXPECT_GT(brightness(shot, {187, 667 - 360 + 20}), brightness(shot, {187, 667 - 360 + 60}));
}

}  // namespace
