// The sound-level screen's pure parts: the caption for a level, the needle's turn, the readouts'
// places, the grid's lines, the history's shift and the graph's step.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "SensorMeters/DecibelGraphHistory.h"
#include "SensorMeters/DecibelGraphView.h"
#include "SensorMeters/DecibelGridView.h"
#include "SensorMeters/DecibelLEDView.h"
#include "SensorMeters/DecibelNeedleView.h"
#include "SensorMeters/DecibelSoundReference.h"

namespace {

TEST(DecibelSoundReference, CaptionEdges) {
  struct Case {
    double level;
    const char* caption;
  } cases[] = {
      {-5, "Avg Threshold of Hearing"},      {19.99, "Avg Threshold of Hearing"},
      {20, "Avg Rustling Leaves"},           {63.9, "Avg Normal Conversation"},
      {97.7, "Avg Subway"},                  {100, "Avg Diesel Truck"},
      {129.9, "Avg Amplified Rock and Roll"}, {130, "Avg Jet Plane"},
      {1e9, "Avg Jet Plane"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecibelSoundReference::caption(c.level), c.caption) << c.level;
}

TEST(DecibelNeedle, TurnsAboutStraightUpWithoutStops) {
  const double sweep = 4 * std::numbers::pi / 13;
  EXPECT_NEAR(DecibelNeedleView::angleFor(0), -sweep, 1e-12);
  EXPECT_NEAR(DecibelNeedleView::angleFor(55), 0, 1e-12);
  EXPECT_NEAR(DecibelNeedleView::angleFor(110), sweep, 1e-12);
  // Nothing holds it at the dial's end.
  EXPECT_NEAR(DecibelNeedleView::angleFor(121), 1.2 * sweep, 1e-12);
}

TEST(DecibelLEDView, PlacesLightFromTheFirstNonZeroDigit) {
  struct Case {
    std::int32_t n, places;
    std::array<int, 3> shown;
  } cases[] = {
      {0, 3, {-1, -1, 0}},   {7, 3, {-1, -1, 7}},  {60, 3, {-1, 6, 0}},  {105, 3, {1, 0, 5}},
      {999, 3, {9, 9, 9}},   {1000, 3, {9, 9, 9}}, {INT32_MAX, 3, {9, 9, 9}},
      {42, 2, {4, 2, -1}},   {42, 1, {9, -1, -1}}, {5, 0, {5, -1, -1}},  {5, 9, {-1, -1, 5}},
  };
  for (const auto& c : cases) {
    const auto got = DecibelLEDView::placesFor(c.n, c.places);
    const int places = std::clamp(c.places, 1, 3);
    for (int i = 0; i < places; ++i) EXPECT_EQ(got[i], c.shown[i]) << c.n << " on " << c.places << ", place " << i;
  }
}

TEST(DecibelGridView, LinesOnWholePointsForEveryHeight) {
  for (float height : {40.0f, 100.0f, 157.0f, 291.0f}) {
    const float h = height - 3;
    for (int i = 0; i < DecibelGridView::kLines; ++i)
      EXPECT_EQ(DecibelGridView::lineY(height, i), std::round(h - i * h / 11)) << height << " " << i;
    EXPECT_EQ(DecibelGridView::lineY(height, 0), height - 3);  // 0 dB, 3 points above the bottom
    EXPECT_GT(DecibelGridView::lineY(height, 10), 0);          // 100 dB below the top edge
  }
}

TEST(DecibelGraphHistory, NewestAtTheRightOldestDroppedWhenFull) {
  gDecibelGraphCount = 0;
  gDecibelGraphStep = 2.5;
  for (int i = 1; i <= kDecibelGraphCapacity + 1; ++i) pushDecibelGraphValue(i, 300);
  EXPECT_EQ(gDecibelGraphCount, kDecibelGraphCapacity);
  EXPECT_EQ(gDecibelGraphValues[0], 301);
  EXPECT_EQ(gDecibelGraphValues[kDecibelGraphCapacity - 1], 2);  // the first one fell off
  EXPECT_EQ(gDecibelGraphX[0], 300);
  EXPECT_EQ(gDecibelGraphX[10], 300 - 10 * 2.5);
  // A count spoiled from outside is held to the history's size.
  gDecibelGraphCount = 5000;
  pushDecibelGraphValue(1, 300);
  EXPECT_EQ(gDecibelGraphCount, kDecibelGraphCapacity);
  gDecibelGraphCount = 0;
}

TEST(DecibelGraphView, FifteenSecondsAcrossAtEveryFrequency) {
  // 150 polls of the interval span the width.
  for (double interval : {0.1, 0.137, 0.5}) {
    const double step = DecibelGraphView::graphStep(300, interval);
    EXPECT_NEAR(step * (15.0 / interval), 300, 1e-9) << interval;
  }
}

}  // namespace
