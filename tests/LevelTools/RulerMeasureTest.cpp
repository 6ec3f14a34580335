// The ruler's measurement without a screen: read-outs at true size, drags with snapping and ticks,
// typing and commits per unit, stored values read safely, and the scales each page draws.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "LevelTools/RulerMeasure.h"
#include "LevelTools/RulerPagePlan.h"
#include "LevelTools/RulerUnit.h"
#include "LevelTools/TypedNumber.h"

namespace {

// Checks the ruler's arithmetic as plain function calls: hand positions become read-outs, finger
// moves become snaps and ticks, typed lengths become a page and an x, and page numbers become
// ticks and labels. Drag tests mostly go through walk(), which feeds finger positions one by one
// and carries the last point along; scale tests go through scaleOf() with an invented text size.
// The expected numbers follow from 163 points per inch and pages 568 points wide, except in two
// calls that pass another width.
constexpr std::int32_t kDpi = 163;
constexpr float kW = 568;

TEST(RulerMeasureTest, ReadoutsOfTheHand) {
  struct Case {
    const char* name;
    std::int32_t page;
    float x;
    bool flipped;
    const char* cm;
    const char* in;
    const char* px;
    const char* pc;
  };
  // A position is page × 568 + x, or 568 − x on page 0 when flipped. Page 3 at 0 is 1704 points:
  // 1704 / 163 = 10.45 inches, × 2.54 = 26.55 cm. The far page gives 2272000000, above the 32-bit
  // limit of 2147483647 yet exact in a float, being a multiple of 256. A null text skips that
  // unit.
  const Case cases[] = {
      {"page 0 at 100", 0, 100, false, "1.56", "0.61", "100", "3.68"},
      {"page 3 at 0", 3, 0, false, "26.55", "10.45", "1704", "62.72"},
      {"flipped at 100", 0, 100, true, "7.29", "2.87", "468", "17.23"},
      // Page × W in 64 bits: no wrap far down the strip.
      {"far page", 4000000, 0, false, nullptr, nullptr, "2272000000", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const float p = RulerMeasure::position(c.page, c.x, kW, c.flipped);
    if (c.cm) {
      EXPECT_EQ(RulerUnit::valueText(0, p, kDpi), c.cm);
    }
    if (c.in) {
      EXPECT_EQ(RulerUnit::valueText(1, p, kDpi), c.in);
    }
    EXPECT_EQ(RulerUnit::valueText(2, p, kDpi), c.px);
    if (c.pc) {
      EXPECT_EQ(RulerUnit::valueText(3, p, kDpi), c.pc);
    }
  }
  // Any other index reads as points.
  EXPECT_EQ(RulerUnit::valueText(9, 100, kDpi), "100");
  EXPECT_STREQ(RulerUnit::unitText(-1), "px");
}

// Moves the finger through the x positions; answers the hand's x after each move (-1: stays).
std::vector<float> walk(std::int32_t& last, const std::vector<float>& xs, const RulerSnapSettings& s,
                        std::vector<float>* crossings = nullptr, std::int32_t page = 0) {
  std::vector<float> out;
  for (float x : xs) {
    const RulerDragStep step = RulerMeasure::step(x, last, page, kW, kDpi, s);
    last = step.lastPoint;
    if (step.crossed && crossings) crossings->push_back(x);
    out.push_back(step.handX ? std::round(*step.handX * 100) / 100 : -1);
  }
  return out;
}

TEST(RulerMeasureTest, SnappingAtATenthOfACentimetre) {
  RulerSnapSettings s;
  s.snapEnable = true;  // centimetres shown and snapped, row 0: 0.1 cm
  // 1.40 cm is x 89.84, 1.56 cm is x 100: the hand lands on 1.5 cm = 96.26 points.
  std::int32_t last = 89;
  std::vector<float> xs;
  for (float x = 90; x <= 100; x += 1) xs.push_back(x);
  const std::vector<float> up = walk(last, xs, s);
  // The move from 99 to 100 crosses nothing, since 1.6 cm lies at 102.68. The loop below therefore
  // looks for the last position that was set.
  EXPECT_FLOAT_EQ(up.back(), -1);
  float shown = -1;
  for (float x : up) shown = x >= 0 ? x : shown;
  EXPECT_FLOAT_EQ(shown, 96.26f);
  // Back to 1.44 cm (x 92): 1.5 once more while passing it, 1.4 only at 1.4.
  const std::vector<float> down = walk(last, {99, 98, 97, 96, 95, 94, 93, 92}, s);
  // Only the move from 97 to 96 passes the mark at 96.26. The walk ends at 92, still short of 1.4
  // cm at 89.84, which the next call passes between 90 and 89.
  EXPECT_EQ(down, (std::vector<float>{-1, -1, -1, 96.26f, -1, -1, -1, -1}));
  EXPECT_EQ(walk(last, {90, 89}, s).back(), 89.84f);
}

TEST(RulerMeasureTest, FlippedSnapsBesideTheFinger) {
  RulerSnapSettings s;
  s.snapEnable = true;
  s.flipped = true;
  std::int32_t last = 90;
  std::vector<float> xs;
  for (float x = 91; x <= 100; x += 1) xs.push_back(x);
  float shown = -1;
  for (float x : walk(last, xs, s)) shown = x >= 0 ? x : shown;
  // Flipped lengths count from the right edge: 7.3 cm is 468.46 points, so its mark is at 568 −
  // 468.46 = 99.54, passed on the last move from 99 to 100.
  EXPECT_NEAR(shown, 99.5, 0.05);
}

// A crossing is reported at the first whole x that reaches the mark: 64.17, 128.35 and 192.52 give
// 65, 129 and 193, while marks at 50 and 100 count on the spot. The hand isn't pulled to a mark
// here, even with snapping on, when the unit to snap isn't one of those shown.
TEST(RulerMeasureTest, TicksWithoutSnappingAndTheUnitToSnap) {
  struct Case {
    const char* name;
    RulerSnapSettings settings;
    float to;
    std::vector<float> crossings;
  };
  // 1 cm = 64.17 points; 50 points for pixels.
  const Case cases[] = {
      {"centimetres, free", {false, 0, 0, 1, 0, false}, 200, {65, 129, 193}},
      {"pixels to snap, not shown", {true, 2, 0, 1, 0, false}, 160, {50, 100, 150}},
      {"a unit to snap from a damaged file reads as points", {true, 7, 0, 1, 0, false}, 110, {50, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::int32_t last = 0;
    std::vector<float> xs, crossings;
    for (float x = 1; x <= c.to; x += 1) xs.push_back(x);
    const std::vector<float> hand = walk(last, xs, c.settings, &crossings);
    EXPECT_EQ(crossings, c.crossings);
    EXPECT_EQ(hand, xs);  // the hand follows the finger
  }
}

// Positions are clamped to the page, and one that is no number becomes 0, so the hand never gets
// an x outside 0 to the page width.
TEST(RulerMeasureTest, AFingerOffThePageMeasuresAtItsEnds) {
  RulerSnapSettings s;
  std::int32_t last = 10;
  EXPECT_EQ(walk(last, {-40}, s), (std::vector<float>{0}));
  EXPECT_EQ(walk(last, {900}, s), (std::vector<float>{568}));
  EXPECT_EQ(walk(last, {std::numeric_limits<float>::quiet_NaN()}, s), (std::vector<float>{0}));
  // Snapping to a step at the page's right end keeps the hand at that end.
  s.snapEnable = true;
  s.unitToSnap = 2;
  s.primaryUnit = 2;
  s.snapRow = 0;
  last = 0;
  // This page is 560 points wide, so the finger at 568 is 8 points beyond it and the hand must
  // stop at 560.
  const RulerDragStep end = RulerMeasure::step(568, 0, 0, 560, kDpi, s);
  ASSERT_TRUE(end.handX);
  EXPECT_EQ(*end.handX, 560);
}

TEST(RulerMeasureTest, TypingRules) {
  struct Case {
    const char* name;
    int unit;
    std::vector<const char*> keys;
    std::string text;
  };
  const Case cases[] = {
      {"points ignore the point", 2, {"1", ".", "5"}, "15"},
      {"ten digits keep nine", 2, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "1"}, "123456789"},
      {"two decimals", 0, {"1", "2", ".", "3", "4", "5"}, "12.34"},
      {"a point first", 1, {"."}, "0."},
      {"zero twice", 0, {"0", "0"}, "0"},
      {"zero then a digit", 0, {"0", "7"}, "07"},
      {"points: a point first changes nothing", 2, {"."}, "shown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Text and flag start afresh for each case. The first accepted key replaces "shown" instead of
    // adding to it; an ignored key leaves it standing, as the last case shows.
    std::string text = "shown";
    bool first = true;
    for (const char* k : c.keys) TypedNumber::append(RulerUnit::typingRules(c.unit), k, text, first);
    EXPECT_EQ(text, c.text);
  }
}

TEST(RulerMeasureTest, CommitsClampAndPlaceTheHand) {
  struct Case {
    const char* name;
    int unit;
    float typed;
    bool flipped;
    std::int32_t page;
    float x;
  };
  // 25400 cm = 10000 inches = 1630000 points; 10000 × 163 / 568 = 2869.7 pages.
  const float farX = 1630000.0f - 2869 * kW;
  const Case cases[] = {
      {"30000 cm", 0, 30000, false, 2869, farX},
      {"20000 inches", 1, 20000, false, 2869, farX},
      {"zero", 0, 0, false, 0, 0},
      {"zero flipped", 0, 0, true, 0, 568},
      {"negative", 3, -5, false, 0, 0},
      {"no number", 3, std::numeric_limits<float>::quiet_NaN(), false, 0, 0},
      {"20 cm", 0, 20, false, 0, 1283.46f - 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The "20 cm" case gets a page 1300 points wide so that its 1283.46 points fit on page 0; at
    // 568 it would land on page 2. The width depends on the case's name, so the two must change
    // together.
    const RulerPlace p = RulerMeasure::commit(c.unit, c.typed, c.name == std::string("20 cm") ? 1300 : kW, kDpi, c.flipped);
    EXPECT_EQ(p.page, c.page);
    EXPECT_NEAR(p.x, c.x, 0.05);
  }
}

// Values from the settings may have the wrong type or range. A negative or unreadable page becomes
// 0, and a real is accepted because the ruler's reset stores one. An x is clamped to the page, but
// one that is no number falls back to 240 rather than to an edge.
TEST(RulerMeasureTest, StoredPageAndXAreReadSafely) {
  EXPECT_EQ(RulerMeasure::storedPage(core::Value(-3)), 0);
  EXPECT_EQ(RulerMeasure::storedPage(core::Value(0.0f)), 0);
  EXPECT_EQ(RulerMeasure::storedPage(core::Value(7)), 7);
  EXPECT_EQ(RulerMeasure::storedPage(core::Value("junk")), 0);
  EXPECT_EQ(RulerMeasure::storedX(core::Value(-20.0), kW), 0);
  EXPECT_EQ(RulerMeasure::storedX(core::Value(9000.0), kW), kW);
  EXPECT_EQ(RulerMeasure::storedX(core::Value(std::numeric_limits<double>::quiet_NaN()), kW), 240);
  EXPECT_EQ(RulerMeasure::storedX(core::Value(300.5f), kW), 300.5f);
}

// ---- page scales ----

gfx::Size fixed(const std::string& text, bool) { return {8.0f * static_cast<float>(text.size()), 18}; }

RulerScale scaleOf(int unit, std::int32_t page, bool bottom = false, bool flipped = false) {
  // The page is 240 points high, and the bottom scale's expected positions are counted back from
  // that.
  return RulerPagePlan::scale(unit, bottom, flipped, RulerPageGeometry{page, kW, 240, kDpi}, fixed);
}

std::vector<std::string> texts(const RulerScale& s, std::size_t n) {
  std::vector<std::string> out;
  // Stops at the labels there are, so a scale with too few fails the comparison instead of being
  // read past its end.
  for (std::size_t i = 0; i < s.labels.size() && i < n; ++i) out.push_back(s.labels[i].text);
  return out;
}

TEST(RulerMeasureTest, CentimetrePages) {
  const RulerScale p0 = scaleOf(0, 0);
  EXPECT_NEAR(p0.ticks[1].x - p0.ticks[0].x, 6.417, 1e-3);
  EXPECT_EQ(texts(p0, 4), (std::vector<std::string>{"cm", "1", "2", "3"}));
  EXPECT_EQ(p0.labels[0].topLeft.x, 5);
  const float centres[] = {64.17f, 128.35f, 192.52f};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(p0.labels[static_cast<std::size_t>(i + 1)].topLeft.x + 4, centres[i], 0.01);
  EXPECT_EQ(p0.ticks[0].y2 - p0.ticks[0].y1, 45);
  EXPECT_EQ(p0.ticks[5].y2 - p0.ticks[5].y1, 30);
  EXPECT_EQ(p0.ticks[1].y2 - p0.ticks[1].y1, 20);
  EXPECT_EQ(p0.labels[1].topLeft.y, 70);
  EXPECT_TRUE(p0.baselines.empty());

  const RulerScale p3 = scaleOf(0, 3);
  // A later page begins with the whole unit before its left edge: page 3 starts at 1704 points or
  // 26.55 cm, so its first tick is 26 cm at 1668.50 − 1704 = −35.5. The unit's name gives way to
  // that number.
  EXPECT_NEAR(p3.ticks[0].x, -35.5, 0.05);
  EXPECT_EQ(p3.labels[0].text, "26");
  // Page 1130 starts at 641840 points, or 10001.7 cm; with five digits, only every second
  // centimetre is labelled.
  EXPECT_EQ(texts(scaleOf(0, 1130), 3), (std::vector<std::string>{"10001", "10003", "10005"}));
  // The ticks run to 100 points past the right edge.
  EXPECT_LE(p3.ticks.back().x, kW + 100);
  // Ticks are 6.42 points apart, so the last one within the 100-point margin must lie beyond 90.
  EXPECT_GT(p3.ticks.back().x, kW + 90);
}

TEST(RulerMeasureTest, InchPointAndPicaPages) {
  const RulerScale inch = scaleOf(1, 3);
  // Ten inches are 1630 points, 74 before the page's start at 1704; eleven are 1793, hence 89 for
  // the centre of the next label.
  EXPECT_NEAR(inch.ticks[0].x, -74, 0.05);
  EXPECT_EQ(inch.labels[0].text, "10");
  EXPECT_EQ(inch.labels[1].text, "11");
  EXPECT_NEAR(inch.labels[1].topLeft.x + 8, 89, 0.05);
  EXPECT_EQ(inch.baselines, (std::vector<float>{15, 31, 40}));

  const RulerScale px = scaleOf(2, 3);
  EXPECT_NEAR(px.ticks[0].x, -4, 1e-4);
  EXPECT_EQ(texts(px, 3), (std::vector<std::string>{"1700", "1800", "1900"}));
  EXPECT_EQ(px.labels[0].topLeft.y, 65);

  const RulerScale pica = scaleOf(3, 0);
  EXPECT_EQ(texts(pica, 5), (std::vector<std::string>{"pica", "5", "10", "15", "20"}));
  const float at[] = {135.8f, 271.7f, 407.5f, 543.3f};
  // Adds half the label's width to get its centre: 4 points for "5", 8 for the two-digit numbers.
  // One pica is 163 / 6 = 27.17 points, so five are 135.8.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(pica.labels[static_cast<std::size_t>(i + 1)].topLeft.x + 8 * (i == 0 ? 0.5f : 1), at[i], 0.1);
  EXPECT_EQ(pica.ticks[20].y2 - pica.ticks[20].y1, 50);
  EXPECT_EQ(pica.ticks[10].y2 - pica.ticks[10].y1, 40);
}

TEST(RulerMeasureTest, MirroredAndBottomScales) {
  const RulerScale mirrored = scaleOf(1, 0, false, true);
  EXPECT_EQ(mirrored.labels[1].topLeft.y, 80);
  // Mirrored, zero sits at the right edge, and the unit's name keeps its 5-point margin from that
  // side.
  EXPECT_EQ(mirrored.ticks[0].x, kW);
  EXPECT_EQ(mirrored.labels[0].topLeft.x, kW - 5 - 32);  // "inch", 4 × 8 wide
  EXPECT_EQ(scaleOf(0, 0, false, true).labels[1].topLeft.y, 70);
  const RulerScale bottom = scaleOf(0, 0, true);
  EXPECT_EQ(bottom.ticks[0].y1, 240 - 15);
  EXPECT_EQ(bottom.ticks[0].y2, 240 - 60);
  // 57 points up from the bottom edge, less the 18 of the text's height, because topLeft names the
  // label's upper corner.
  EXPECT_EQ(bottom.labels[1].topLeft.y, 240 - 57 - 18);
  // These are 240 less the 15, 31 and 40 that the top inch scale has.
  EXPECT_EQ(scaleOf(3, 0, true).baselines, (std::vector<float>{225, 209, 200}));
}

}  // namespace
