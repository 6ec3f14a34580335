// The image loader's bundle folder: the 320-point-wide classes load pictures drawn for their
// narrower layout from w320 under the usual file names, and fall back to the bundle itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Common/Extensions/ImageExtensions.h"
#include "Platform/Core/Format.h"
#include "Platform/UI/DeviceProfile.h"
#include "ShellTestSupport.h"

namespace {

using shelltest::LoaderScope;
using shelltest::TempDir;

// The loader as the host sets it up for one of the phones it can simulate.
void useProfile(LoaderScope& scope, const std::filesystem::path& bundle, const ui::DeviceProfile& p) {
  scope.use(bundle, p.modelIdentifier, p.scale, p.screenSize.width);
}

const ui::DeviceProfile& profile(const char* name) {
  const ui::DeviceProfile* p = ui::DeviceProfile::find(name);
  EXPECT_NE(p, nullptr) << name;
  return p ? *p : ui::DeviceProfile::defaultProfile();
}

TEST(ImageLoaderFolder, FolderSuffixAndScalePerDeviceClass) {
  TempDir bundle;
  const struct {
    const char* profile;
    const char* folder;
    int suffix;
    float scale;
  } cases[] = {
      {"iPhone 5", "w320", 2, 2},
      {"iPhone 5s", "w320", 2, 2},
      {"iPhone 4", "w320", 2, 2},
      {"iPhone 4S", "w320", 2, 2},
      {"iPod Touch 5G", "w320", 2, 2},
      {"iPhone 6 (zoomed)", "w320", 2, 2},  // an iPhone 6 by its tests, 320 points by its screen
      {"iPhone 3GS", "w320", 2, 2},         // a scale-1 screen that loads the _2x file
      {"iPad 2", "w320", 1, 1},
      {"iPhone 6", "", 2, 2},
      {"iPhone 6s", "", 2, 2},
      {"iPhone 6 Plus", "", 4, 3},
      {"iPhone 6s Plus", "", 4, 3},
      {"iPhone 6 Plus (zoomed)", "w375", 4, 3},  // the 6 Plus files, drawn for 375 points
  };
  LoaderScope scope(bundle.path(), "iPhone7,2", 2);
  for (const auto& c : cases) {
    useProfile(scope, bundle.path(), profile(c.profile));
    const DensityChoice d = imageDensityChoice();
    EXPECT_EQ(d.folder, c.folder) << c.profile;
    EXPECT_EQ(d.suffix, c.suffix) << c.profile;
    EXPECT_FLOAT_EQ(d.scale, c.scale) << c.profile;
  }
}

// Every file of the fixture is told apart by its pixel width.
class ImageLoaderFolderFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(bundle.path() / "w320");
    put("dial_2x.png", 10);
    put("dial_1x.png", 5);
    put("w320/dial_2x.png", 8);
    put("w320/dial_1x.png", 4);
    put("plate_2x.png", 12);            // drawn for the 375-point layout only
    put("w320/narrow_only_2x.png", 6);  // no picture for the others
  }
  void put(const std::string& file, int width) {
    shelltest::save(shelltest::pixels(width, 2, 1, [](int, int) { return shelltest::kRed; }), bundle.path() / file);
  }
  TempDir bundle;
};

TEST_F(ImageLoaderFolderFiles, EachClassLoadsItsFolderFirstThenTheBundle) {
  const struct {
    const char* profile;
    const char* name;
    int pixelWidth;  // 0: no picture
  } cases[] = {
      {"iPhone 5", "dial.png", 8},
      {"iPhone 4", "dial", 8},
      {"iPhone 6 (zoomed)", "dial.png", 8},
      {"iPhone 3GS", "dial.png", 8},
      {"iPad 2", "dial.png", 4},
      {"iPhone 6", "dial.png", 10},
      {"iPhone 5", "plate.png", 12},  // missing from the folder: the bundle's own
      {"iPhone 5", "narrow_only.png", 6},
      {"iPhone 6", "narrow_only.png", 0},
      {"iPhone 6 Plus", "dial.png", 0},
      {"iPhone 5", "../w320/dial.png", 0},
  };
  LoaderScope scope(bundle.path(), "iPhone7,2", 2);
  for (const auto& c : cases) {
    const ui::DeviceProfile& p = profile(c.profile);
    useProfile(scope, bundle.path(), p);
    const gfx::Image image = loadImageWithName(c.name);
    if (c.pixelWidth == 0) {
      EXPECT_TRUE(image.isNull()) << c.profile << " " << c.name;
      continue;
    }
    ASSERT_FALSE(image.isNull()) << c.profile << " " << c.name;
    EXPECT_EQ(image.pixelWidth(), c.pixelWidth) << c.profile << " " << c.name;
    EXPECT_FLOAT_EQ(image.scale(), imageDensityChoice().scale) << c.profile << " " << c.name;
  }
}

// A picture kept for one class is not handed to another after the device changes.
TEST_F(ImageLoaderFolderFiles, SwitchingClassesDoesNotReuseTheOtherClassPicture) {
  LoaderScope scope(bundle.path(), "iPhone7,2", 2);
  useProfile(scope, bundle.path(), profile("iPhone 5"));
  EXPECT_EQ(loadImageWithName("dial.png").pixelWidth(), 8);
  useProfile(scope, bundle.path(), profile("iPhone 6"));
  EXPECT_EQ(loadImageWithName("dial.png").pixelWidth(), 10);
  useProfile(scope, bundle.path(), profile("iPhone 5"));
  EXPECT_EQ(loadImageWithName("dial.png").pixelWidth(), 8);
}

// The built bundle: the wheel plate, drawn as wide as the 375-point layout, is as wide as each
// class's screen, found in the class's own folder; a frame's marks read back in that class's points.
TEST(ImageLoaderFolderBundle, TheWheelPlateSpansEachScreenAndFramesKeepTheirMarks) {
  const std::filesystem::path bundle = ORVANTA_TEST_BUNDLE;
  const struct {
    const char* profile;
    float plateWidth;
    NinePatchSizes ledCaps;
    NinePatchSizes ledContent;
  } cases[] = {
      // The small LED frame: 10-point caps and 8-point content insets at 375 points, whole
      // points of 320/375 of that (9 and 7) on the narrow screens, of 1.104 (11 and 9) on the wide.
      {"iPhone 5", 320, {9, 9, 9, 9}, {7, 7, 7, 7}},
      {"iPhone 4", 320, {9, 9, 9, 9}, {7, 7, 7, 7}},
      {"iPhone 6 (zoomed)", 320, {9, 9, 9, 9}, {7, 7, 7, 7}},
      {"iPhone 3GS", 320, {9, 9, 9, 9}, {7, 7, 7, 7}},
      {"iPad 2", 320, {9, 9, 9, 9}, {7, 7, 7, 7}},
      {"iPhone 6", 375, {10, 10, 10, 10}, {8, 8, 8, 8}},
      {"iPhone 6 Plus", 414, {11, 11, 11, 11}, {9, 9, 9, 9}},
  };
  LoaderScope scope(bundle, "iPhone7,2", 2);
  for (const auto& c : cases) {
    useProfile(scope, bundle, profile(c.profile));
    const DensityChoice d = imageDensityChoice();
    EXPECT_TRUE(std::filesystem::exists(bundle / d.folder / core::format("menu_background_%dx.png", d.suffix)))
        << c.profile;
    const gfx::Image plate = loadImageWithName("menu_background.png");
    ASSERT_FALSE(plate.isNull()) << c.profile;
    EXPECT_FLOAT_EQ(plate.size().width, c.plateWidth) << c.profile;

    const gfx::Image led = loadImageWithName("led_screen_hole_small_ninepatch.png");
    ASSERT_FALSE(led.isNull()) << c.profile;
    EXPECT_EQ(getNinePatchCapSizes(led), c.ledCaps) << c.profile;
    EXPECT_EQ(getNinePatchContentSizes(led), c.ledContent) << c.profile;
  }
}

}  // namespace
