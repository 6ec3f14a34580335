// How the simulated device is held, and what gravity and the earth's field look like to it.
#pragma once

#include "Platform/Core/DeviceOrientation.h"
#include "Platform/Devices/Vector3.h"

namespace dev {

struct DeviceAttitude {
  // Flat on its back is (0, 0, 0). Pitch lifts the top edge (90: upright portrait), roll turns
  // the device towards landscape (90: standing on its right edge, landscape left), yaw turns the
  // top towards east (the compass heading).
  double pitch = 0;
  double roll = 0;
  double yaw = 0;

  // Gravity in g in the device's axes: flat screen up (0, 0, -1), upright portrait (0, -1, 0).
  Vector3 gravity() const;
  // A vector of the world (x east, y north, z up) in the device's axes.
  Vector3 worldToDevice(const Vector3& world) const;

  // The attitude that holds the device in a device orientation, keeping the yaw; unknown gives
  // flat (face up).
  static DeviceAttitude forOrientation(core::DeviceOrientation orientation, double yaw = 0);
};

}  // namespace dev
