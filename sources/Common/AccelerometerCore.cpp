// Range and orientation functions for angles in radians, shared by the level tools and the wheel.
#include "Common/AccelerometerCore.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = kPi / 2.0;
constexpr double kThreeHalfPi = 3.0 * kPi / 2.0;
constexpr double kTwoPi = 2.0 * kPi;
}  // namespace

float AccelerometerCore::validateAngle(float angle) {
  if (angle < 0) {
    float v = static_cast<float>(-kHalfPi - angle);
    return v < 0 ? static_cast<float>(v + kTwoPi) : v;
  }
  if (angle > 0) return static_cast<float>(kThreeHalfPi - angle);
  return angle;
}

float AccelerometerCore::reverseAngle(float angle) { return static_cast<float>(kTwoPi - angle); }

float AccelerometerCore::to180(float angle) {
  // The float nearest π lies a hair above π; it counts as π and stays where it is.
  if (angle > static_cast<float>(kPi)) return static_cast<float>(angle - kTwoPi);
  return angle;
}

float AccelerometerCore::rotateAngle(float angle, core::DeviceOrientation toDirection) {
  const double a = angle;
  switch (toDirection) {
    case core::DeviceOrientation::Portrait:
      return angle;
    case core::DeviceOrientation::PortraitUpsideDown:
      return static_cast<float>(a < 0 ? a + kPi : a - kPi);
    case core::DeviceOrientation::LandscapeLeft:
      return static_cast<float>((a >= -kPi && a <= -kHalfPi) ? a + kThreeHalfPi : a - kHalfPi);
    case core::DeviceOrientation::LandscapeRight:
      return static_cast<float>((a >= kHalfPi && a <= kPi) ? a - kThreeHalfPi : a + kHalfPi);
    default:
      return 0;
  }
}

float AccelerometerCore::rotate360Angle(float angle, float deltaAngle) {
  float v = angle - deltaAngle;
  // A stored angle can be anything; no turn count exists for NaN or infinity.
  if (!std::isfinite(v)) return 0;
  if (v < 0) v = static_cast<float>(v + kTwoPi);
  const double k = std::floor(v / kTwoPi);
  return static_cast<float>(v - 2.0 * k * kPi);
}

float AccelerometerCore::flipAngle(float angle) { return -angle; }
