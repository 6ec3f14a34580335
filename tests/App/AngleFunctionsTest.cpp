// Angle range, orientation and readout functions against worked values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "Common/AccelerometerCore.h"
#include "Common/AngleConversion.h"
#include "Common/Converter.h"

namespace {

// Expected values are worked out in double and rounded to float once, so they carry little error
// of their own into the comparisons.
constexpr double kPi = std::numbers::pi;
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
// Floats between 4 and 8 lie about 4.8e-7 apart, so this allows roughly four steps near the top of
// a turn.
constexpr float kTolerance = 2e-6f;

struct AngleCase {
  const char* what;
  float angle;
  float expected;
};

// The nonzero rows follow 3pi/2 minus the angle, brought into one turn: -3pi/4 gives 9pi/4, which
// becomes pi/4. Both pi and -pi therefore end at pi/2. Zero is the exception and must pass through
// unturned.
TEST(AccelerometerCore, ValidateAngleTurnsAQuarterAndReverses) {
  const AngleCase cases[] = {
      {"-pi/4", float(-kPi / 4), float(7 * kPi / 4)},
      {"pi/4", float(kPi / 4), float(5 * kPi / 4)},
      {"-3pi/4", float(-3 * kPi / 4), float(kPi / 4)},
      {"pi", float(kPi), float(kPi / 2)},
      {"-pi", float(-kPi), float(kPi / 2)},
      {"zero stays zero, not 3pi/2", 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(AccelerometerCore::validateAngle(c.angle), c.expected, kTolerance) << c.what;
  }
  EXPECT_NEAR(AccelerometerCore::validateAngle(float(-kPi / 4)), 5.4978f, 1e-4f);
  // NaN equals nothing, itself included, so the result is tested with isnan instead of being
  // compared.
  EXPECT_TRUE(std::isnan(AccelerometerCore::validateAngle(kNaN)));
}

// Exactly half a turn must stay positive. Above it a full turn comes off, so 3pi/2 becomes -pi/2.
TEST(AccelerometerCore, To180FoldsOnlyAboveHalfTurn) {
  EXPECT_EQ(AccelerometerCore::to180(float(kPi)), float(kPi));
  EXPECT_NEAR(AccelerometerCore::to180(float(3 * kPi / 2)), float(-kPi / 2), kTolerance);
  EXPECT_NEAR(AccelerometerCore::to180(float(2 * kPi)), 0.0f, kTolerance);
  EXPECT_EQ(AccelerometerCore::to180(-1.0f), -1.0f);
}

// Direction 2 shifts by half a turn, 3 takes a quarter off and 4 adds one, with the result kept
// within half a turn of zero. For 3, -3pi/4 becomes -5pi/4 and, a turn later, 3pi/4. Landing on
// -pi that way is expected as +pi, while 0 under direction 2 gives -pi. Numbers outside 1 to 4
// give 0.
TEST(AccelerometerCore, RotateAngleByOrientation) {
  struct Case {
    float angle;
    int direction;
    float expected;
  };
  const Case cases[] = {
      {0.7f, 1, 0.7f},
      {0.0f, 2, float(-kPi)},
      {-0.5f, 2, float(-0.5 + kPi)},
      {0.5f, 2, float(0.5 - kPi)},
      {float(-3 * kPi / 4), 3, float(3 * kPi / 4)},
      {float(-kPi / 2), 3, float(kPi)},
      {0.5f, 3, float(0.5 - kPi / 2)},
      {float(3 * kPi / 4), 4, float(-3 * kPi / 4)},
      {0.5f, 4, float(0.5 + kPi / 2)},
      {1.0f, 0, 0.0f},
      {1.0f, 5, 0.0f},
      {1.0f, -1, 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(AccelerometerCore::rotateAngle(c.angle, core::deviceOrientationFromNumber(c.direction)), c.expected, kTolerance)
        << c.angle << " turned for " << c.direction;
  }
}

// The second angle is subtracted before wrapping: 0.5 - 1 + 2pi is 5.7832. For -10 a single added
// turn would leave -3.72, so the wrap has to cope with more than one.
TEST(AccelerometerCore, Rotate360AngleLandsInOneTurn) {
  EXPECT_NEAR(AccelerometerCore::rotate360Angle(0.5f, 1.0f), 5.7832f, 1e-4f);
  EXPECT_NEAR(AccelerometerCore::rotate360Angle(7.0f, 0.0f), 0.7168f, 1e-4f);
  EXPECT_NEAR(AccelerometerCore::rotate360Angle(1.0f, 0.5f), 0.5f, kTolerance);
  EXPECT_NEAR(AccelerometerCore::rotate360Angle(-10.0f, 0.0f), float(-10 + 4 * kPi), 1e-5f);
}

TEST(AccelerometerCore, Rotate360AngleOfDamagedAngleIsZero) {
  // A stored angle read back as NaN or infinity must not poison the wheel or the plumb bob.
  EXPECT_EQ(AccelerometerCore::rotate360Angle(kNaN, 0.0f), 0.0f);
  EXPECT_EQ(AccelerometerCore::rotate360Angle(kInf, 1.0f), 0.0f);
  EXPECT_EQ(AccelerometerCore::rotate360Angle(1.0f, -kInf), 0.0f);
  // Near 3e38 neighbouring floats are far more than a turn apart, so taking 2pi off changes
  // nothing and a plain subtracting loop would not end. The remainder has no useful value, hence
  // only finiteness is asked for.
  const float huge = AccelerometerCore::rotate360Angle(3e38f, 0.0f);
  EXPECT_TRUE(std::isfinite(huge));
}

TEST(AccelerometerCore, ReverseAndFlip) {
  EXPECT_NEAR(AccelerometerCore::reverseAngle(0.5f), float(2 * kPi - 0.5), kTolerance);
  EXPECT_EQ(AccelerometerCore::flipAngle(0.25f), -0.25f);
  // Negating 0.0 gives -0.0, which compares equal to 0.0, so only the sign bit shows the
  // difference.
  EXPECT_TRUE(std::signbit(AccelerometerCore::flipAngle(0.0f)));
}

TEST(AngleConversion, UnitsRoundTrip) {
  EXPECT_FLOAT_EQ(radianToDegree(float(kPi / 2)), 90.0f);
  EXPECT_FLOAT_EQ(degreeToRadian(180.0f), float(kPi));
  EXPECT_FLOAT_EQ(radianToGrad(float(kPi)), 200.0f);
  EXPECT_FLOAT_EQ(gradToRadian(100.0f), float(kPi / 2));
  EXPECT_FLOAT_EQ(radianToRevolution(float(kPi)), 0.5f);
  EXPECT_FLOAT_EQ(revolutionToRadian(1.0f), float(2 * kPi));
}

struct TextCase {
  const char* what;
  std::string (*function)(float);
  float angle;
  const char* expected;
};

// The sign is dropped only where the rounded text would be a zero: -0.0001 rad is -0.006 degrees
// and reads 0.0, but -0.0009 is -0.05 and reads -0.1. Revolutions keep the sign even then. 1.25 is
// an exact tie in binary and goes to the even digit, 1.2. Slope is the tangent in percent, and 3pi
// stays 1.50 revolutions without wrapping.
TEST(Converter, ReadoutTexts) {
  const TextCase cases[] = {
      {"tiny negative degree is zero", Converter::getDegreeFromRadian, -0.0001f, "0.0"},
      {"negative tenth stays", Converter::getDegreeFromRadian, -0.0009f, "-0.1"},
      {"right angle", Converter::getDegreeFromRadian, float(kPi / 2), "90.0"},
      {"negative zero", Converter::getDegreeFromRadian, -0.0f, "0.0"},
      {"radian one decimal", Converter::getRadianFromRadian, 1.25f, "1.2"},
      {"radian negative zero", Converter::getRadianFromRadian, -0.01f, "0.0"},
      {"grad right angle", Converter::getGradFromRadian, float(kPi / 2), "100.0"},
      {"slope 45 degrees", Converter::getSlopeFromRadian, float(kPi / 4), "100.0"},
      {"slope tiny negative", Converter::getSlopeFromRadian, -0.0002f, "0.0"},
      {"slope 10 degrees", Converter::getSlopeFromRadian, float(kPi / 18), "17.6"},
      {"revolution keeps -0.00", Converter::getRevolutionFromRadian, -0.001f, "-0.00"},
      {"revolution half turn", Converter::getRevolutionFromRadian, float(kPi), "0.50"},
      {"revolution two decimals", Converter::getRevolutionFromRadian, float(3 * kPi), "1.50"},
      {"degree of NaN", Converter::getDegreeFromRadian, kNaN, "0.0"},
      {"grad of infinity", Converter::getGradFromRadian, kInf, "0.0"},
      {"revolution of NaN", Converter::getRevolutionFromRadian, kNaN, "0.00"},
      {"revolution of infinity", Converter::getRevolutionFromRadian, -kInf, "0.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.function(c.angle), c.expected) << c.what;
}

}  // namespace
