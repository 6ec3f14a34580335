// Storage of the shared sound-level history.
#include "SensorMeters/DecibelGraphHistory.h"

#include <algorithm>

// Keeps the recent levels and their x positions in two parallel fixed arrays, where index 0 is the
// newest and entries from gDecibelGraphCount on carry no meaning.
std::array<double, kDecibelGraphCapacity> gDecibelGraphValues{};
std::array<double, kDecibelGraphCapacity> gDecibelGraphX{};
int gDecibelGraphCount = 0;
double gDecibelGraphStep = 0.0;

void pushDecibelGraphValue(double level, double x0) {
  gDecibelGraphCount = std::clamp(gDecibelGraphCount, 0, kDecibelGraphCapacity);
  if (gDecibelGraphCount < kDecibelGraphCapacity) ++gDecibelGraphCount;
  gDecibelGraphX[0] = x0;
  // Runs from the old end towards the new one, so each entry is copied before it is overwritten.
  // X[0] already holds x0, which puts the previous level at x0 minus one step.
  for (int i = gDecibelGraphCount - 1; i >= 1; --i) {
    const auto k = static_cast<std::size_t>(i);
    gDecibelGraphValues[k] = gDecibelGraphValues[k - 1];
    gDecibelGraphX[k] = gDecibelGraphX[k - 1] - gDecibelGraphStep;
  }
  gDecibelGraphValues[0] = level;
}
