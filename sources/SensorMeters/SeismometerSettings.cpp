// Thresholds, frequency and the CSV line of the seismometer.
#include "SensorMeters/SeismometerSettings.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Format.h"
#include "SensorMeters/MeterRecordingFiles.h"

// Turns stored settings into values the seismometer can use and formats its CSV lines. A frequency
// of 5 becomes 20 and 500 becomes 100, while infinity falls back to the default instead of being
// clamped.
float SeismometerSettings::frequency(const core::Value& stored) {
  if (!stored.isNumber() && !stored.isString()) return kDefaultFrequency;
  const double f = stored.doubleValue();
  if (!std::isfinite(f) || f <= 0) return kDefaultFrequency;
  return static_cast<float>(std::clamp(f, static_cast<double>(kMinFrequency), static_cast<double>(kMaxFrequency)));
}

std::optional<float> SeismometerSettings::threshold(std::int64_t level, std::int64_t scaleType) {
  static constexpr float kLinear[] = {20, 40, 60};
  static constexpr float kLogarithmic[] = {40, 60, 80};
  // Keeps the index inside both three-entry tables below.
  if (level < 0 || level > 2) return std::nullopt;
  return scaleType == 1 ? kLogarithmic[level] : kLinear[level];
}

std::string SeismometerSettings::csvLine(double wallTime, double x, double y, double z, std::int32_t monitor) {
  // An axis that is off still gets its comma, which keeps the columns under kCsvHeader: mask 5
  // writes x, an empty field, then z.
  auto field = [](bool on, double v) { return on ? core::format("%.3f", v) : std::string(); };
  return MeterRecordingFiles::csvDateTime(wallTime) + "," + field(monitor & 1, x) + "," + field(monitor & 2, y) +
         "," + field(monitor & 4, z) + "\n";
}
