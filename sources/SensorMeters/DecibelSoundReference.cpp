// The caption table, quietest first.
#include "SensorMeters/DecibelSoundReference.h"

#include <cmath>

namespace {

// Walks a table of exclusive upper bounds from the lowest up and returns the first caption that
// fits, so the rows must stay in ascending order.
struct Row {
  double below;
  const char* caption;
};

constexpr Row kRows[] = {
    {20, "Avg Threshold of Hearing"},
    {30, "Avg Rustling Leaves"},
    {40, "Avg Quiet Whisper"},
    {50, "Avg Quiet Home"},
    {60, "Avg Quiet Street"},
    {70, "Avg Normal Conversation"},
    {75, "Avg Inside Car"},
    {80, "Avg Loud Singing"},
    {88, "Avg Automobile"},
    {90, "Avg Motorcycle"},
    {94, "Avg Foodblender"},
    {100, "Avg Subway"},
    {107, "Avg Diesel Truck"},
    {115, "Avg Power Mower"},
    {117, "Avg Pneumatic Riveter"},
    {120, "Avg Chainsaw"},
    {130, "Avg Amplified Rock and Roll"},
};

}  // namespace

// A level of exactly 75 is not below 75 and reads "Avg Loud Singing"; NaN is below nothing and
// falls through to the last caption.
std::string_view DecibelSoundReference::caption(double level) {
  for (const Row& r : kRows)
    if (level < r.below) return r.caption;
  return "Avg Jet Plane";
}
