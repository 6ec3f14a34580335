// Range and orientation functions for angles in radians, shared by the level tools and the wheel.
#pragma once

#include "Platform/Core/DeviceOrientation.h"

class AccelerometerCore {
 public:
  // Turns an arc-tangent result a quarter turn and reverses its direction, into [0, 2π);
  // exactly 0 (and NaN) come back as they are.
  static float validateAngle(float angle);
  // 2π − angle.
  static float reverseAngle(float angle);
  // Brings an angle from (π, 2π] into (−π, 0]; π itself stays.
  static float to180(float angle);
  // Turns an angle for an upright device orientation; face up, face down and unknown give 0.
  static float rotateAngle(float angle, core::DeviceOrientation toDirection);
  // angle − delta brought into [0, 2π).
  static float rotate360Angle(float angle, float deltaAngle);
  // −angle (only the sign changes).
  static float flipAngle(float angle);
};
