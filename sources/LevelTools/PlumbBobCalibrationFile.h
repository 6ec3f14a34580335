// The plumb bob's calibration file, "calib_4.0.1b11.inf" in the documents folder: 152 bytes,
// little-endian, field by field: u32 rows, u32 columns, 16 doubles row-major, three floats and an
// i32 orientation. Only a whole, finite 4 × 4 affine matrix is taken; anything else gives the
// default calibration.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "LevelTools/PlumbBobCalibration.h"

class PlumbBobCalibrationFile {
 public:
  static constexpr const char* kFileName = "calib_4.0.1b11.inf";
  static constexpr std::size_t kSize = 152;

  // The file in the documents folder.
  static std::string path();

  static std::string encode(const PlumbBobCalibration& calibration);
  // None unless the counts are 4 and 4, all 152 bytes are there, every value is finite and the
  // last column is (0, 0, 0, 1): with that, every projection divides by 1.
  static std::optional<PlumbBobCalibration> decode(std::string_view bytes);

  // The file's calibration, or the default (which is not written) when there is none to take.
  static PlumbBobCalibration load(const std::string& path);
  // Replaces the file at once, so a crash mid-write leaves the old one; false when it cannot.
  static bool save(const std::string& path, const PlumbBobCalibration& calibration);
};
