// The number pad's key tables and the grid that fits them into the keys' area.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Common/NumpadLayout.h"

namespace {

std::map<std::string, gfx::Rect> framesByTitle(const NumpadLayout& layout, std::int32_t mode) {
  std::map<std::string, gfx::Rect> out;
  for (const auto& k : NumpadLayout::keys(mode)) out[k.title] = layout.frameOf(k);
  return out;
}

TEST(NumpadLayout, FiveByThreeGrid) {
  // Keys' area 300 x 250, keys 60 x 40: vgap (250 - 200) / 6 = 8, hgap (300 - 180) / 4 = 30,
  // x0 = (300 - 240) / 2 = 30, y0 = 8.
  NumpadLayout l(0, {0, 0, 300, 250}, 60, 40);
  EXPECT_EQ(l.verticalGap(), 8);
  EXPECT_EQ(l.horizontalGap(), 30);
  EXPECT_EQ(l.originX(), 30);
  EXPECT_EQ(l.originY(), 8);
  auto f = framesByTitle(l, 0);
  const std::map<std::string, gfx::Rect> expected = {
      {"1", {30, 8, 60, 40}},   {"2", {120, 8, 60, 40}},   {"C", {210, 8, 60, 88}},
      {"3", {30, 56, 60, 40}},  {"4", {120, 56, 60, 40}},  {"5", {30, 104, 60, 40}},
      {"6", {120, 104, 60, 40}}, {"Done", {210, 104, 60, 88}}, {"7", {30, 152, 60, 40}},
      {"8", {120, 152, 60, 40}}, {"9", {30, 200, 60, 40}},  {"0", {120, 200, 150, 40}},
  };
  EXPECT_EQ(f, expected);
}

TEST(NumpadLayout, FourByFourGridUsesTheVerticalGapAcross) {
  struct Case {
    std::int32_t mode;
    gfx::Rect client;
    int vgap;
    int x0;
    int y0;
  };
  const Case cases[] = {
      // 4 rows of 40 in 220: vgap 12 also across; block 4 x 60 + 3 x 12 = 276 centred in 375.
      {1, {0, 0, 375, 220}, 12, 49, 12},
      {2, {0, 0, 667, 220}, 12, 195, 12},
      // A top margin moves the block down; the gap comes from the area's own height.
      {1, {0, 30, 375, 220}, 12, 49, 42},
      // Too little room: negative gaps are truncated toward zero, keys overlap but stay ordered.
      {1, {0, 0, 200, 150}, -2, -17, -2},
  };
  for (const auto& c : cases) {
    NumpadLayout l(c.mode, c.client, 60, 40);
    EXPECT_EQ(l.verticalGap(), c.vgap) << c.mode;
    EXPECT_EQ(l.horizontalGap(), c.vgap) << c.mode;
    EXPECT_EQ(l.originX(), c.x0) << c.mode;
    EXPECT_EQ(l.originY(), c.y0) << c.mode;
    auto f = framesByTitle(l, c.mode);
    const float step = static_cast<float>(60 + c.vgap), down = static_cast<float>(40 + c.vgap);
    EXPECT_EQ(f["C"], gfx::Rect(c.x0 + 3 * step, c.y0, 60, 80 + c.vgap));
    EXPECT_EQ(f["Done"], gfx::Rect(c.x0 + 3 * step, c.y0 + 2 * down, 60, 80 + c.vgap));
    EXPECT_EQ(f["0"], gfx::Rect(c.x0, c.y0 + 3 * down, 120 + c.vgap, 40));
    EXPECT_EQ(f["."], gfx::Rect(c.x0 + 2 * step, c.y0 + 3 * down, 60, 40));
  }
}

TEST(NumpadLayout, KeyTables) {
  auto titles = [](std::int32_t mode) {
    std::string out;
    for (const auto& k : NumpadLayout::keys(mode)) out += std::string(k.title) + " ";
    return out;
  };
  EXPECT_EQ(titles(0), "1 2 C 3 4 5 6 Done 7 8 9 0 ");
  EXPECT_EQ(titles(1), "1 2 3 C 4 5 6 7 8 9 Done 0 . ");
  EXPECT_EQ(titles(-7), titles(1));
  EXPECT_EQ(NumpadLayout::rows(0), 5);
  EXPECT_EQ(NumpadLayout::columns(0), 3);
  EXPECT_EQ(NumpadLayout::rows(2), 4);
  EXPECT_EQ(NumpadLayout::columns(2), 4);
}

}  // namespace
