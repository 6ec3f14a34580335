// The spirit level's reading: which angle counts for the way the device is held, where the
// bubble sits in the tube and what the LED screen says.
#pragma once

#include "Platform/Core/DeviceOrientation.h"

#include <string>

struct SpiritLevelReading {
  float displayAngle = 0;  // before calibration
  float shownAngle = 0;    // after calibration: what the bubble and the text show
  bool halfBubble = false;
  float radius = 0;  // how far the bubble's centre may move from the middle (R)
  float offset = 0;  // the bubble's centre from the middle of the tube, within ±R
  std::string valueText;
  std::string unitText;
};

class SpiritLevelMeasurement {
 public:
  // Side 3 or 4 (or 0: none taken yet) and the angles A, B, C of one sample.
  static float displayAngle(core::DeviceOrientation side, float a, float b, float c);
  // Standing on a long edge of a side taken shows the half bubble.
  static bool showsHalfBubble(core::DeviceOrientation side, float b);
  // Half the tube background's width less a quarter of the bubble's; never below 0, so missing
  // artwork leaves the bubble in the middle.
  static float tubeRadius(float backgroundWidth, float bubbleWidth);
  // The sensitivity is the tilt that moves the bubble to the end of the tube. Beyond it the bubble
  // is held at ±R; a sensitivity of 0 puts any tilt at an end, and no tilt (or no number) in the
  // middle.
  static float bubbleOffset(float shownAngle, float sensitivity, float radius);
  // The LED texts: units 0 degrees, 1 radians, 2 gradians, 3 (and any other) slope in percent.
  static std::string valueText(int unit, float angle);
  static std::string unitText(int unit);

  static SpiritLevelReading read(core::DeviceOrientation side, float a, float b, float c, float calibration, float sensitivity,
                                 int unit, float backgroundWidth, float bubbleWidth);
};
