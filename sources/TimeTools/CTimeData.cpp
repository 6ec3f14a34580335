// Hours, minutes and seconds as one duration.
#include "TimeTools/CTimeData.h"

double CTimeData::getTimeIntervalWithHours(std::int32_t hours, std::int32_t minutes, std::int32_t seconds) {
  // Unsigned arithmetic wraps where signed overflow would be undefined.
  const auto u = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
  const std::uint32_t total = u(hours) * 3600u + u(minutes) * 60u + u(seconds);
  return static_cast<double>(static_cast<std::int32_t>(total));
}
