// The everyday sound that a level compares with, as the screen's caption names it.
#pragma once

#include <string_view>

class DecibelSoundReference {
 public:
  // Before the first level.
  static constexpr const char* kInitialCaption = "Avg home/office";

  // The first sound whose bound the level is below; "Avg Jet Plane" from 130 dB on.
  static std::string_view caption(double level);
};
