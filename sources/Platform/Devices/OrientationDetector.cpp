// Gravity to orientation: the tilt picks face up or down, the in-plane angle one of four sides.
#include "Platform/Devices/OrientationDetector.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace dev {

namespace {

// Turns gravity samples into a device orientation, each answer depending on the one before.
// update() ignores samples of implausible strength, tests for face up or down, and only then
// compares the in-plane angle with the four upright centres. The stored orientation decides how
// far gravity must move before the answer changes.
double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// Where gravity points in the screen's plane for each upright orientation, in degrees.
double centreOf(DeviceOrientation orientation) {
  switch (orientation) {
    case DeviceOrientation::LandscapeLeft:
      return 90;
    case DeviceOrientation::PortraitUpsideDown:
      return 180;
    case DeviceOrientation::LandscapeRight:
      return -90;
    default:
      return 0;
  }
}

// The shorter way round the circle: 170 and -170 differ by 340, which becomes 20.
double angularDistance(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

}  // namespace

DeviceOrientation OrientationDetector::update(const Vector3& g) {
  const double strength = g.length();
  if (!std::isfinite(strength) || strength < kMinG || strength > kMaxG) return mOrientation;

  // 0 is a level screen, 90 an upright one. fmin keeps a ratio rounded above 1 from making acos
  // return NaN.
  const double tilt = degrees(std::acos(std::fmin(1.0, std::fabs(g.z) / strength)));
  const bool isFace =
      mOrientation == DeviceOrientation::FaceUp || mOrientation == DeviceOrientation::FaceDown;
  if (tilt < kFaceEnterDegrees || (isFace && tilt < kFaceLeaveDegrees)) {
    mOrientation = g.z < 0 ? DeviceOrientation::FaceUp : DeviceOrientation::FaceDown;
    return mOrientation;
  }

  const double angle = degrees(std::atan2(-g.x, -g.y));
  // Holds up to 60° from the centre: in Portrait an angle of 50 changes nothing although
  // LandscapeLeft is nearer, while 70 switches.
  if (core::isUpright(mOrientation) &&
      angularDistance(angle, centreOf(mOrientation)) < 45 + kSideHysteresisDegrees) {
    return mOrientation;
  }
  DeviceOrientation best = DeviceOrientation::Portrait;
  double bestDistance = 1e9;
  for (DeviceOrientation o : {DeviceOrientation::Portrait, DeviceOrientation::LandscapeLeft,
                DeviceOrientation::PortraitUpsideDown, DeviceOrientation::LandscapeRight}) {
    double d = angularDistance(angle, centreOf(o));
    if (d < bestDistance) {
      bestDistance = d;
      best = o;
    }
  }
  mOrientation = best;
  return mOrientation;
}

}  // namespace dev
