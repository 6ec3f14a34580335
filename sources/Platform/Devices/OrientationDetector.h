// The device orientation a phone reports, worked out from gravity with hysteresis.
#pragma once

#include "Platform/Core/DeviceOrientation.h"
#include "Platform/Devices/Vector3.h"

namespace dev {

using core::DeviceOrientation;

class OrientationDetector {
 public:
  // Face up or down once the screen is within this many degrees of level...
  static constexpr double kFaceEnterDegrees = 25;
  // ...and until it is tilted further than this.
  static constexpr double kFaceLeaveDegrees = 35;
  // An upright orientation holds until gravity is this far past the 45° boundary.
  static constexpr double kSideHysteresisDegrees = 15;
  // Samples whose strength is far from 1 g (a shake, a fall) change nothing.
  static constexpr double kMinG = 0.5;
  static constexpr double kMaxG = 1.5;

  // Feeds one gravity sample in g; returns the orientation now.
  DeviceOrientation update(const Vector3& gravity);
  DeviceOrientation orientation() const { return mOrientation; }
  void reset(DeviceOrientation orientation = DeviceOrientation::Unknown) { mOrientation = orientation; }

 private:
  DeviceOrientation mOrientation = DeviceOrientation::Unknown;
};

}  // namespace dev
