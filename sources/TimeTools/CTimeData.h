// Hours, minutes and seconds as one duration.
#pragma once

#include <cstdint>

class CTimeData {
 public:
  // h × 3600 + m × 60 + s in 32-bit integers (wrapping as they do), then as a double.
  static double getTimeIntervalWithHours(std::int32_t hours, std::int32_t minutes, std::int32_t seconds);
};
