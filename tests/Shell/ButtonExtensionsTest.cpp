// Two-state button backgrounds cut from one picture: upper half at rest, lower half pressed.
#include <gtest/gtest.h>

#include "Common/Extensions/ButtonExtensions.h"
#include "ShellTestSupport.h"

namespace {

TEST(ButtonExtensions, SpriteHalvesBecomeNormalAndHighlightedBackgrounds) {
  // Declared before the scope so the folder outlives the loader settings that point at it. It
  // stays empty because the sprite is built in memory.
  shelltest::TempDir none;
  shelltest::LoaderScope scope(none.path(), "iPhone7,2", 2);
  const struct {
    // Expected cap is half the width in whole points, halves going up: 60 gives 30, 61 gives 30.5
    // and so 31, 1 gives 0.5 and so 1.
    int pixelWidth;
    float leftCap;
  } cases[] = {{120, 30}, {122, 31}, {2, 1}};  // 60, 61 and 1 points wide
  for (const auto& c : cases) {
    // Red above, blue below; 40 points high.
    gfx::Image sprite = shelltest::pixels(c.pixelWidth, 80, 2, [](int, int y) { return y < 40 ? shelltest::kRed : shelltest::kBlue; });
    auto button = ui::make<ui::Button>(gfx::Rect{0, 0, 60, 20});
    setBackgroundImage(*button, sprite);
    const ui::StretchableImage normal = button->backgroundImageForState(ui::ControlStates::Normal);
    const ui::StretchableImage pressed = button->backgroundImageForState(ui::ControlStates::Highlighted);
    const float width = c.pixelWidth / 2.0f;
    EXPECT_EQ(normal.size(), gfx::Size(width, 20)) << width;
    EXPECT_EQ(pressed.size(), gfx::Size(width, 20)) << width;
    EXPECT_FLOAT_EQ(normal.leftCapWidth, c.leftCap) << width;
    EXPECT_FLOAT_EQ(pressed.leftCapWidth, c.leftCap) << width;
    EXPECT_FLOAT_EQ(normal.topCapHeight, 0) << width;
    EXPECT_FLOAT_EQ(pressed.topCapHeight, 0) << width;
    // Sampled beside the cut: 19.5 points at scale 2 is pixel row 39, the last red one, so an
    // upper half taken even one pixel too low would show blue here.
    EXPECT_EQ(shelltest::at(normal.image, width / 2, 19.5f), shelltest::kRed) << width;
    EXPECT_EQ(shelltest::at(pressed.image, width / 2, 0.5f), shelltest::kBlue) << width;
  }
}

TEST(ButtonExtensions, MissingPictureLeavesNoBackground) {
  auto button = ui::make<ui::Button>(gfx::Rect{0, 0, 60, 20});
  // A null picture has no halves to cut, so the call must cope with it and leave both states null.
  setBackgroundImage(*button, gfx::Image());
  EXPECT_TRUE(button->backgroundImageForState(ui::ControlStates::Normal).isNull());
  EXPECT_TRUE(button->backgroundImageForState(ui::ControlStates::Highlighted).isNull());
}

}  // namespace
