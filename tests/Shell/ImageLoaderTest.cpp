// The image loader: which density file each device class loads and at which scale, names given
// with or without ".png", and the names pictures and their pieces carry for the view dump.
#include <gtest/gtest.h>

#include "Common/Extensions/ButtonExtensions.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Platform/UI/Button.h"
#include "ShellTestSupport.h"

namespace {

using shelltest::LoaderScope;
using shelltest::TempDir;

struct DensityCase {
  const char* model;
  float screenScale;
  int suffix;
  float imageScale;
};

TEST(ImageLoader, DensityFileAndScalePerDeviceClass) {
  TempDir bundle;
  const DensityCase cases[] = {
      {"iPhone7,1", 3, 4, 3},  // 6 Plus: the _4x file at the screen's scale
      {"iPhone8,2", 3, 4, 3},  // 6s Plus
      {"iPhone7,2", 2, 2, 2},  // 6
      {"iPhone8,1", 2, 2, 2},  // 6s
      {"iPhone2,1", 1, 2, 2},  // 3GS: the _2x file at 2 whatever its screen says
      {"iPhone5,1", 2, 2, 2},  // none of the three: the screen's scale
      {"iPhone1,2", 1, 1, 1},  // a scale-1 phone
      {"iPod2,1", 1, 1, 1},
  };
  LoaderScope scope(bundle.path(), "iPhone7,2", 2);
  for (const auto& c : cases) {
    scope.use(bundle.path(), c.model, c.screenScale);
    const DensityChoice d = imageDensityChoice();
    EXPECT_EQ(d.suffix, c.suffix) << c.model;
    EXPECT_FLOAT_EQ(d.scale, c.imageScale) << c.model;
  }
}

// Each density file of one picture is told apart by its pixel width.
class ImageLoaderFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int n : {1, 2, 4}) {
      shelltest::save(shelltest::solid({float(n), 2}, gfx::Color::white(), 1),
                      bundle.path() / ("led_screen_hole_ninepatch_" + std::to_string(n) + "x.png"));
    }
  }
  TempDir bundle;
};

TEST_F(ImageLoaderFiles, LoadsTheChosenFileAtTheChosenScale) {
  const struct {
    const char* model;
    float screenScale;
    int pixelWidth;
    float scale;
  } cases[] = {
      {"iPhone5,1", 2, 2, 2},
      {"iPhone8,2", 3, 4, 3},
      {"iPhone2,1", 1, 2, 2},
      {"iPhone1,2", 1, 1, 1},
  };
  LoaderScope scope(bundle.path(), "iPhone5,1", 2);
  for (const auto& c : cases) {
    scope.use(bundle.path(), c.model, c.screenScale);
    gfx::Image image = loadImageWithName("led_screen_hole_ninepatch.png");
    ASSERT_FALSE(image.isNull()) << c.model;
    EXPECT_EQ(image.pixelWidth(), c.pixelWidth) << c.model;
    EXPECT_FLOAT_EQ(image.scale(), c.scale) << c.model;
  }
}

TEST_F(ImageLoaderFiles, NamesWithAndWithoutPngLoadTheSameFile) {
  LoaderScope scope(bundle.path(), "iPhone7,2", 2);
  gfx::Image withExtension = loadImageWithName("led_screen_hole_ninepatch.png");
  ASSERT_FALSE(withExtension.isNull());
  EXPECT_TRUE(loadImageWithName("led_screen_hole_ninepatch").samePixels(withExtension));
  // Every ".png" goes, wherever it stands.
  EXPECT_TRUE(loadImageWithName("led_screen_hole.png_ninepatch.png").samePixels(withExtension));
  EXPECT_TRUE(imageWithName("led_screen_hole_ninepatch").samePixels(withExtension));
  // imageWithName takes the base name as it is.
  EXPECT_TRUE(imageWithName("led_screen_hole_ninepatch.png").isNull());
}

TEST_F(ImageLoaderFiles, MissingOrEscapingNamesGiveNothing) {
  LoaderScope scope(bundle.path(), "iPhone7,2", 2);
  EXPECT_TRUE(loadImageWithName("no_such_picture.png").isNull());
  EXPECT_TRUE(loadImageWithName("").isNull());
  EXPECT_TRUE(loadImageWithName("../" + bundle.path().filename().string() + "/led_screen_hole_ninepatch").isNull());
  EXPECT_TRUE(loadImageWithName((bundle.path() / "led_screen_hole_ninepatch").string()).isNull());
}

TEST_F(ImageLoaderFiles, PicturesAndTheirPiecesAreNamedAsLoaded) {
  LoaderScope scope(bundle.path(), "iPhone7,2", 2);
  // A sheet of 4 × 3 cells of 10 × 6 points.
  shelltest::save(shelltest::solid({40, 18}, gfx::Color::white(), 2), bundle.path() / "stopwatch_digits_2x.png");
  const gfx::Image sheet = loadImageWithName("stopwatch_digits.png");
  ASSERT_FALSE(sheet.isNull());
  EXPECT_EQ(sheet.name(), "stopwatch_digits.png");
  EXPECT_EQ(imageWithName("stopwatch_digits").name(), "stopwatch_digits.png");
  EXPECT_TRUE(loadImageWithName("no_such_picture.png").name().empty());
  const struct {
    gfx::Rect piece;
    const char* name;
  } pieces[] = {
      {{0, 0, 10, 6}, "stopwatch_digits.png#0"},
      {{30, 0, 10, 6}, "stopwatch_digits.png#3"},
      {{10, 6, 10, 6}, "stopwatch_digits.png#5"},
      {{30, 12, 10, 6}, "stopwatch_digits.png#11"},
      {{0, 0, 40, 9}, "stopwatch_digits.png#0"},  // halves of a two-state picture
      {{0, 9, 40, 9}, "stopwatch_digits.png#1"},
      {{0, 0, 40, 18}, "stopwatch_digits.png"},
      {{5, 0, 10, 6}, "stopwatch_digits.png#5,0,10x6"},  // off the grid: by its rectangle
      {{0, 0, 12, 6}, "stopwatch_digits.png#0,0,12x6"},
      {{40, 0, 10, 6}, "stopwatch_digits.png#40,0,10x6"},
  };
  for (const auto& p : pieces) {
    EXPECT_EQ(imageInRect(sheet, p.piece).name(), p.name) << p.name;
  }
  // Resized or trimmed it is still the same picture; turned, flipped or faded it is made in code.
  EXPECT_EQ(imageByScalingToSize(sheet, {20, 9}).name(), "stopwatch_digits.png");
  EXPECT_EQ(imageByTrim1PixelBorder(sheet).name(), "stopwatch_digits.png");
  EXPECT_EQ(createBitmapFromBitmap(sheet, {2, 2, 2, 2}, {80, 18}).name(), "stopwatch_digits.png");
  EXPECT_EQ(imageRotatedByDegrees(sheet, 90).name(), "");
  EXPECT_EQ(imageByHFlipping(sheet).name(), "");
  EXPECT_EQ(imageByApplyingAlpha(sheet, 0.5f).name(), "");
  EXPECT_EQ(imageInRect(createImage({10, 10}, gfx::Color::white()), {0, 0, 5, 5}).name(), "");

  // A two-state button names the half it shows.
  auto button = ui::make<ui::Button>(gfx::Rect(0, 0, 40, 9));
  setBackgroundImage(*button, sheet);
  EXPECT_EQ(button->currentBackgroundImage().image.name(), "stopwatch_digits.png#0");
  button->setHighlighted(true);
  EXPECT_EQ(button->currentBackgroundImage().image.name(), "stopwatch_digits.png#1");
}

}  // namespace
