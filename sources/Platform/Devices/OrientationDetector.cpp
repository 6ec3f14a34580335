// Gravity to orientation: the tilt picks face up or down, the in-plane angle one of four sides.
#include "Platform/Devices/OrientationDetector.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace dev {

namespace {

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// Where gravity points in the screen's plane for each upright orientation, in degrees.
double centreOf(int orientation) {
  switch (orientation) {
    case kDeviceOrientationLandscapeLeft:
      return 90;
    case kDeviceOrientationPortraitUpsideDown:
      return 180;
    case kDeviceOrientationLandscapeRight:
      return -90;
    default:
      return 0;
  }
}

bool isUpright(int o) {
  return o >= kDeviceOrientationPortrait && o <= kDeviceOrientationLandscapeRight;
}

double angularDistance(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

}  // namespace

int OrientationDetector::update(const Vector3& g) {
  const double strength = g.length();
  if (!std::isfinite(strength) || strength < kMinG || strength > kMaxG) return mOrientation;

  const double tilt = degrees(std::acos(std::fmin(1.0, std::fabs(g.z) / strength)));
  const bool isFace =
      mOrientation == kDeviceOrientationFaceUp || mOrientation == kDeviceOrientationFaceDown;
  if (tilt < kFaceEnterDegrees || (isFace && tilt < kFaceLeaveDegrees)) {
    mOrientation = g.z < 0 ? kDeviceOrientationFaceUp : kDeviceOrientationFaceDown;
    return mOrientation;
  }

  const double angle = degrees(std::atan2(-g.x, -g.y));
  if (isUpright(mOrientation) &&
      angularDistance(angle, centreOf(mOrientation)) < 45 + kSideHysteresisDegrees) {
    return mOrientation;
  }
  int best = kDeviceOrientationPortrait;
  double bestDistance = 1e9;
  for (int o : {kDeviceOrientationPortrait, kDeviceOrientationLandscapeLeft,
                kDeviceOrientationPortraitUpsideDown, kDeviceOrientationLandscapeRight}) {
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
