// The settings screens drawn with the bundle's pictures, fonts and dimensions, as a user sees them,
// each checked against its reference picture.
#include "App/AboutView.h"
#include "App/GeneralSettingsView.h"
#include "App/PickerView.h"
#include "SettingsTestSupport.h"
#include "Support/ReferenceImage.h"

namespace settingstest {
namespace {

class SettingsScreenshotTest : public SettingsTest {
 protected:
  gfx::Image shoot(const std::string& name) {
    settle();
    gfx::Image image = window->composedImage();
    EXPECT_TRUE(testsupport::matchesReference(image, name));
    return image;
  }
  // Mean brightness of a pixel's colour channels, 0 to 255.
  static int brightness(const gfx::Image& image, gfx::Point p) {
    auto px = image.pixel(static_cast<int>(p.x * 2), static_cast<int>(p.y * 2));
    return (px.r + px.g + px.b) / 3;
  }
};

TEST_F(SettingsScreenshotTest, RootListGeneralPageAndPicker) {
  registerTool(2);
  registerPage("SpiritLevelSettingsView");
  openScreen(-1);
  const gfx::Image list = shoot("settings_root");
  // The bar is the flat dark grey of 45.
  EXPECT_NEAR(brightness(list, {200, 10}), 45, 3);

  tapRow(*headAs<SettingsView>(), {0, 0});
  advance(0.5);
  ASSERT_NE(headAs<GeneralSettingsView>(), nullptr);
  shoot("settings_general");

  tapRow(*headAs<GeneralSettingsView>(), {3, 0});
  advance(0.5);
  ASSERT_NE(headAs<PickerView>(), nullptr);
  shoot("settings_picker_orientation");
}

TEST_F(SettingsScreenshotTest, AboutPageAndItsShareSheet) {
  openScreen(-1);
  tapRow(*headAs<SettingsView>(), {2, 0});
  advance(0.5);
  auto* about = headAs<AboutView>();
  ASSERT_NE(about, nullptr);
  const gfx::Image page = shoot("settings_about");
  // The buttons are dark glossy bars on the lighter backdrop.
  const gfx::Rect b = about->button(0)->convertRectToView(about->button(0)->bounds(), nullptr);
  EXPECT_LT(brightness(page, {b.midX(), b.maxY() - 6}), 80);
  tapView(*about->button(1));
  advance(0.5);
  shoot("settings_share_sheet");
}

}  // namespace
}  // namespace settingstest
