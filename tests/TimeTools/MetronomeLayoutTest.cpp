// The metronome screen's arithmetic and its self-drawn faces: the top row's gap, evenly spaced
// nodes, the main LED's height, the time-signature and subdivision glyphs, typing a tempo and the
// "Fraction" digits in their halves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Image.h"
#include "TimeTools/FractionGlyphs.h"
#include "TimeTools/MetronomeLayout.h"
#include "TimeTools/TempoPadEntry.h"

namespace {

TEST(MetronomeLayoutTest, TopRowGapShrinksToFillTheRowExactly) {
  // 375 wide, a 133-point read-out 8 in: 234 points for five 44-point buttons and six gaps.
  EXPECT_FLOAT_EQ(MetronomeLayout::buttonSpace(375, 133, 44, 8, 8), (234.0f - 220.0f) / 6);
  const float s = MetronomeLayout::buttonSpace(375, 133, 44, 8, 8);
  EXPECT_FLOAT_EQ(6 * s + 5 * 44, 375 - 133 - 8);
  // Room to spare keeps the default gap; exactly enough room keeps it too.
  EXPECT_FLOAT_EQ(MetronomeLayout::buttonSpace(500, 133, 44, 8, 8), 8);
  EXPECT_FLOAT_EQ(MetronomeLayout::buttonSpace(6 * 8 + 5 * 44 + 141, 133, 44, 8, 8), 8);
}

TEST(MetronomeLayoutTest, NodesStandWithEqualGapsBeforeBetweenAndAfter) {
  // Worked by hand: a 359-point screen, nodes after x0 = 40, right inset 12, 16 wide.
  // 13 nodes: gap (359 − 40 − 12 − 208) / 14 = 99/14 = 7.0714…; first at ⌊47.07⌋ = 47.
  struct Case {
    int n;
    std::vector<float> xs;
  } cases[] = {
      {13, {47, 47 + 23.0714286f, 47 + 2 * 23.0714286f, 47 + 12 * 23.0714286f}},
      // One node sits in the middle of the room: (359 − 40 − 12 − 16) / 2 = 145.5 → 185.
      {1, {185}},
      // Four: (307 − 64) / 5 = 48.6 → first at 88, then every 64.6.
      {4, {88, 152.6f, 217.2f, 281.8f}},
  };
  for (const Case& c : cases) {
    const std::vector<int> idx = c.n == 13 ? std::vector<int>{0, 1, 2, 12} : c.n == 1 ? std::vector<int>{0} : std::vector<int>{0, 1, 2, 3};
    for (std::size_t k = 0; k < idx.size(); ++k) {
      EXPECT_NEAR(MetronomeLayout::nodeX(40, 359, 12, c.n, 16, idx[k]), c.xs[k], 1e-3) << c.n << " node " << idx[k];
    }
  }
  // The last of 13 ends one gap before the inset.
  EXPECT_NEAR(359 - 12 - (MetronomeLayout::nodeX(40, 359, 12, 13, 16, 12) + 16), 99.0 / 14 + (47.0714286 - 47), 1e-3);
  // A meter of 0 from a broken file cannot divide by nothing.
  EXPECT_TRUE(std::isfinite(MetronomeLayout::nodeX(40, 359, 12, 0, 16, 0)));
}

TEST(MetronomeLayoutTest, MainLedHeightOnSmallAndOtherScreens) {
  // 96-point picture at scale 2 less two pixels: 95, up to 96; on a small screen 0.85 × 95 =
  // 80.75, up to 81.
  EXPECT_FLOAT_EQ(MetronomeLayout::mainLedHeight(96, 2, false), 96);
  EXPECT_FLOAT_EQ(MetronomeLayout::mainLedHeight(96, 2, true), 81);
  // At scale 1 two pixels are two points: 94 → 96; 0.85 × 94 = 79.9 → 81.
  EXPECT_FLOAT_EQ(MetronomeLayout::mainLedHeight(96, 1, false), 96);
  EXPECT_FLOAT_EQ(MetronomeLayout::mainLedHeight(96, 1, true), 81);
}

TEST(MetronomeLayoutTest, TimeSignatureAndSubdivisionGlyphs) {
  struct Case {
    int meter, note;
    const char* numerator;
    const char* denominator;
  } cases[] = {
      {12, 8, "<", "F"}, {3, 2, "3", "A"}, {3, 4, "3", "B"}, {9, 8, "9", "C"}, {10, 4, ":", "E"},
      {13, 2, "=", "D"}, {1, 4, "1", "B"}, {6, 16, "6", "A"},  // any other note value reads as a half
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MetronomeLayout::numeratorGlyph(c.meter), c.numerator) << c.meter;
    EXPECT_EQ(MetronomeLayout::denominatorGlyph(c.note, c.meter), c.denominator) << c.meter << "/" << c.note;
  }
  const char* glyphs[] = {"q", "n", "T", "y"};
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(MetronomeLayout::subdivisionGlyph(s), glyphs[s - 1]);
  EXPECT_EQ(MetronomeLayout::subdivisionButtonLabelOrigin(1), gfx::Point(2, -3));
  EXPECT_EQ(MetronomeLayout::subdivisionButtonLabelOrigin(3), gfx::Point(0, -1));
  EXPECT_EQ(MetronomeLayout::subdivisionButtonLabelOrigin(4), gfx::Point(0, -3));
}

TEST(MetronomeLayoutTest, TypingATempo) {
  // Keys in order from a fresh pad over a shown "120": what shows after each (unchanged: same).
  struct Case {
    std::vector<std::string> keys;
    std::vector<std::string> shown;
  } cases[] = {
      {{"9", "0"}, {"9", "90"}},
      {{"3", "0", "0"}, {"3", "30", "30"}},     // 300 passes the top: the key is ignored
      {{"C"}, {"0"}},
      {{"2", "0", "8", "1"}, {"2", "20", "208", "208"}},
      {{"0", "0", "7"}, {"0", "0", "7"}},       // leading zeros go
      {{"x", "5"}, {"0", "5"}},                  // an unknown first key still clears
  };
  for (const Case& c : cases) {
    TempoPadEntry entry;
    entry.begin();
    std::string shown = "120";
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      if (auto next = entry.press(shown, c.keys[i])) shown = *next;
      EXPECT_EQ(shown, c.shown[i]) << c.keys[i];
    }
    EXPECT_FALSE(entry.isVirginEdit());
  }
  EXPECT_EQ(TempoPadEntry::value("90"), 90);
  EXPECT_EQ(TempoPadEntry::value(""), 0);
  EXPECT_EQ(TempoPadEntry::value("99999999999999999999"), 100000);
}

// Rows of the image that hold ink.
std::pair<int, int> inkRows(const gfx::Image& image) {
  int top = -1, bottom = -1;
  for (int y = 0; y < image.pixelHeight(); ++y) {
    for (int x = 0; x < image.pixelWidth(); ++x) {
      if (image.pixel(x, y).a > 80) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
    }
  }
  return {top, bottom};
}

TEST(FractionGlyphsTest, NumeratorsAboveNoteValuesBelowInTheirCells) {
  struct Case {
    char32_t c;
    int number;
    bool lower, wide;
  } cases[] = {{U'1', 1, false, false}, {U'9', 9, false, false}, {U':', 10, false, true}, {U'=', 13, false, true},
               {U'A', 2, true, false},  {U'B', 4, true, false},  {U'C', 8, true, false},  {U'D', 2, true, true},
               {U'F', 8, true, true},   {U'x', 0, false, true}};
  for (const Case& c : cases) {
    const FractionGlyphs::Figure f = FractionGlyphs::figure(c.c);
    EXPECT_EQ(f.number, c.number);
    EXPECT_EQ(f.lowerHalf, c.lower);
    EXPECT_EQ(f.twoDigitCell, c.wide);
  }
  EXPECT_EQ(FractionGlyphs::readAs(U"<"), "12");
  EXPECT_EQ(FractionGlyphs::readAs(U"F"), "8");
  EXPECT_EQ(FractionGlyphs::readAs(U"x?"), "");

  FractionGlyphs g;
  const float size = 40;
  // "x" sizes the label: it holds the widest numerator.
  EXPECT_FLOAT_EQ(g.measure(U"x", size).width, g.measure(U"<", size).width);
  EXPECT_GT(g.measure(U"<", size).width, g.measure(U"3", size).width);
  auto drawn = [&](std::u32string_view text) {
    return gfx::Canvas::makeImage(g.measure(U"x", size), 1, [&](gfx::Canvas& c) {
      c.setFillColor(gfx::Color::black());
      g.draw(c, text, {0, 0}, size);
    });
  };
  const auto [nTop, nBottom] = inkRows(drawn(U"<"));
  const auto [dTop, dBottom] = inkRows(drawn(U"F"));
  ASSERT_GE(nTop, 0);
  ASSERT_GE(dTop, 0);
  EXPECT_LT(nBottom, size / 2 + 1);
  EXPECT_GT(dTop, size / 2 - 1);
  EXPECT_LT(dBottom, size);
  EXPECT_EQ(inkRows(drawn(U"x")).first, -1);
}

}  // namespace
