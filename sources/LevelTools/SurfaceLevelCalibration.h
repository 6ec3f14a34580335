// The surface level's calibration in the settings: per landscape side two angle offsets and two
// bubble offsets, read at every update, rescaled with the sensitivity and reset together.
#pragma once

#include <array>

#include "LevelTools/SurfaceLevelMeasurement.h"
#include "Platform/Core/DeviceOrientation.h"
#include "Platform/Core/Value.h"

class SurfaceLevelCalibration {
 public:
  // The bubble offsets' keys (points), as stored files name them.
  static constexpr const char* kLeftX = "LeftX";
  static constexpr const char* kLeftY = "LeftY";
  static constexpr const char* kRightX = "RightX";
  static constexpr const char* kRightY = "RightY";

  // Landscape left reads the left keys; landscape right, and a level that has taken no side, the
  // right ones.
  static SurfaceLevelOffsets offsets(core::DeviceOrientation side, const core::Value& settings);
  // Stores what cancels the current reading of a side: the angle offsets from A and B as handed
  // to the update (side 4 shows them negated), the bubble offsets from the offset before they
  // were added. Before a side is taken nothing is stored (false).
  static bool calibrate(core::DeviceOrientation side, float angleX, float angleY, float fx, float fy, core::Value& settings);
  // A bubble offset is Rm·sin α / sin s, so a new sensitivity rescales the four by
  // sin(old) / sin(new); a missing one is written as 0. Without a usable old or new sensitivity
  // they are left alone (false).
  static bool rescale(float oldSensitivity, bool oldExists, float newSensitivity, core::Value& settings);
  // The eight keys a reset zeroes, in the order it writes them.
  static const std::array<const char*, 8>& resetKeys();
  static void reset(core::Value& settings);
};
