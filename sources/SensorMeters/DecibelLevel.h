// The level of one microphone buffer: an envelope follower over |s| and its log level in dB.
#pragma once

#include <cstdint>
#include <span>

class DecibelLevel {
 public:
  // Every device reads this much louder than the raw envelope.
  static constexpr double kOffset = 7.0;
  static constexpr double kPeakFloor = -40.0;

  struct Result {
    double current;  // level after the last sample (0 with no samples), before offset
    double peak;     // highest level within the buffer, at least kPeakFloor, before offset
  };

  // Samples are taken as plain integers (not scaled by the 24 fraction bits).
  static Result measure(std::span<const std::int32_t> samples);
};
