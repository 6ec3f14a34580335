// The self-drawn note figures: both spellings name the same figure, the figure widths grow with
// the notes, and a drawn figure has as many note heads as it says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Image.h"
#include "TimeTools/MusiSyncGlyphs.h"

namespace {

TEST(MusiSyncGlyphsTest, FiguresFromLettersAndMusicCharacters) {
  struct Case {
    std::u32string text;
    std::vector<int> figures;
  } cases[] = {
      {U"q", {1}},       {U"n", {2}},     {U"T", {3}},         {U"y", {4}},     {U"♩", {1}},
      {U"♫", {2}},       {U"♪♪♪", {3}},   {U"♬", {4}},         {U"♪", {1}},     {U"♪♪", {1, 1}},
      {U"qnTy", {1, 2, 3, 4}}, {U"x?", {}}, {U"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(MusiSyncGlyphs::figures(c.text), c.figures);
}

TEST(MusiSyncGlyphsTest, WiderWithMoreNotesAndNothingForUnknownText) {
  MusiSyncGlyphs g;
  float previous = 0;
  for (const char32_t* t : {U"q", U"n", U"T", U"y"}) {
    const gfx::Size s = g.measure(t, 25);
    EXPECT_GT(s.width, previous);
    EXPECT_FLOAT_EQ(s.height, std::ceil(g.metrics(25).lineHeight));
    previous = s.width;
  }
  EXPECT_FLOAT_EQ(g.measure(U"zz", 25).width, 0);
}

// Counts separate dark runs along the row through the note heads.
int headsDrawn(const std::u32string& text) {
  MusiSyncGlyphs g;
  const float size = 40;
  const gfx::Size s = g.measure(text, size);
  const gfx::Image image = gfx::Canvas::makeImage(s, 1, [&](gfx::Canvas& c) {
    c.setFillColor(gfx::Color::black());
    g.draw(c, text, {0, 0}, size);
  });
  const int y = static_cast<int>(g.metrics(size).ascender - 0.12f * size);
  int runs = 0;
  bool inside = false;
  for (int x = 0; x < image.pixelWidth(); ++x) {
    const bool ink = image.pixel(x, y).a > 128;
    if (ink && !inside) ++runs;
    inside = ink;
  }
  return runs;
}

TEST(MusiSyncGlyphsTest, DrawsOneHeadPerNote) {
  EXPECT_EQ(headsDrawn(U"q"), 1);
  EXPECT_EQ(headsDrawn(U"n"), 2);
  EXPECT_EQ(headsDrawn(U"T"), 3);
  EXPECT_EQ(headsDrawn(U"y"), 4);
}

}  // namespace
