// Value and sign of a trace sample: the axis with the larger magnitude decides the side.
#include "SensorMeters/SeismometerTraceValue.h"

#include <cmath>

namespace {

// Positive when a points the positive way and outweighs b, or b does and outweighs a.
int pairSign(float a, float b) {
  if (a > 0 && a > std::fabs(b)) return 1;
  if (b > 0 && b > std::fabs(a)) return 1;
  return -1;
}

float limit(float v, float max) { return std::fabs(v) > max ? std::copysign(max, v) : v; }

}  // namespace

int SeismometerTraceValue::getSign(const AccelerationRecord& s, std::int32_t monitor) {
  const float x = static_cast<float>(s.x), y = static_cast<float>(s.y), z = static_cast<float>(s.z);
  switch (monitor) {
    case 1: return x < 0 ? -1 : 1;
    case 2: return y < 0 ? -1 : 1;
    case 4: return z < 0 ? -1 : 1;
    case 3: return pairSign(x, y);
    case 5: return pairSign(x, z);
    case 6: return pairSign(y, z);
    case 7: {
      // z is weighed against 1 g, not against the X-Y length.
      if (pairSign(x, y) > 0 && std::fabs(z) < 1) return 1;
      return z > 1 ? 1 : -1;
    }
    default: return 1;
  }
}

float SeismometerTraceValue::logarithmic(float v) {
  // Below 1 point the logarithm is negative and would throw a still phone's residue out to the
  // edges (0.1 to about −8.7, 0.001 to −26); only offsets of a point or more are boosted.
  if (!(std::fabs(v) >= 1)) return v;
  const double boosted = v + std::copysign(1.0, v) * std::log(std::fabs(static_cast<double>(v))) / kLogBase;
  return limit(static_cast<float>(boosted), kMaxOffset);
}

float SeismometerTraceValue::calculate(const AccelerationRecord& s, bool logarithmic) {
  const float x = static_cast<float>(s.x), y = static_cast<float>(s.y), z = static_cast<float>(s.z);
  float v = 0;
  switch (s.monitor) {
    case 1: v = x; break;
    case 2: v = y; break;
    case 4: v = z; break;
    case 3: v = static_cast<float>(getSign(s, 3) * std::sqrt(x * x + y * y)); break;
    case 5: v = static_cast<float>(getSign(s, 5) * std::sqrt(x * x + z * z)); break;
    case 6: v = static_cast<float>(getSign(s, 6) * std::sqrt(y * y + z * z)); break;
    case 7: {
      const float squares = x * x + y * y + z * z;
      v = static_cast<float>(getSign(s, 7) * std::sqrt(static_cast<double>(squares)));
      break;
    }
    default: return 0;
  }
  // A damaged sample draws at the centre rather than anywhere.
  if (std::isnan(v)) return 0;
  v = limit(v, kMaxG);
  if (v != 0) v = static_cast<float>(v * kPointsPerG);
  v = limit(v, kMaxOffset);
  if (logarithmic && v != 0) v = SeismometerTraceValue::logarithmic(v);
  return v;
}
