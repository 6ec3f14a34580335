// How the simulated device is held, and what gravity and the earth's field look like to it.
#pragma once

#include "Platform/Core/DeviceOrientation.h"
#include "Platform/Devices/Vector3.h"

namespace dev {

// The simulated phone's attitude: a held orientation (portrait, upside down, landscape left or
// right, face up or down) turned by three offsets about the device's own
// axes, and a heading. The offsets are set, never accumulated, so a key or a script step always
// means the same attitude. Offsets stay within [-180, 180] degrees, the heading within [0, 360);
// values that are not finite change nothing.
struct DeviceAttitude {
  core::DeviceOrientation held = core::DeviceOrientation::FaceUp;
  // Pitch lifts the top edge (from flat, 90 stands the device upright in portrait); roll turns it
  // about its long axis (from flat, 90 stands it on its left edge, landscape left); in-plane turns
  // it within the screen's plane, clockwise as the user looks at the screen.
  double pitch = 0;
  double roll = 0;
  double inPlane = 0;
  // The compass heading of the top edge, clockwise from north.
  double yaw = 0;

  // The `tilt` step: the three offsets at once.
  void setOffsets(double pitchDegrees, double rollDegrees, double inPlaneDegrees);
  // The keys: the offsets moved by a step.
  void nudge(double pitchDegrees, double rollDegrees, double inPlaneDegrees);
  // The `0` key: no offsets, same held orientation.
  void clearOffsets() { pitch = roll = inPlane = 0; }
  // The `1`...`6` keys and the `orientation` step: another held orientation, no offsets; unknown
  // holds the device flat.
  void hold(core::DeviceOrientation orientation);
  void setHeading(double degrees);

  // Gravity in g in the device's axes: flat screen up (0, 0, -1), upright portrait (0, -1, 0).
  Vector3 gravity() const;
  // A vector of the world (x east, y north, z up) in the device's axes.
  Vector3 worldToDevice(const Vector3& world) const;

  // Held in an orientation without offsets, at a heading.
  static DeviceAttitude forOrientation(core::DeviceOrientation orientation, double yaw = 0);
};

}  // namespace dev
