// Storage of the shared sound-level history.
#include "SensorMeters/DecibelGraphHistory.h"

std::array<double, kDecibelGraphCapacity> gDecibelGraphValues{};
std::array<double, kDecibelGraphCapacity> gDecibelGraphX{};
int gDecibelGraphCount = 0;
double gDecibelGraphStep = 0.0;
