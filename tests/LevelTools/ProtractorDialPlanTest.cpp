// The protractor's scales as data: ticks and labels of each ring, the empty ring of an unknown
// unit, fractions and their divisor, and where a label's baseline starts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LevelTools/ProtractorDialPlan.h"

namespace {

// 7 points a character at any size, so widths are easy to work out by hand.
float fixedWidth(const std::string& text, float) { return 7.0f * static_cast<float>(text.size()); }

const DialGeometry kGeometry{333, 375, 272, 120};

DialScale scaleOf(int unit, bool outside) { return ProtractorDialPlan::scale(unit, outside, kGeometry, fixedWidth); }

// The label texts, fractions joined as "1/36".
std::vector<std::string> texts(const DialScale& s) {
  std::vector<std::string> out;
  for (const auto& label : s.labels) {
    if (label.size() == 3) {
      out.push_back(label[1].text + label[0].text + label[2].text);
    } else {
      out.push_back(label.front().text);
    }
  }
  return out;
}

TEST(ProtractorDialPlanTest, TicksAndLabelsOfEveryRing) {
  struct Case {
    const char* name;
    int unit;
    bool outside;
    std::size_t ticks;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"degree outer", 0, true, 181,
       {"10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "110", "120", "130", "140", "150", "160", "170"}},
      {"degree inner", 0, false, 73, {"20", "40", "60", "80", "100", "120", "140", "160"}},
      {"radian outer", 1, true, 158,
       {"0.2", "0.4", "0.6", "0.8", "1.0", "1.2", "1.4", "1.6", "1.8", "2.0", "2.2", "2.4", "2.6", "2.8", "3.0"}},
      {"radian inner", 1, false, 63, {"0.2", "0.6", "1.0", "1.4", "1.8", "2.2", "2.6", "3.0"}},
      {"gradian outer", 2, true, 201, {"10", "30", "50", "70", "90", "110", "130", "150", "170", "190"}},
      {"gradian inner", 2, false, 81, {"20", "40", "60", "80", "100", "120", "140", "160", "180"}},
      {"revolution outer", 4, true, 145,
       {"1/36", "1/18", "1/12", "1/9", "5/36", "1/6", "7/36", "2/9", "1/4", "5/18", "11/36", "1/3", "13/36",
        "7/18", "5/12", "4/9", "17/36"}},
      {"revolution inner", 4, false, 73, {"1/18", "1/9", "1/6", "2/9", "5/18", "1/3", "7/18", "4/9"}},
      {"no unit outer", 3, true, 0, {}},
      {"unknown unit inner", 9, false, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DialScale s = scaleOf(c.unit, c.outside);
    EXPECT_EQ(s.ticks.size(), c.ticks);
    EXPECT_EQ(texts(s), c.labels);
  }
}

TEST(ProtractorDialPlanTest, TickLengthsAndEnds) {
  // Outer rings hang inward 20, 30 or 40 from the base circle; inner ones rise 20, 30 or 40 from
  // 20 inside their edge.
  const DialScale degrees = scaleOf(0, true);
  struct Tick {
    std::size_t index;
    float to;
  };
  for (const Tick t : {Tick{0, 232}, Tick{5, 242}, Tick{7, 252}, Tick{10, 232}, Tick{180, 232}}) {
    SCOPED_TRACE(t.index);
    EXPECT_EQ(degrees.ticks[t.index].from, 272);
    EXPECT_EQ(degrees.ticks[t.index].to, t.to);
  }
  const DialScale inner = scaleOf(0, false);
  EXPECT_EQ(inner.ticks[0].from, 100);
  EXPECT_EQ(inner.ticks[0].to, 140);
  EXPECT_EQ(inner.ticks[2].to, 130);
  EXPECT_EQ(inner.ticks[1].to, 120);
  // The radian ring ends at 3.14, the last inner radian tick at 3.1; revolution inner steps are
  // 2.5° apart.
  EXPECT_FLOAT_EQ(scaleOf(1, true).ticks.back().angle, 3.14f);
  EXPECT_FLOAT_EQ(scaleOf(1, false).ticks.back().angle, 3.1f);
  const DialScale revolution = scaleOf(4, false);
  EXPECT_NEAR((revolution.ticks[1].angle - revolution.ticks[0].angle) * 180 / M_PI, 2.5, 1e-4);
}

TEST(ProtractorDialPlanTest, TheOuterNinetyStandsCentredOnItsRay) {
  const DialScale s = scaleOf(0, true);
  const DialText& ninety = s.labels[8].front();
  ASSERT_EQ(ninety.text, "90");
  // At 90° the baseline is level at R_out − 52 = 220 above the pivot (y 375 − 220 = 155), and the
  // text's 14-point width is centred on x 333: it starts at 326.
  EXPECT_EQ(ninety.fontSize, 13);
  EXPECT_EQ(ninety.radius, 220);
  EXPECT_NEAR(ninety.origin.x, 326, 1e-3);
  EXPECT_NEAR(ninety.origin.y, 155, 1e-3);
  EXPECT_NEAR(ninety.rotation, 0, 1e-6);
  // At 10° the text stands along the left of the dial, reading upwards.
  const DialText& ten = s.labels[0].front();
  EXPECT_NEAR(ten.rotation, -80 * M_PI / 180, 1e-6);
}

TEST(ProtractorDialPlanTest, FractionsPlaceNumeratorOutwardAndDenominatorInward) {
  const DialScale outer = scaleOf(4, true), innerScale = scaleOf(4, false);
  const std::vector<DialText>& first = outer.labels.front();
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0].text, "/");
  EXPECT_EQ(first[0].radius, 272 - 59);
  EXPECT_EQ(first[1].fontSize, 18);
  EXPECT_EQ(first[1].radius, 272 - 50);
  EXPECT_EQ(first[2].radius, 272 - 62);
  const std::vector<DialText>& inner = innerScale.labels.front();
  EXPECT_EQ(inner[1].fontSize, 9);
  EXPECT_EQ(inner[1].radius, 120 + 37);
  EXPECT_EQ(inner[2].radius, 120 + 25);
}

TEST(ProtractorDialPlanTest, GreatestCommonDivisorAndReducing) {
  struct Case {
    std::int64_t a, b, gcd;
  };
  const Case cases[] = {{288, 16, 16}, {0, 5, 5}, {7, 0, 7}, {0, 0, 0}, {-12, 18, 6}, {12, -18, 6}, {13, 288, 1}};
  for (const Case& c : cases) EXPECT_EQ(ProtractorDialPlan::gcd(c.a, c.b), c.gcd) << c.a << " " << c.b;
  std::int64_t n = 16, d = 288;
  ProtractorDialPlan::reduceFraction(n, d);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(d, 18);
  n = -4, d = 6;
  ProtractorDialPlan::reduceFraction(n, d);
  EXPECT_EQ(n, -2);
  EXPECT_EQ(d, 3);
  n = 0, d = 0;
  ProtractorDialPlan::reduceFraction(n, d);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(d, 0);
}

}  // namespace
