// Paper wrapping; a paper without a pattern (repeat 0) stays at its start.
#include "SensorMeters/SeismometerPaper.h"

#include <cmath>

float SeismometerPaper::advance(float y, float pass, int start, int repeat) {
  if (repeat <= 0 || !std::isfinite(y + pass)) return static_cast<float>(start - repeat);
  y += pass;
  if (y > start) y = y - start + (start - repeat);
  return y;
}

float SeismometerPaper::browse(float y, float offset, int start, int repeat) {
  if (repeat <= 0 || !std::isfinite(y + offset)) return static_cast<float>(start - repeat);
  y += offset;
  // One step each way, as the posted offsets are a screen at most; larger jumps wrap again.
  while (y >= start) y = y - start + (start - repeat);
  while (y < start - repeat) y = y + start - (start - repeat);
  return y;
}
