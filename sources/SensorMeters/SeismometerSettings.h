// The seismometer's settings as its logic reads them, held to what it can use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Core/Value.h"

class SeismometerSettings {
 public:
  static constexpr float kMinFrequency = 20;
  static constexpr float kMaxFrequency = 100;
  static constexpr float kDefaultFrequency = 30;

  // Samples a second: a missing, non-numeric, zero or NaN value reads 30, others are held to 20–100.
  static float frequency(const core::Value& stored);
  // The alarm threshold in trace points for level 0 "High", 1 "Medium", 2 "Low" on the linear (any
  // scale but 1) or logarithmic (1) scale; none for another level.
  static std::optional<float> threshold(std::int64_t level, std::int64_t scaleType);
  // The axis mask of the three axis switches: x 1, y 2, z 4.
  static std::int32_t axisMask(bool x, bool y, bool z) { return (x ? 1 : 0) | (y ? 2 : 0) | (z ? 4 : 0); }

  static constexpr const char* kCsvHeader = "Date,Time,X-Axis,Y-Axis,Z-Axis\n";
  // One CSV line of a raw sample: date and time, then each axis that is on as "%.3f", the others
  // empty.
  static std::string csvLine(double wallTime, double x, double y, double z, std::int32_t monitor);
};
