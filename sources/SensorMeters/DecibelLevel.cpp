// The envelope runs in double; since log10 is monotonic the peak is converted once, from the
// envelope's maximum, which gives the same value as testing every sample's level.
#include "SensorMeters/DecibelLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

DecibelLevel::Result DecibelLevel::measure(std::span<const std::int32_t> samples) {
  if (samples.empty()) return {0.0, kPeakFloor};
  double e = 0.0;
  double maxE = 0.0;
  for (const std::int32_t s : samples) {
    e = 0.999 * e + 0.001 * std::fabs(double(s));
    maxE = std::max(maxE, e);
  }
  const double current = 20.0 * std::log10(e) - 40.0;
  const double peak = std::max(kPeakFloor, 20.0 * std::log10(maxE) - 40.0);
  return {current, peak};
}
