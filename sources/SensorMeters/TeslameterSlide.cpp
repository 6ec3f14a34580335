// The sliding scale's strip positions.
#include "SensorMeters/TeslameterSlide.h"

#include <algorithm>
#include <cmath>

std::optional<TeslameterSlide::Plan> TeslameterSlide::plan(const Band& band, double c, double p, float pointer) {
  if (std::isnan(c)) return std::nullopt;
  c = std::clamp(c, -kLargestValue, kLargestValue);
  p = std::isnan(p) ? c : std::clamp(p, -kLargestValue, kLargestValue);
  const double o = pointer;
  // The front strip's position for value v: its middle is minLevel + 80, so v lies at the pointer.
  const auto frontFor = [&](double v) { return o + 10.0 * (band.minLevel - 20 - v); };
  Plan r;
  r.band = band;
  if (c >= band.minLevel && c <= band.maxLevel) {
    r.frontX = static_cast<float>(frontFor(c));
    return r;
  }
  const auto m = static_cast<std::int32_t>(c / 10);
  const std::int32_t middle = 10 * m;
  r.middle = m;
  r.frontX = kParkedX;
  r.backStartX = static_cast<float>(frontFor(p) + (c > band.maxLevel ? kStripWidth : -kStripWidth));
  r.backX = static_cast<float>(o + 10.0 * (middle - 100 - c));
  r.band = {middle - kHalfBand, middle + kHalfBand};
  return r;
}
