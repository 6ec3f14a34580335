// The spirit level's measurement chain: angles for each way of holding the device, the filter,
// the bubble's reach, the LED texts and the calibration slots.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "App/SettingsKeys.h"
#include "LevelTools/AccelerometerToolFilter.h"
#include "LevelTools/SpiritLevelCalibration.h"
#include "LevelTools/SpiritLevelMeasurement.h"

namespace {

constexpr core::DeviceOrientation kLeft = core::DeviceOrientation::LandscapeLeft;   // side 3
constexpr core::DeviceOrientation kRight = core::DeviceOrientation::LandscapeRight;  // side 4
constexpr core::DeviceOrientation kNoSide = core::DeviceOrientation::Unknown;

constexpr double kPi = std::numbers::pi;
double rad(double degrees) { return degrees * kPi / 180.0; }

// With a weight of 1 the filter state is the sample itself, so the angles are those of the sample.
LevelAngles anglesOf(double x, double y, double z) {
  AccelerometerToolFilter f;
  f.setFilteringFactor(1.0f);
  return f.outputAccelerationData(x, y, z);
}

struct HoldCase {
  const char* name;
  double x, y, z;
  int side;
  double a, b, c;        // expected A, B, C
  double display;        // expected display angle
  bool half;
  int slot;
};

// Worked by hand from atan2, validateAngle, to180 and rotateAngle.
const HoldCase kHoldCases[] = {
    // Flat, screen up: every angle 0, the full bubble.
    {"flat side 3", 0, 0, -1, 3, 0, 0, 0, 0, false, 4},
    {"flat side 4", 0, 0, -1, 4, 0, 0, 0, 0, false, 5},
    {"flat no side", 0, 0, -1, 0, 0, 0, 0, 0, false, SpiritLevelCalibration::kNoSlot},
    // Lying, the long axis tilted 10°: Ozy = −80° gives A = 10°; Oxy = 90° gives C = π.
    {"lying tilted side 3", 0, std::sin(rad(10)), -std::cos(rad(10)), 3, rad(10), 0, kPi, rad(10), false, 4},
    {"lying tilted side 4", 0, std::sin(rad(10)), -std::cos(rad(10)), 4, rad(10), 0, kPi, -rad(10), false, 5},
    // Standing on the long edge of side 3: B = π/2, C = π/2, turned for side 3 gives 0.
    {"standing side 3", -1, 0, 0, 3, 0, kPi / 2, kPi / 2, 0, true, 2},
    // Standing on side 3, tilted 5° along the tube: Oxy = 175° gives C = 95°, so 5°.
    {"standing tilted side 3", -std::cos(rad(5)), std::sin(rad(5)), 0, 3, 0, kPi / 2, rad(95), rad(5), true, 2},
    // Standing on side 4, tilted 5° (the screen a hair off the vertical): C = −95°, turned: −5°.
    {"standing tilted side 4", std::cos(rad(5)), std::sin(rad(5)), -0.001, 4, kPi / 2 - std::atan2(0.001, std::sin(rad(5))),
     -kPi / 2 + std::atan2(0.001, std::cos(rad(5))), -rad(95), -rad(5), true, 3},
};

void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class HoldTest : public ::testing::TestWithParam<HoldCase> {};

TEST_P(HoldTest, AnglesDisplayAngleBubbleAndSlot) {
  const HoldCase& c = GetParam();
  const LevelAngles ang = anglesOf(c.x, c.y, c.z);
  EXPECT_NEAR(ang.a, c.a, 1e-5);
  EXPECT_NEAR(ang.b, c.b, 1e-5);
  EXPECT_NEAR(ang.c, c.c, 1e-5);
  const core::DeviceOrientation side = core::deviceOrientationFromNumber(c.side);
  EXPECT_NEAR(SpiritLevelMeasurement::displayAngle(side, ang.a, ang.b, ang.c), c.display, 1e-5);
  EXPECT_EQ(SpiritLevelMeasurement::showsHalfBubble(side, ang.b), c.half);
  EXPECT_EQ(SpiritLevelCalibration::slotFor(side, ang.b), c.slot);
}

INSTANTIATE_TEST_SUITE_P(Holds, HoldTest, ::testing::ValuesIn(kHoldCases),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& ch : n) if (ch == ' ') ch = '_';
                           return n;
                         });

TEST(AccelerometerToolFilter, EachSampleStepsTheFilterThreeTimes) {
  AccelerometerToolFilter f;
  f.setFilteringFactor(1.0f);
  f.outputAccelerationData(0, 0, -1);
  f.setFilteringFactor(0.03f);
  const LevelAngles ang = f.outputAccelerationData(-1, 0, 0);
  // 1 − 0.97³ of the jump, not 3 %.
  EXPECT_NEAR(f.accelerationX(), -0.087327, 1e-6);
  EXPECT_NEAR(f.accelerationZ(), -0.912673, 1e-6);
  // Ozx comes from the third state: B = atan(0.087327 / 0.912673); the first state would give
  // atan(0.03 / 0.97) = 0.0309.
  EXPECT_NEAR(ang.b, 0.095396, 1e-5);
}

TEST(AccelerometerToolFilter, DamagedWeightNeitherDivergesNorSticksAtNaN) {
  struct Case {
    float factor;
    float expected;
  } cases[] = {{NAN, 1.0f}, {-3.0f, 0.0f}, {7.5f, 1.0f}, {0.25f, 0.25f}};
  for (const auto& c : cases) {
    AccelerometerToolFilter f;
    f.setFilteringFactor(c.factor);
    EXPECT_EQ(f.filteringFactor(), c.expected) << c.factor;
    for (int i = 0; i < 200; ++i) f.outputAccelerationData(0.3, -0.4, -0.8);
    EXPECT_TRUE(std::isfinite(f.accelerationX()) && std::isfinite(f.accelerationZ())) << c.factor;
  }
}

struct OffsetCase {
  double shown, sensitivity, radius, expected;
};

TEST(SpiritLevelMeasurement, BubbleOffsetFollowsTheSineAndStopsAtTheEnds) {
  const OffsetCase cases[] = {
      {rad(5), rad(10), 100, 100 * std::sin(rad(5)) / std::sin(rad(10))},
      {-rad(5), rad(10), 100, -100 * std::sin(rad(5)) / std::sin(rad(10))},
      {0.5, rad(10), 100, 100},     // beyond the sensitivity: pinned at +R
      {-0.5, rad(10), 100, -100},   // and at −R
      {rad(90), rad(90), 80, 80},   // the default: a quarter turn reaches the end exactly
      {0.01, 0, 100, 100},          // no sensitivity: any tilt reaches an end
      {-0.01, 0, 100, -100},
      {0, 0, 100, 0},               // ... and level stays in the middle, not NaN
      {0.2, NAN, 100, 0},           // a damaged setting leaves the bubble in the middle
      {NAN, rad(10), 100, 0},       // so does a damaged calibration
      {0.2, rad(10), 0, 0},         // no artwork: no reach
      {0.2, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const float off = SpiritLevelMeasurement::bubbleOffset(static_cast<float>(c.shown), static_cast<float>(c.sensitivity),
                                                           static_cast<float>(c.radius));
    EXPECT_NEAR(off, c.expected, 1e-3) << c.shown << " " << c.sensitivity << " " << c.radius;
  }
}

TEST(SpiritLevelMeasurement, TubeRadiusNeverNegativeOrNaN) {
  EXPECT_EQ(SpiritLevelMeasurement::tubeRadius(200, 40), 90);
  EXPECT_EQ(SpiritLevelMeasurement::tubeRadius(0, 40), 0);  // background missing
  EXPECT_EQ(SpiritLevelMeasurement::tubeRadius(200, 0), 100);
  EXPECT_EQ(SpiritLevelMeasurement::tubeRadius(NAN, 40), 0);
}

TEST(SpiritLevelMeasurement, LedTextsPerUnit) {
  struct Case {
    int unit;
    const char* value;
    const char* unitText;
  } cases[] = {{0, "10.0", "~"}, {1, "0.2", "rad"}, {2, "11.1", "grad"}, {3, "17.6", "%"}, {7, "17.6", "%"}, {-1, "17.6", "%"}};
  for (const auto& c : cases) {
    const SpiritLevelReading r =
        SpiritLevelMeasurement::read(kLeft, static_cast<float>(rad(10)), 0, 0, 0, static_cast<float>(rad(90)), c.unit, 200, 40);
    EXPECT_EQ(r.valueText, c.value) << c.unit;
    EXPECT_EQ(r.unitText, c.unitText) << c.unit;
  }
}

TEST(SpiritLevelMeasurement, ReadingAtRestFlatOnSide3) {
  const LevelAngles ang = anglesOf(0, 0, -1);
  const SpiritLevelReading r = SpiritLevelMeasurement::read(kLeft, ang.a, ang.b, ang.c, 0, static_cast<float>(kPi / 2), 0, 200, 40);
  EXPECT_FALSE(r.halfBubble);
  EXPECT_NEAR(r.offset, 0, 1e-4);
  EXPECT_EQ(r.valueText, "0.0");
  EXPECT_EQ(r.unitText, "~");
}

TEST(SpiritLevelCalibration, EachSlotKeepsItsOwnCorrection) {
  core::Value settings = core::Value::emptyDictionary();
  SpiritLevelCalibration cal;
  cal.getCalibrationSettings(settings);
  const float lying = 0.0f, standing = static_cast<float>(kPi / 2);

  // Calibrating on side 3 while lying changes slot 4 only.
  ASSERT_TRUE(cal.calibrate(kLeft, lying, 0.1f, settings));
  EXPECT_FLOAT_EQ(cal.getCalibrationWithAngle(kLeft, lying), -0.1f);
  EXPECT_EQ(cal.getCalibrationWithAngle(kLeft, standing), 0);
  EXPECT_EQ(cal.getCalibrationWithAngle(kRight, lying), 0);
  EXPECT_EQ(cal.getCalibrationWithAngle(kRight, standing), 0);
  EXPECT_TRUE(settings[kSpiritLevelCalibrationVerticalLeft].is32Bit());
  EXPECT_FLOAT_EQ(settings[kSpiritLevelCalibrationVerticalLeft].floatValue(), -0.1f);
  EXPECT_EQ(settings.count(), 1u);

  // The other three selectable slots, each under its own key.
  ASSERT_TRUE(cal.calibrate(kLeft, standing, 0.2f, settings));
  ASSERT_TRUE(cal.calibrate(kRight, lying, -0.3f, settings));
  ASSERT_TRUE(cal.calibrate(kRight, -standing, 0.4f, settings));
  EXPECT_FLOAT_EQ(settings[kSpiritLevelCalibrationLandscapeLeft].floatValue(), -0.2f);
  EXPECT_FLOAT_EQ(settings[kSpiritLevelCalibrationVerticalRight].floatValue(), 0.3f);
  EXPECT_FLOAT_EQ(settings[kSpiritLevelCalibrationLandscapeRight].floatValue(), -0.4f);
  EXPECT_FLOAT_EQ(cal.getCalibrationWithAngle(kLeft, lying), -0.1f);

  // A calibration cancels the display angle of the same slot.
  const SpiritLevelReading r = SpiritLevelMeasurement::read(kLeft, 0.1f, lying, 0, cal.getCalibrationWithAngle(kLeft, lying),
                                                            static_cast<float>(kPi / 2), 0, 200, 40);
  EXPECT_EQ(r.valueText, "0.0");
  EXPECT_NEAR(r.offset, 0, 1e-4);

  // A new table read from the settings holds the same values.
  SpiritLevelCalibration again;
  again.getCalibrationSettings(settings);
  for (int i = 0; i < SpiritLevelCalibration::kSlotCount; ++i) EXPECT_EQ(again.value(i), cal.value(i)) << i;
}

TEST(SpiritLevelCalibration, NoSideStoresNothing) {
  core::Value settings = core::Value::emptyDictionary();
  SpiritLevelCalibration cal;
  EXPECT_FALSE(cal.calibrate(kNoSide, 0, 0.5f, settings));
  EXPECT_FALSE(cal.calibrate(core::DeviceOrientation::Portrait, 0, 0.5f, settings));
  EXPECT_EQ(settings.count(), 0u);
  EXPECT_EQ(cal.getCalibrationWithAngle(kNoSide, 0), 0);
}

TEST(SpiritLevelCalibration, LoadsEverySlotAndReadsWrongKindsAsZero) {
  core::Value settings = core::Value::emptyDictionary();
  const auto& keys = SpiritLevelCalibration::keys();
  for (int i = 0; i < SpiritLevelCalibration::kSlotCount; ++i) settings.set(keys[i], core::Value(0.01f * (i + 1)));
  settings.set(keys[5], core::Value(core::Array{}));
  SpiritLevelCalibration cal;
  cal.getCalibrationSettings(settings);
  for (int i = 0; i < SpiritLevelCalibration::kSlotCount; ++i) {
    EXPECT_FLOAT_EQ(cal.value(i), i == 5 ? 0.0f : 0.01f * (i + 1)) << i;
  }
  EXPECT_EQ(cal.value(-1), 0);
  EXPECT_EQ(cal.value(8), 0);
}

}  // namespace
