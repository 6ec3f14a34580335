// Sample conversions into the microphone's 8.24 fixed point.
#include "Platform/Devices/Microphone.h"

#include "Platform/Devices/SignalMicrophone.h"

#include <algorithm>
#include <cmath>

namespace dev {

namespace {
Microphone::Factory& factory() {
  static Microphone::Factory f;
  return f;
}
}  // namespace

void Microphone::setFactory(Factory f) { factory() = std::move(f); }

std::unique_ptr<Microphone> Microphone::make() {
  if (auto& f = factory()) {
    if (auto mic = f()) return mic;
  }
  return std::make_unique<SignalMicrophone>();
}

std::int32_t sampleFrom16(std::int16_t v) { return std::int32_t(v) * 512; }

std::int32_t sampleFromFloat(float v) {
  if (std::isnan(v)) return 0;
  // Full scale 1.0 is 2^24, as full-scale 16-bit is, so a file reads the same whatever its
  // sample format. 8.24 holds [-128, 128); anything louder is held at the ends.
  constexpr double kScale = 16777216.0;  // 2^24
  const double scaled = std::clamp(double(v) * kScale, -2147483648.0, 2147483647.0);
  return std::int32_t(scaled);
}

}  // namespace dev
