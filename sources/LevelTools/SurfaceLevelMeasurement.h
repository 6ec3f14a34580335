// The surface level's reading: two tilts from the three angles of a sample, where the round
// bubble sits inside its circle, how clear the centre marks are, and what the two LED rows say.
#pragma once

#include <string>

#include "Platform/Core/DeviceOrientation.h"

// The calibration of one side: angle offsets added to the readings, bubble offsets added to the
// bubble's position.
struct SurfaceLevelOffsets {
  float angleX = 0;
  float angleY = 0;
  float bubbleX = 0;
  float bubbleY = 0;
};

struct SurfaceLevelReading {
  float x = 0;  // the readings, radians
  float y = 0;
  float rawFx = 0;  // the bubble offset before the side's bubble offsets are added (points)
  float rawFy = 0;
  float fx = 0;  // the bubble offset as shown, within the circle; positive fy is up
  float fy = 0;
  float length = 0;  // the offset's length before it is held inside the circle
  float radius = 0;  // how far the bubble's centre may move from the middle (Rm)
  float indicatorAlpha = 1;
  std::string xText;
  std::string yText;
  std::string unitText;
};

class SurfaceLevelMeasurement {
 public:
  // π/4 as a float, a hair above the true value: an angle that equals it still counts as lying.
  static constexpr float kQuarterPi = 0.785398185f;
  static constexpr float kDefaultSensitivity = 1.57079632679f;

  // Half of what the background is wider than the bubble; never below 0, so missing artwork
  // leaves the bubble in the middle.
  static float radius(float backgroundWidth, float bubbleWidth);
  // A damaged sensitivity (not above 0, or no number) is taken as the default tilt of 90°.
  static float usableSensitivity(float sensitivity);

  // The side taken (landscape left or right, or unknown before one is taken), the angles A, B, C of a sample and the side's offsets.
  static SurfaceLevelReading read(core::DeviceOrientation side, float a, float b, float c, const SurfaceLevelOffsets& offsets,
                                  float sensitivity, int unit, float backgroundWidth, float bubbleWidth);
};
