// The seismometer trace's sideways offset of one sample, in points from the centre line.
#pragma once

#include <cstdint>

#include "Common/AccelerationRecord.h"

class SeismometerTraceValue {
 public:
  // g to points: 1 g moves the trace this far (so about 0.857 g reaches the edge).
  static constexpr double kPointsPerG = 165.6666717529297;
  static constexpr float kMaxOffset = 142;
  static constexpr float kMaxG = 1.5f;
  // ln 1.3: the logarithmic scale's base.
  static constexpr double kLogBase = 0.26236426446749106;

  // The value of a single axis, or the signed length of several; 0 without axes. Within ±142.
  static float calculate(const AccelerationRecord& sample, bool logarithmic);
  // +1 or −1: the sign a sample of this mask is drawn with.
  static int getSign(const AccelerationRecord& sample, std::int32_t monitor);
  // The logarithmic scale's boost of a linear offset.
  static float logarithmic(float v);
};
