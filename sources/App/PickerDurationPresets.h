// The timers' 17 preset durations, from 5 seconds to 24 hours: seconds and labels by index.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class PickerDurationPresets {
 public:
  static constexpr std::int32_t kCount = 17;
  // The preset's seconds; 0 for an index outside 0 to 16.
  static double getIntervalFromIndex(std::int32_t index);
  // The preset's label; none for 17 (the end of the list) and any other index outside 0 to 16.
  static std::optional<std::string> getStringIntervalFromIndex(std::int32_t index);
  static std::int32_t getStringIntervalCount() { return kCount; }
};
