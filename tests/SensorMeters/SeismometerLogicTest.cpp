// The seismometer's pure logic: filter, settle, stamps, trace values, thresholds, history,
// paper and CSV lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Platform/Core/Value.h"
#include "SensorMeters/SeismometerHistory.h"
#include "SensorMeters/SeismometerPaper.h"
#include "SensorMeters/SeismometerSampler.h"
#include "SensorMeters/SeismometerSettings.h"
#include "SensorMeters/SeismometerTraceValue.h"
#include "SensorMeters/ZoneScope.h"

namespace {

// Checks the seismometer's arithmetic without booting the application, from the filter over a raw
// sample to the trace value, the history and the paper's position. Most tests walk a table of
// inputs and expected results, and where one object serves several rows, their order matters
// because each row starts from the state the last one left. A record carries its axis mask in
// monitor, where 1, 2 and 4 stand for x, y and z and sums of them for combinations.
AccelerationRecord sample(double x, double y, double z, std::int32_t monitor) {
  AccelerationRecord r;
  r.x = x;
  r.y = y;
  r.z = z;
  r.monitor = monitor;
  return r;
}

}  // namespace

TEST(SeismometerSamplerTest, AConstantPullFadesOutGeometrically) {
  SeismometerSampler s;
  const double c = 1.0;
  // Each output is 0.4 of the one before while the input stays the same: 0.4, then 0.4 * 0.4 =
  // 0.16, then 0.064.
  const double expected[] = {0.4, 0.16, 0.064, 0.0256};
  for (double e : expected) EXPECT_NEAR(s.process(c, -c, 2 * c, 0, 7).sample.x, e * c, 1e-12);
  // The other axes follow the same filter, each on its own.
  SeismometerSampler t;
  // The first result is dropped on purpose: the second has the factor 0.16, so -1 gives -0.16 and
  // 2 gives 0.32.
  t.process(0, -1, 2, 0, 7);
  const auto r = t.process(0, -1, 2, 0, 7).sample;
  EXPECT_NEAR(r.y, -0.16, 1e-12);
  EXPECT_NEAR(r.z, 0.32, 1e-12);
}

TEST(SeismometerSamplerTest, ElevenSamplesSettleAfterBuildingAndAfterAClear) {
  SeismometerSampler s;
  for (int i = 0; i < 11; ++i) EXPECT_FALSE(s.process(0.1, 0, 0, 0, 1).settled) << i;
  EXPECT_TRUE(s.process(0.1, 0, 0, 0, 1).settled);
  // The count starts again from zero, so the twelfth sample after the reset is the first settled
  // one, as with a new sampler.
  s.resetSettle();
  for (int i = 0; i < 11; ++i) EXPECT_FALSE(s.process(0.1, 0, 0, 0, 1).settled) << i;
  EXPECT_TRUE(s.process(0.1, 0, 0, 0, 1).settled);
}

TEST(SeismometerSamplerTest, StampsComeAtLeastASecondApartAndNeverFirst) {
  ZoneScope zone("UTC");
  SeismometerSampler s;
  // The distance is measured from the last stamp, not from whole clock seconds. After the stamp at
  // 102.033, 103.02 is 0.987 s later and stays blank, while 103.04 is 1.007 s later and gets one.
  // The first sample merely starts the measure.
  struct Step {
    double t;
    const char* stamp;
  } steps[] = {{100.0, ""}, {100.5, ""}, {100.999, ""}, {101.0, "00:01:41"}, {101.9, ""}, {102.033, "00:01:42"},
               {102.5, ""}, {103.02, ""}, {103.04, "00:01:43"}};
  for (const auto& st : steps) EXPECT_STREQ(s.process(0, 0, 0, st.t, 7).sample.timestamp, st.stamp) << st.t;
}

TEST(SeismometerTraceValueTest, ValuesByMaskAndScale) {
  // The size is the length of the vector over the masked axes times about 165.667 points per g,
  // limited to 142 either way. For 0.3 and -0.4 that is 0.5 g, or 82.83 points, negative because
  // -0.4 is the larger part. The log scale adds ln v / ln 1.3 before the limit: 0.8 g is 132.5
  // points, about 151.2 with the log part, and so 142. At 1 point the logarithm is 0, so the curve
  // has no jump there.
  struct Case {
    const char* name;
    AccelerationRecord s;
    bool log;
    float expected;
  } cases[] = {
      {"one axis, 0.1 g", sample(0.1, 0, 0, 1), false, 16.5667f},
      {"one axis, negative", sample(0, 0, -0.1, 4), false, -16.5667f},
      {"edge from 0.857 g", sample(0, 0.86, 0, 2), false, 142},
      {"beyond 1.5 g", sample(-3, 0, 0, 1), false, -142},
      {"pair 0.3/-0.4: the larger points down", sample(0.3, -0.4, 0, 3), false, -82.8333f},
      {"pair tie counts negative", sample(0.3, 0.3, 0, 3), false, -70.2864f},
      {"mask 7: x-y positive and |z| < 1", sample(0.3, 0.1, -0.5, 7), false, 98.0097f},
      {"mask 7: x-y negative, z below 1", sample(-0.3, 0.1, 0.2, 7), false, -61.9868f},
      {"no axis", sample(1, 1, 1, 0), false, 0},
      {"a mask out of range", sample(1, 1, 1, 9), false, 0},
      {"not a number", sample(std::nan(""), 0, 0, 1), false, 0},
      // ln 20 / ln 1.3 = 2.9957 / 0.26236 = 11.418; 20 + 11.418 = 31.418.
      {"log 20", sample(20 / SeismometerTraceValue::kPointsPerG, 0, 0, 1), true, 31.418f},
      {"log 2", sample(2 / SeismometerTraceValue::kPointsPerG, 0, 0, 1), true, 4.6419f},
      {"log -2", sample(-2 / SeismometerTraceValue::kPointsPerG, 0, 0, 1), true, -4.6419f},
      {"log 1 stays", sample(1 / SeismometerTraceValue::kPointsPerG, 0, 0, 1), true, 1},
      // Below a point the offset is left alone: a still phone's residue stays at the centre.
      {"log 0.5 stays", sample(0.5 / SeismometerTraceValue::kPointsPerG, 0, 0, 1), true, 0.5f},
      {"log 0.1 stays", sample(0.1 / SeismometerTraceValue::kPointsPerG, 0, 0, 1), true, 0.1f},
      {"log still limited", sample(0.8, 0, 0, 1), true, 142},
  };
  for (const auto& c : cases) EXPECT_NEAR(SeismometerTraceValue::calculate(c.s, c.log), c.expected, 1e-3) << c.name;
}

TEST(SeismometerTraceValueTest, SignsOfEveryMask) {
  // The mask is passed separately here, and the records' own monitor stays 0. A single axis at
  // zero counts as positive, a tied pair as negative. With all three axes the sign of x - y is
  // turned round once |z| reaches 1: for -0.3, 0.1 and 1.2, x - y is -0.4 and the result is +1.
  struct Case {
    AccelerationRecord s;
    std::int32_t mask;
    int sign;
  } cases[] = {
      {sample(-0.1, 0, 0, 0), 1, -1}, {sample(0, 0, 0, 0), 2, 1},      {sample(0, 0, -0.2, 0), 4, -1},
      {sample(0.5, -0.4, 0, 0), 3, 1}, {sample(-0.5, 0.4, 0, 0), 3, -1}, {sample(0.1, 0, 0.3, 0), 5, 1},
      {sample(0, 0, 0, 0), 6, -1},     {sample(-0.3, 0.1, 1.2, 0), 7, 1}, {sample(0.3, 0.1, 1.0, 0), 7, -1},
      {sample(0.3, 0.1, -0.99, 0), 7, 1}, {sample(1, 1, 1, 0), 0, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SeismometerTraceValue::getSign(c.s, c.mask), c.sign)
        << c.s.x << "," << c.s.y << "," << c.s.z << " mask " << c.mask;
  }
}

TEST(SeismometerSettingsTest, ThresholdsFrequencyAndMask) {
  // Each level adds 20 points to the first one's 20, and scale 1 adds 20 more: level 2 there gives
  // 60 + 20 = 80. An unknown scale such as 7 counts as linear, but an unknown level has no
  // threshold at all.
  struct T {
    std::int64_t level, scale;
    std::optional<float> expected;
  } thresholds[] = {{0, 0, 20}, {1, 0, 40}, {2, 0, 60}, {0, 1, 40}, {1, 1, 60}, {2, 1, 80},
                    {1, 7, 40}, {3, 0, std::nullopt}, {-1, 1, std::nullopt}};
  for (const auto& t : thresholds) EXPECT_EQ(SeismometerSettings::threshold(t.level, t.scale), t.expected);

  // Zero, negative, missing and unreadable values fall back to 30, while positive ones outside 20
  // to 100 are moved to the nearer end: 3 becomes 20, not 30. Numeric text is accepted.
  struct F {
    core::Value stored;
    float expected;
  } frequencies[] = {{core::Value(), 30},          {core::Value(0.0), 30},   {core::Value(std::nan("")), 30},
                     {core::Value(-5.0), 30},      {core::Value(55.5), 55.5f}, {core::Value(1e9), 100},
                     {core::Value(3.0), 20},       {core::Value("75"), 75},  {core::Value(core::Data{1, 2}), 30}};
  for (const auto& f : frequencies) EXPECT_EQ(SeismometerSettings::frequency(f.stored), f.expected);

  EXPECT_EQ(SeismometerSettings::axisMask(true, false, true), 5);
  EXPECT_EQ(SeismometerSettings::axisMask(false, false, false), 0);
}

TEST(SeismometerSettingsTest, CsvLineCarriesTheOnAxesRawAndLeavesTheOthersEmpty) {
  ZoneScope zone("Europe/Berlin");
  // Mask 5 is x and z, so y leaves an empty field between two commas; each line keeps its five
  // columns, whichever axes are on.
  EXPECT_EQ(SeismometerSettings::csvLine(1797496865.25, 0.1234, 0.9, -0.4564, 5),
            "2026:12:17,09:41:5.250,0.123,,-0.456\n");
  EXPECT_EQ(SeismometerSettings::csvLine(1797496865.25, 0, 1, 0, 2), "2026:12:17,09:41:5.250,,1.000,\n");
}

TEST(SeismometerHistoryTest, FillsDropsTheOldestAndBrowsesWithinItsEnds) {
  SeismometerHistory h;
  for (int i = 0; i < SeismometerHistory::kCapacity; ++i) h.append(sample(i, 0, 0, 1));
  EXPECT_EQ(h.curPointer(), 1500);
  EXPECT_EQ(h.at(0).x, 0);
  // One more than the capacity: sample 0 drops out, the others move down by one index and the
  // pointer stays at 1500.
  h.append(sample(1500, 0, 0, 1));
  EXPECT_EQ(h.curPointer(), 1500);
  EXPECT_EQ(h.at(0).x, 1);
  EXPECT_EQ(h.at(1499).x, 1500);

  // The rows run in order on one history. A step that reaches or passes an end stops there and
  // reports nothing, even if it was made in full: from 151, -1 lands on 150 and gives nullopt. The
  // lower end is 150, not 0.
  struct B {
    std::int32_t steps;
    std::optional<std::int32_t> moved;
    std::int32_t position;
  } browse[] = {{-10, -10, 1490}, {+20, std::nullopt, 1500}, {-2000, std::nullopt, 150}, {+1, 1, 151}, {-1, std::nullopt, 150}};
  for (const auto& b : browse) {
    EXPECT_EQ(h.browse(b.steps), b.moved) << b.steps;
    EXPECT_EQ(h.curDrawPointer(), b.position) << b.steps;
  }
  h.unlock();
  EXPECT_EQ(h.curDrawPointer(), 1500);

  // With exactly 150 samples both ends coincide, so there is nowhere to browse.
  SeismometerHistory small;
  for (int i = 0; i < 150; ++i) small.append(sample(i, 0, 0, 1));
  EXPECT_EQ(small.browse(-5), std::nullopt);
  EXPECT_EQ(small.curDrawPointer(), 150);
  small.clear();
  EXPECT_EQ(small.curPointer(), 0);
  EXPECT_EQ(small.at(0).monitor, 0);
}

TEST(SeismometerPaperTest, CreepsDownAndWrapsByOneRepeat) {
  // Going past the start takes off one repeat: -1 + 3 = 2 becomes -198. Landing exactly on the
  // start stays there, and a repeat of 0 gives the start itself.
  struct A {
    float y, pass;
    int start, repeat;
    float expected;
  } cases[] = {{-200, 3, 0, 200, -197}, {-1, 3, 0, 200, -198}, {0, 0, 0, 200, 0}, {-50, 3, 0, 0, 0}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(SeismometerPaper::advance(c.y, c.pass, c.start, c.repeat), c.expected);
  // A drag may wrap in both directions and by several repeats: -100 + 1000 = 900, less five times
  // 200, is -100 again. An offset that isn't a number puts the paper one repeat above the start.
  struct B {
    float y, offset;
    float expected;
  } browse[] = {{-100, 30, -70}, {-10, 30, -180}, {-190, -30, -20}, {-100, 1000, -100}, {-100, std::nanf(""), -200}};
  for (const auto& b : browse) EXPECT_FLOAT_EQ(SeismometerPaper::browse(b.y, b.offset, 0, 200), b.expected) << b.offset;
}
