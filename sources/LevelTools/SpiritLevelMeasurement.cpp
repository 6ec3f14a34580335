// The spirit level's reading: which angle counts for the way the device is held, where the
// bubble sits in the tube and what the LED screen says.
#include "LevelTools/SpiritLevelMeasurement.h"

#include <cmath>

#include "Common/AccelerometerCore.h"
#include "Common/Converter.h"
#include "LevelTools/SpiritLevelCalibration.h"

// Turns one sample of angles, plus a calibration, into a full reading without keeping any state.
// The raw angle depends on the side and on whether the device is lying; adding the calibration
// gives the shown angle, which drives both the bubble and the text, so the two agree. The lying
// test is the one that picks the calibration slot, so angle and correction change over at the same
// B.
float SpiritLevelMeasurement::displayAngle(core::DeviceOrientation side, float a, float b, float c) {
  const bool lying = SpiritLevelCalibration::isLying(b);
  switch (side) {
    case core::DeviceOrientation::LandscapeLeft:
      return lying ? a : AccelerometerCore::rotateAngle(c, side);
    case core::DeviceOrientation::LandscapeRight:
      return lying ? -a : AccelerometerCore::rotateAngle(c, side);
    default:
      return 0;
  }
}

bool SpiritLevelMeasurement::showsHalfBubble(core::DeviceOrientation side, float b) {
  return core::isLandscape(side) && !SpiritLevelCalibration::isLying(b);
}

float SpiritLevelMeasurement::tubeRadius(float backgroundWidth, float bubbleWidth) {
  // A background 200 wide and a bubble 40 wide give 100 - 10 = 90.
  const float r = backgroundWidth / 2 - bubbleWidth / 4;
  return r > 0 ? r : 0.0f;
}

float SpiritLevelMeasurement::bubbleOffset(float shownAngle, float sensitivity, float radius) {
  // Scaled so that a tilt equal to the sensitivity lands exactly on the radius. With radius 90 and
  // sensitivity 0.5, a tilt of 0.25 gives about 46.
  const float scale = static_cast<float>(static_cast<double>(radius) / std::sin(static_cast<double>(sensitivity)));
  float offset = static_cast<float>(static_cast<double>(scale) * std::sin(static_cast<double>(shownAngle)));
  // Zero sensitivity with zero tilt ends up here as NaN. It must be caught before the clamp, whose
  // comparison is false for NaN and would let it through.
  if (std::isnan(offset)) return 0;
  if (std::fabs(offset) > radius) offset = offset < 0 ? -radius : radius;
  return offset;
}

std::string SpiritLevelMeasurement::valueText(int unit, float angle) {
  switch (unit) {
    case 0:
      return Converter::getDegreeFromRadian(angle);
    case 1:
      return Converter::getRadianFromRadian(angle);
    case 2:
      return Converter::getGradFromRadian(angle);
    default:
      return Converter::getSlopeFromRadian(angle);
  }
}

// The cases must match those of valueText, including the default, or a number appears with the
// wrong unit.
std::string SpiritLevelMeasurement::unitText(int unit) {
  switch (unit) {
    case 0:
      return "~";
    case 1:
      return "rad";
    case 2:
      return "grad";
    default:
      return "%";
  }
}

SpiritLevelReading SpiritLevelMeasurement::read(core::DeviceOrientation side, float a, float b, float c, float calibration,
                                                float sensitivity, int unit, float backgroundWidth,
                                                float bubbleWidth) {
  SpiritLevelReading r;
  r.displayAngle = displayAngle(side, a, b, c);
  r.halfBubble = showsHalfBubble(side, b);
  r.radius = tubeRadius(backgroundWidth, bubbleWidth);
  // The bubble and the text below must use this corrected angle, while displayAngle stays raw.
  r.shownAngle = r.displayAngle + calibration;
  r.offset = bubbleOffset(r.shownAngle, sensitivity, r.radius);
  r.valueText = valueText(unit, r.shownAngle);
  r.unitText = unitText(unit);
  return r;
}
