// One acceleration sample as the plumb bob and the seismometer keep it.
#pragma once

#include <cstdint>

struct AccelerationRecord {
  double x = 0;  // in g
  double y = 0;
  double z = 0;
  char timestamp[16] = {};  // zero-terminated, at most 15 characters; empty when cleared
  std::int32_t monitor = 0;  // axes shown: x 1, y 2, z 4
};

void clearAccelerationRecord(AccelerationRecord& record);
