// The plumb bob's calibration: the attitude the phone had when the user calibrated it, as the
// matrix Q that takes a sample to its departure from that attitude, with the readout angles and
// the device orientation of that moment.
#pragma once

#include <cstdint>
#include <optional>

#include "LevelTools/Matrix.h"

struct PlumbBobCalibration {
  Matrix q;  // 4 × 4
  float angleOxy = 0;
  float angleOzy = 0;
  float angleOzx = 0;
  std::int32_t orientation = 1;

  // Q the identity, the angles 0, portrait.
  static PlumbBobCalibration defaults();

  // Q for a sample a (in g): a rotation taking the sample's direction to (0, −1, 0), by
  // Rodrigues' formula with the unnormalised axis g × (0, −1, 0), its rows as the new axes and
  // −(e · a) in the last row, so that (a, 1)·Q = (0, 0, 0, 1). None for a zero or unusable
  // sample (before the first one arrives).
  static std::optional<Matrix> matrixFor(double ax, double ay, double az);
  // A calibration from the latest sample and its angles, or none when the sample is unusable.
  static std::optional<PlumbBobCalibration> take(double ax, double ay, double az, float angleOxy, float angleOzy,
                                                 float angleOzx, std::int32_t orientation);

  bool operator==(const PlumbBobCalibration&) const = default;
};
