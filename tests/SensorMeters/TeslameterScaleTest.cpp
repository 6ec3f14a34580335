// The teslameter's history, graph step, scale numbers and the sliding scale's strip positions,
// worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SensorMeters/MeterView.h"
#include "SensorMeters/TeslameterHistory.h"
#include "SensorMeters/TeslameterIndexView.h"
#include "SensorMeters/TeslameterSlide.h"

namespace {

TEST(TeslameterHistoryTest, EachPushShiftsTheOlderPointsOneStepLeftInTheStepInForce) {
  TeslameterHistory h;
  // 5 Hz on a 280-point graph: 280 / 30 × 0.2 = 1.8667 points a reading.
  h.setStep(TeslameterHistory::stepFor(280, 0.2));
  EXPECT_NEAR(h.step(), 280.0 / 30 * 0.2, 1e-12);
  h.push(10, 250);
  h.push(20, 250);
  h.push(30, 250);
  ASSERT_EQ(h.count(), 3);
  EXPECT_EQ(h.value(0), 30);
  EXPECT_EQ(h.value(2), 10);
  EXPECT_NEAR(h.x(1), 250 - h.step(), 1e-9);
  EXPECT_NEAR(h.x(2), 250 - 2 * h.step(), 1e-9);
  // 2 Hz from now: new points come 2.5 times as far apart, the older gaps stay as they were.
  const double oldStep = h.step();
  h.setStep(TeslameterHistory::stepFor(280, 0.5));
  EXPECT_NEAR(h.step(), 2.5 * oldStep, 1e-12);
  h.push(40, 250);
  h.push(50, 250);
  EXPECT_NEAR(h.x(0) - h.x(1), h.step(), 1e-9);
  EXPECT_NEAR(h.x(1) - h.x(2), h.step(), 1e-9);
  EXPECT_NEAR(h.x(2) - h.x(3), oldStep, 1e-9);
  EXPECT_NEAR(h.x(3) - h.x(4), oldStep, 1e-9);
}

TEST(TeslameterHistoryTest, ItHoldsThreeHundredAndClearsToNothing) {
  TeslameterHistory h;
  h.setStep(1);
  for (int i = 0; i < 305; ++i) h.push(static_cast<float>(i), 0);
  EXPECT_EQ(h.count(), TeslameterHistory::kCapacity);
  EXPECT_EQ(h.value(0), 304);
  EXPECT_EQ(h.value(299), 5);  // the five oldest were dropped
  EXPECT_EQ(h.x(299), -299);
  h.currentValue = 7;
  h.clear();
  EXPECT_EQ(h.count(), 0);
  EXPECT_EQ(h.value(0), 0);
  EXPECT_EQ(h.step(), 1);
  EXPECT_EQ(h.currentValue, 7);  // the scale stays where it is
  h.push(3, 10);
  EXPECT_EQ(h.count(), 1);
  EXPECT_EQ(h.x(0), 10);
}

TEST(TeslameterHistoryTest, ValuesSitTwentyMicroteslaACellUpFromTheBottom) {
  // A 300-point graph with 32-point cells: 200 µT lies ten cells up.
  EXPECT_DOUBLE_EQ(TeslameterHistory::yFor(200, 300, 32), 300 - 320);
  EXPECT_DOUBLE_EQ(TeslameterHistory::yFor(0, 300, 32), 300);
  EXPECT_DOUBLE_EQ(TeslameterHistory::yFor(20, 300, 32), 268);
}

TEST(TeslameterIndexViewTest, OneNumberPerCellInTheUnitShownAndNoneWithoutAGrid) {
  using V = std::vector<std::int32_t>;
  struct Case {
    float height;
    std::int32_t grid;
    std::int64_t unit;
    V numbers;
  } cases[] = {
      {100, 32, 0, {0, 20, 40, 60}},          // ceil(100 / 32) = 4
      {96, 32, 0, {0, 20, 40}},               // exactly three cells
      {100, 32, 1, {0, 200, 400, 600}},
      {100, 32, 5, {0, 200, 400, 600}},       // any unit but 0 is mG
      {100, 0, 0, {}},                        // no grid picture: no division, no numbers
      {100, -4, 0, {}},
      {std::numeric_limits<float>::quiet_NaN(), 32, 0, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TeslameterIndexView::numbers(c.height, c.grid, c.unit), c.numbers) << c.height << " " << c.grid;
  }
}

TEST(MeterViewTest, StripNumbersAroundTheMiddleInEitherUnit) {
  struct Case {
    std::int32_t middle;
    std::int64_t unit;
    std::int32_t first, eleventh, last;
  } cases[] = {
      {100, 0, 0, 100, 200},          // the first strip at rest
      {100, 1, 0, 1000, 2000},        // ten times the µT numbers
      {180, 0, 80, 180, 280},
      {10, 0, -90, 10, 110},
      {0, 0, -100, 0, 100},
      {0, 1, -1000, 0, 1000},
      {260, 0, 160, 260, 360},        // the second strip before it is used
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MeterView::labelNumber(c.middle, 0, c.unit), c.first) << c.middle;
    EXPECT_EQ(MeterView::labelNumber(c.middle, 10, c.unit), c.eleventh) << c.middle;
    EXPECT_EQ(MeterView::labelNumber(c.middle, 20, c.unit), c.last) << c.middle;
  }
}

TEST(TeslameterSlideTest, TheFourSlides) {
  using Band = TeslameterSlide::Band;
  // A 280-point scale: the pointer at 140, as in the layout the strips' numbers were made for.
  constexpr float kPointer = 140;
  struct Case {
    const char* what;
    Band band;
    double current, previous;
    float frontX;
    std::optional<std::int32_t> middle;
    float backStartX, backX;
    Band after;
  } cases[] = {
      // 45.3 after 45.0: the front strip glides so 45.3 lies 140 points in; the band stays.
      {"in band", {20, 180}, 45.3, 45.0, 10 * (14 + 20 - 20 - 45.3f), std::nullopt, 0, 0, {20, 180}},
      // 150 → 185: the back strip is relabelled around 180, set right of the front strip's place
      // for 150, and both glide left; the band becomes 100 to 260.
      {"above", {20, 180}, 185, 150, -2100, 18, 2000 + 10 * (14 + 20 - 20 - 150), 10 * (14 + 180 - 100 - 185), {100, 260}},
      // 30 → 12: around 10, set left of the front strip's place for 30; band −70 to 90.
      {"below", {20, 180}, 12, 30, -2100, 1, 10 * (14 + 20 - 20 - 30) - 2000, 10 * (14 + 10 - 100 - 12), {-70, 90}},
      // At the band's edges it still glides; just past them the other strip takes over.
      {"edge", {20, 180}, 180, 170, 10 * (14 - 180), std::nullopt, 0, 0, {20, 180}},
      {"zero", {20, 180}, 0, 30, -2100, 0, 10 * (14 - 30) - 2000, 10 * (14 + 0 - 100 - 0), {-80, 80}},
  };
  for (const auto& c : cases) {
    const auto p = TeslameterSlide::plan(c.band, c.current, c.previous, kPointer);
    ASSERT_TRUE(p) << c.what;
    EXPECT_FLOAT_EQ(p->frontX, c.frontX) << c.what;
    EXPECT_EQ(p->middle, c.middle) << c.what;
    if (c.middle) {
      EXPECT_FLOAT_EQ(p->backStartX, c.backStartX) << c.what;
      EXPECT_FLOAT_EQ(p->backX, c.backX) << c.what;
      // The new strip puts the value exactly under the pointer: x + 10 (c − M′ + 100) = 140.
      EXPECT_NEAR(p->backX + 10 * (c.current - 10 * *c.middle + 100), kPointer, 1e-3) << c.what;
    }
    EXPECT_EQ(p->band, c.after) << c.what;
  }
}

TEST(TeslameterSlideTest, ThePointerIsWhereverTheScaleIsCentred) {
  // A 335-point scale centres its pointer at 167.5: 45 µT lies there.
  const auto p = TeslameterSlide::plan({20, 180}, 45, 44, 167.5f);
  ASSERT_TRUE(p);
  EXPECT_FLOAT_EQ(p->frontX + 10 * (45 - 100 + 100), 167.5f);
}

TEST(TeslameterSlideTest, HostileMagnitudesNeverOverflowTheStrip) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(TeslameterSlide::plan({20, 180}, nan, 10, 140));
  for (double huge : {inf, 1e300, 3e9}) {
    const auto p = TeslameterSlide::plan({20, 180}, huge, 10, 140);
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->middle);
    EXPECT_EQ(*p->middle, static_cast<std::int32_t>(TeslameterSlide::kLargestValue / 10));
    EXPECT_TRUE(std::isfinite(p->backX));
    // The mG numbers of such a strip still fit in the strip's integers.
    EXPECT_GT(MeterView::labelNumber(10 * *p->middle, 20, 1), 0);
  }
  // A damaged previous value places the back strip from the current one instead.
  const auto q = TeslameterSlide::plan({20, 180}, 500, nan, 140);
  ASSERT_TRUE(q);
  EXPECT_TRUE(std::isfinite(q->backStartX));
}

}  // namespace
