// The preset table.
#include "App/PickerDurationPresets.h"

namespace {

// Looks presets up by index in a fixed table pairing seconds with a label; the range is checked
// first, so index 5 gives 60 and "1 minute", while 17 gives 0 and no label.
struct Preset {
  double seconds;
  const char* label;
};

// The position is the index that callers use, so moving a row changes what an index kept elsewhere
// means.
constexpr Preset kPresets[PickerDurationPresets::kCount] = {
    {5, "5 seconds"},     {10, "10 seconds"},   {15, "15 seconds"},    {30, "30 seconds"},
    {45, "45 seconds"},   {60, "1 minute"},     {300, "5 minutes"},    {600, "10 minutes"},
    {900, "15 minutes"},  {1800, "30 minutes"}, {2700, "45 minutes"},  {3600, "1 hour"},
    {7200, "2 hours"},    {10800, "3 hours"},   {21600, "6 hours"},    {43200, "12 hours"},
    {86400, "24 hours"},
};

bool inRange(std::int32_t i) { return i >= 0 && i < PickerDurationPresets::kCount; }

}  // namespace

double PickerDurationPresets::getIntervalFromIndex(std::int32_t index) {
  return inRange(index) ? kPresets[index].seconds : 0;
}

std::optional<std::string> PickerDurationPresets::getStringIntervalFromIndex(std::int32_t index) {
  if (!inRange(index)) return std::nullopt;
  return std::string(kPresets[index].label);
}
