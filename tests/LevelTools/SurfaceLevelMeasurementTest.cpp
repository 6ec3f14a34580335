// The surface level's reading and calibration without a screen: where the round bubble goes for
// the ways the device can be held, the steep branches and their signs, what a calibration stores
// per side, how the sensitivity rescales it, and damaged inputs that must stay finite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "App/SettingsKeys.h"
#include "Platform/Core/DeviceOrientation.h"
#include "LevelTools/SurfaceLevelCalibration.h"
#include "LevelTools/SurfaceLevelMeasurement.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2;
constexpr float kRad = kPi / 180;
// The bundle's vial: a 152-point background and a 40-point bubble, so Rm = 56.
constexpr float kBackground = 152;
constexpr float kBubble = 40;
constexpr float kRm = 56;
constexpr core::DeviceOrientation kNone = core::DeviceOrientation::Unknown;
constexpr core::DeviceOrientation kLeft = core::DeviceOrientation::LandscapeLeft;    // side 3
constexpr core::DeviceOrientation kRight = core::DeviceOrientation::LandscapeRight;  // side 4

SurfaceLevelReading readOn(core::DeviceOrientation side, float a, float b, float c, const SurfaceLevelOffsets& o = {},
                           float sensitivity = kHalfPi, int unit = 0) {
  return SurfaceLevelMeasurement::read(side, a, b, c, o, sensitivity, unit, kBackground, kBubble);
}

TEST(SurfaceLevelMeasurementTest, BubbleUpdates) {
  struct Case {
    const char* what;
    core::DeviceOrientation side;
    float a, b, c;
    SurfaceLevelOffsets offsets;
    float sensitivity;
    float x, y;      // readings
    float fx, fy;    // shown bubble offset
    float length;    // before the circle
    float alpha;
  };
  const float beyond = 56 / std::sin(0.2f);  // the scale at a sensitivity of 0.2 rad
  const float diagonal = kRm / std::sqrt(2.0f);
  const Case cases[] = {
      {"flat on side 3", kLeft, 0, 0, 0, {}, kHalfPi, 0, 0, 0, 0, 0, 1},
      // Lying: fx = Rm·sin A, fy = Rm·sin B at a sensitivity of 90°; a positive B is up.
      {"tilted lying on side 3", kLeft, -10 * kRad, 5 * kRad, 0, {}, kHalfPi, -10 * kRad, 5 * kRad,
       kRm * std::sin(-10 * kRad), kRm * std::sin(5 * kRad), kRm * std::hypot(std::sin(10 * kRad), std::sin(5 * kRad)),
       1 - std::hypot(std::sin(10 * kRad), std::sin(5 * kRad))},
      // Side 4 shows A and B negated.
      {"tilted lying on side 4", kRight, -10 * kRad, 5 * kRad, 0, {}, kHalfPi, 10 * kRad, -5 * kRad,
       kRm * std::sin(10 * kRad), kRm * std::sin(-5 * kRad), kRm * std::hypot(std::sin(10 * kRad), std::sin(5 * kRad)),
       1 - std::hypot(std::sin(10 * kRad), std::sin(5 * kRad))},
      // Beyond a sensitivity of 0.2 rad on both axes: held on the rim along the diagonal.
      {"beyond the sensitivity", kLeft, 0.5f, 0.5f, 0, {}, 0.2f, 0.5f, 0.5f, diagonal, diagonal,
       beyond * std::sin(0.5f) * std::sqrt(2.0f), 0},
      {"beyond, the other way", kLeft, -0.5f, -0.5f, 0, {}, 0.2f, -0.5f, -0.5f, -diagonal, -diagonal,
       beyond * std::sin(0.5f) * std::sqrt(2.0f), 0},
      // The offsets of the side are added: angle offsets to the readings, bubble offsets to the bubble.
      {"offsets added", kLeft, 0, 0, 0, {0.1f, -0.2f, 3, -4}, kHalfPi, 0.1f, -0.2f, 3, -4, 5, 1 - 5 / kRm},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SurfaceLevelReading r = readOn(c.side, c.a, c.b, c.c, c.offsets, c.sensitivity);
    EXPECT_NEAR(r.x, c.x, 1e-5);
    EXPECT_NEAR(r.y, c.y, 1e-5);
    EXPECT_NEAR(r.fx, c.fx, 1e-3);
    EXPECT_NEAR(r.fy, c.fy, 1e-3);
    EXPECT_NEAR(r.length, c.length, 1e-2);
    EXPECT_NEAR(r.indicatorAlpha, c.alpha, 1e-5);
    EXPECT_FLOAT_EQ(r.radius, kRm);
  }
}

TEST(SurfaceLevelMeasurementTest, FlatOnSide3ReadsZeroInDegrees) {
  const SurfaceLevelReading r = readOn(kLeft, 0, 0, 0);
  EXPECT_EQ(r.xText, "0.0");
  EXPECT_EQ(r.yText, "0.0");
  EXPECT_EQ(r.unitText, "~");
}

TEST(SurfaceLevelMeasurementTest, SteepAxesReadTheThirdAngle) {
  // Worked by hand, no side taken (C′ = C), A = 1.0 (past 45°), B = 0.1, C = 1.8708:
  //   t = rotateAngle(C′, 3) = 1.8708 − π/2 = 0.3; fy = −Rm·sin 0.3 = −16.549; Y = −t = −0.3,
  //   and the angle offset oY = 0.25 does not apply.
  //   X is lying: fx = Rm·sin 1.0 = 47.122, X = 1.0 + oX = 1.05.
  //   The bubble offset still applies: fy = −16.549 + 5 = −11.549.
  const SurfaceLevelOffsets o{0.05f, 0.25f, 0, 5};
  const SurfaceLevelReading r = readOn(kNone, 1.0f, 0.1f, 0.3f + kHalfPi, o);
  EXPECT_NEAR(r.y, -0.3f, 1e-5);
  EXPECT_NEAR(r.rawFy, -16.549f, 1e-3);
  EXPECT_NEAR(r.fy, -11.549f, 1e-3);
  EXPECT_NEAR(r.x, 1.05f, 1e-5);
  EXPECT_NEAR(r.fx, 47.122f, 1e-3);

  // Past 90° the reading folds back: π − |t|, Y against t's sign, X with it.
  struct Case {
    float a, b, c;
    float x, y;
  };
  const float fold = kPi - 2;  // for |t| = 2
  const Case cases[] = {
      // Y steep: t = rotateAngle(C, 3); X lies and reads A.
      {1.0f, 0.1f, 2.0f - 1.5f * kPi, 1.0f, -fold},  // t = 2 → Y = −(π − 2)
      {1.0f, 0.1f, -2.0f + kHalfPi, 1.0f, fold},     // t = −2 → Y = π − 2
      // X steep: t = C; Y lies and reads B.
      {0.1f, 1.0f, 2.0f, fold, 1.0f},    // t = 2 → X = π − 2
      {0.1f, 1.0f, -2.0f, -fold, 1.0f},  // t = −2 → X = −(π − 2)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    const SurfaceLevelReading r = readOn(kNone, c.a, c.b, c.c);
    EXPECT_NEAR(r.x, c.x, 1e-5);
    EXPECT_NEAR(r.y, c.y, 1e-5);
  }
}

TEST(SurfaceLevelMeasurementTest, TheSteepBranchesFollowTheSide) {
  // On side 3 C′ = rotateAngle(C, 3); on side 4 A′ = −A, so a steep A on side 4 still reads C.
  // Standing on its bottom edge on side 3 (A = −90°, C = 0 → C′ = −π/2 → t = −π/2 + 3π/2 = π):
  // Y folds to −(π − π) = 0.
  const SurfaceLevelReading standing = readOn(kLeft, -kHalfPi, 0, 0);
  EXPECT_NEAR(standing.y, 0, 1e-5);
  const SurfaceLevelReading side4 = readOn(kRight, kHalfPi, 0.1f, 0);
  EXPECT_NEAR(side4.y, 0, 1e-5);
  EXPECT_NEAR(side4.x, -kHalfPi, 1e-5);
}

TEST(SurfaceLevelMeasurementTest, QuarterPiAsAFloatStillLies) {
  // Equal to π/4 as a float (a hair above π/4) is not past it: the lying branch, with its offset.
  const SurfaceLevelOffsets o{0.01f, 0.02f, 0, 0};
  const SurfaceLevelReading r = readOn(kLeft, SurfaceLevelMeasurement::kQuarterPi, SurfaceLevelMeasurement::kQuarterPi, 0, o);
  EXPECT_FLOAT_EQ(r.x, SurfaceLevelMeasurement::kQuarterPi + 0.01f);
  EXPECT_FLOAT_EQ(r.y, SurfaceLevelMeasurement::kQuarterPi + 0.02f);
  const float past = std::nextafter(SurfaceLevelMeasurement::kQuarterPi, 1.0f);
  EXPECT_NE(readOn(kLeft, past, 0, 0).y, 0.0f + 0.02f);
}

TEST(SurfaceLevelMeasurementTest, DamagedInputsStayFinite) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    float sensitivity;
    float background, bubble;
    SurfaceLevelOffsets offsets;
  };
  const Case cases[] = {
      {"zero sensitivity", 0, kBackground, kBubble, {}},
      {"negative sensitivity", -1, kBackground, kBubble, {}},
      {"no-number sensitivity", nan, kBackground, kBubble, {}},
      {"no pictures", kHalfPi, 0, 0, {}},
      {"bubble wider than the vial", kHalfPi, 40, 152, {}},
      {"no-number offsets", kHalfPi, kBackground, kBubble, {nan, nan, nan, nan}},
      {"endless offsets", kHalfPi, kBackground, kBubble, {inf, -inf, inf, -inf}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SurfaceLevelReading r = SurfaceLevelMeasurement::read(kLeft, 0.3f, -0.2f, 0, c.offsets, c.sensitivity, 0,
                                                                c.background, c.bubble);
    for (float v : {r.x, r.y, r.fx, r.fy, r.rawFx, r.rawFy, r.indicatorAlpha, r.radius}) EXPECT_TRUE(std::isfinite(v));
    EXPECT_FALSE(std::isnan(r.length));
    EXPECT_GE(r.indicatorAlpha, 0);
    EXPECT_LE(r.indicatorAlpha, 1);
    EXPECT_LE(std::hypot(r.fx, r.fy), r.radius + 1e-3);
  }
  // A damaged sensitivity reads as the default 90°.
  const SurfaceLevelReading fallback = SurfaceLevelMeasurement::read(kLeft, 0.3f, 0, 0, {}, nan, 0, kBackground, kBubble);
  EXPECT_NEAR(fallback.fx, kRm * std::sin(0.3f), 1e-3);
}

// ---- calibration ----

core::Value settingsWithSide3Calibration() {
  core::Value s = core::Value::emptyDictionary();
  s.set(kSurfaceLevelOffsetLeftX, core::Value(0.1f));
  s.set(kSurfaceLevelOffsetLeftY, core::Value(0.2f));
  s.set(SurfaceLevelCalibration::kLeftX, core::Value(3.0f));
  s.set(SurfaceLevelCalibration::kLeftY, core::Value(4.0f));
  return s;
}

TEST(SurfaceLevelCalibrationTest, CalibratingASideCancelsItsReadingOnly) {
  for (core::DeviceOrientation side : {kLeft, kRight}) {
    SCOPED_TRACE(core::toNumber(side));
    core::Value s = side == kRight ? settingsWithSide3Calibration() : core::Value::emptyDictionary();
    const core::Value before = s;
    const float a = -7 * kRad, b = 4 * kRad;
    const SurfaceLevelReading tilted = readOn(side, a, b, 0, SurfaceLevelCalibration::offsets(side, s));
    ASSERT_TRUE(SurfaceLevelCalibration::calibrate(side, a, b, tilted.rawFx, tilted.rawFy, s));
    const SurfaceLevelReading r = readOn(side, a, b, 0, SurfaceLevelCalibration::offsets(side, s));
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 0, 1e-6);
    EXPECT_NEAR(r.fx, 0, 1e-4);
    EXPECT_NEAR(r.fy, 0, 1e-4);
    EXPECT_FLOAT_EQ(r.indicatorAlpha, 1);
    EXPECT_EQ(r.xText, "0.0");
    EXPECT_EQ(r.yText, "0.0");
    if (side == kRight) {
      // Side 3's calibration is untouched.
      for (const char* key : {kSurfaceLevelOffsetLeftX, kSurfaceLevelOffsetLeftY, SurfaceLevelCalibration::kLeftX,
                              SurfaceLevelCalibration::kLeftY}) {
        EXPECT_EQ(s[key].floatValue(), before[key].floatValue()) << key;
      }
      EXPECT_FLOAT_EQ(s[kSurfaceLevelOffsetRightX].floatValue(), a);
    }
  }
}

TEST(SurfaceLevelCalibrationTest, WithoutASideNothingIsStored) {
  core::Value s = settingsWithSide3Calibration();
  s.set(kSurfaceLevelOffsetRightX, core::Value(0.3f));
  const core::Value before = s;
  EXPECT_FALSE(SurfaceLevelCalibration::calibrate(kNone, 0.2f, 0.1f, 5, 6, s));
  EXPECT_EQ(s, before);
  // Without a side the right side's offsets apply.
  EXPECT_FLOAT_EQ(SurfaceLevelCalibration::offsets(kNone, s).angleX, 0.3f);
}

TEST(SurfaceLevelCalibrationTest, SensitivityRescalesTheBubbleOffsets) {
  core::Value s = settingsWithSide3Calibration();
  s.set(SurfaceLevelCalibration::kRightX, core::Value(-2.0f));
  // An offset is Rm·sin α / sin s: from 90° to 45° it grows by sin 90° / sin 45° = √2.
  ASSERT_TRUE(SurfaceLevelCalibration::rescale(kHalfPi, true, kPi / 4, s));
  EXPECT_NEAR(s[SurfaceLevelCalibration::kLeftX].floatValue(), 3 * std::sqrt(2.0f), 1e-5);
  EXPECT_NEAR(s[SurfaceLevelCalibration::kRightX].floatValue(), -2 * std::sqrt(2.0f), 1e-5);
  // Missing ones are written as 0.
  EXPECT_TRUE(s.contains(SurfaceLevelCalibration::kRightY));
  EXPECT_EQ(s[SurfaceLevelCalibration::kRightY].floatValue(), 0);
  ASSERT_TRUE(SurfaceLevelCalibration::rescale(kPi / 4, true, kHalfPi, s));
  EXPECT_NEAR(s[SurfaceLevelCalibration::kLeftX].floatValue(), 3, 1e-5);
  EXPECT_NEAR(s[SurfaceLevelCalibration::kLeftY].floatValue(), 4, 1e-5);
  EXPECT_NEAR(s[SurfaceLevelCalibration::kRightX].floatValue(), -2, 1e-5);

  // A calibrated bubble stays in the middle at the new sensitivity.
  core::Value c = core::Value::emptyDictionary();
  const float a = 12 * kRad, b = -6 * kRad;
  const SurfaceLevelReading tilted = readOn(kLeft, a, b, 0, {}, kHalfPi);
  SurfaceLevelCalibration::calibrate(kLeft, a, b, tilted.rawFx, tilted.rawFy, c);
  SurfaceLevelCalibration::rescale(kHalfPi, true, 20 * kRad, c);
  const SurfaceLevelReading after = readOn(kLeft, a, b, 0, SurfaceLevelCalibration::offsets(kLeft, c), 20 * kRad);
  EXPECT_NEAR(after.fx, 0, 1e-3);
  EXPECT_NEAR(after.fy, 0, 1e-3);
}

TEST(SurfaceLevelCalibrationTest, AnUnusableOldSensitivityLeavesTheOffsetsAlone) {
  struct Case {
    const char* what;
    float old;
    bool exists;
  };
  const Case cases[] = {{"missing", kHalfPi, false},
                        {"zero", 0, true},
                        {"no number", std::numeric_limits<float>::quiet_NaN(), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core::Value s = settingsWithSide3Calibration();
    const core::Value before = s;
    EXPECT_FALSE(SurfaceLevelCalibration::rescale(c.old, c.exists, kPi / 4, s));
    EXPECT_EQ(s, before);
  }
}

TEST(SurfaceLevelCalibrationTest, ResetZeroesBothSides) {
  core::Value s = settingsWithSide3Calibration();
  for (const char* key : {kSurfaceLevelOffsetRightX, kSurfaceLevelOffsetRightY, SurfaceLevelCalibration::kRightX,
                          SurfaceLevelCalibration::kRightY}) {
    s.set(key, core::Value(1.5f));
  }
  s.set(kSettingSurfaceLevelUnit, core::Value(2));
  SurfaceLevelCalibration::reset(s);
  for (const char* key : SurfaceLevelCalibration::resetKeys()) {
    EXPECT_TRUE(s.contains(key)) << key;
    EXPECT_EQ(s[key].floatValue(), 0) << key;
  }
  EXPECT_EQ(s[kSettingSurfaceLevelUnit].intValue(), 2);
}

}  // namespace
