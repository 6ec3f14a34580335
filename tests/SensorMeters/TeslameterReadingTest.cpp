// The teslameter's readings: LED texts in both units, the alarm's edge, CSV lines and the
// polling interval.
#include <gtest/gtest.h>

#include <cmath>

#include "SensorMeters/TeslameterReading.h"
#include "SensorMeters/ZoneScope.h"

// Checks the static functions of TeslameterReading against hand-worked values, with no app or
// sensor running. Field values go in as µT; the unit number only picks the output, 0 for µT and
// the others tried here for mG, ten times larger. Strings must match exactly, spaces and decimals
// included.
TEST(TeslameterReadingTest, TextsInMicroteslaAndMilligauss) {
  // √(12.34² + 4² + 38.9²) = √1681.4856 = 41.006 µT.
  const auto uT = TeslameterReading::texts(12.34, -4.0, 38.9, 0);
  EXPECT_EQ(uT.x, "X:   12.3");
  EXPECT_EQ(uT.y, "Y:   -4.0");
  EXPECT_EQ(uT.z, "Z:   38.9");
  EXPECT_EQ(uT.value, "41.0");
  // The LED text spells the unit "|T", while the CSV lines carry a real µ.
  EXPECT_EQ(uT.unit, "|T");
  const auto mG = TeslameterReading::texts(12.34, -4.0, 38.9, 1);
  EXPECT_EQ(mG.x, "X:   123.4");
  // Scaled before rounding: 41.006 × 10 gives 410.1, where the rounded 41.0 would give 410.0.
  EXPECT_EQ(mG.value, "410.1");
  EXPECT_EQ(mG.unit, "mG");
  EXPECT_EQ(TeslameterReading::texts(0, 0, 0, 7).unit, "mG");  // any unit but 0
}

// The raw value is compared: 199.99 would print as 200.0 yet stays quiet, and NaN never alarms.
TEST(TeslameterReadingTest, TheAlarmStartsAtTheThreshold) {
  struct Case {
    float m, threshold;
    bool enabled, alarms;
  } cases[] = {{200, 200, true, true},     {199.9f, 200, true, false}, {199.99f, 200, true, false},
               {250, 200, false, false},   {30, 30, true, true},       {std::nanf(""), 200, true, false}};
  for (const auto& c : cases) EXPECT_EQ(TeslameterReading::alarms(c.m, c.threshold, c.enabled), c.alarms) << c.m;
}

TEST(TeslameterReadingTest, CsvLinesCarryTheirUnit) {
  // Lines carry local time, so the zone is pinned to keep the expected hour the same on every
  // machine.
  ZoneScope zone("Europe/Berlin");
  const double t = 1797496865.25;  // 17 December 2026, 09:41:05.25 in Berlin
  EXPECT_EQ(TeslameterReading::csvLine(t, 12.34, -4.0, 38.9, 0), "2026:12:17,09:41:5.250,12.3,-4.0,38.9,41.0,\xC2\xB5T\n");
  EXPECT_EQ(TeslameterReading::csvLine(t, 12.34, -4.0, 38.9, 1), "2026:12:17,09:41:5.250,123.4,-40.0,389.0,410.1,mG\n");
  // A zero component is a real reading.
  EXPECT_EQ(TeslameterReading::csvLine(t, 0, 0, 250, 0), "2026:12:17,09:41:5.250,0.0,0.0,250.0,250.0,\xC2\xB5T\n");
}

TEST(TeslameterReadingTest, TheIntervalIsHeldToWhatTheTimerCanUse) {
  struct Case {
    core::Value stored;
    double expected;
  } cases[] = {{core::Value(), 0.2},       {core::Value(0.0), 0.2},   {core::Value(std::nan("")), 0.2},
               {core::Value(-1.0), 0.2},   {core::Value(0.294f), 0.294f}, {core::Value(0.01), 0.1},
               {core::Value(1e30), 0.5},   {core::Value("0.25"), 0.25}};
  // Missing, zero, negative or NaN falls back to 0.2 s; other values are held between 0.1 and 0.5.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(TeslameterReading::interval(c.stored), c.expected);
}

TEST(TeslameterReadingTest, TheThresholdFieldParsesStrictlyAndClamps) {
  struct Case {
    const char* text;
    std::int64_t unit;
    float stored;
    const char* shown;
  } cases[] = {
      {"25", 0, 30, "30"},          {"250", 1, 30, "300"},       {"1234567", 1, 99999.9f, "999999"},
      {"45.6", 0, 45.6f, "46"},     {"abc", 0, 30, "30"},        {"nan", 0, 30, "30"},
      {"inf", 1, 30, "300"},        {"0x1p9", 0, 30, "30"},      {"150000", 0, 99999, "99999"},
      {" 212.5 mG", 1, 30, "300"},  {"4000.7", 1, 400.07f, "4001"}, {"-500", 0, 30, "30"},
      {"1e5", 0, 30, "30"},
  };
  // Text is read in the shown unit but stored in µT: "250" mG is 25, raised to the minimum of 30
  // and shown as "300".
  for (const auto& c : cases) {
    const float t = TeslameterReading::thresholdFromText(c.text, c.unit);
    EXPECT_FLOAT_EQ(t, c.stored) << c.text;
    EXPECT_EQ(TeslameterReading::thresholdText(t, c.unit), c.shown) << c.text;
  }
}
