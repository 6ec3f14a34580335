// The surface level's calibration in the settings: per landscape side two angle offsets and two
// bubble offsets, read at every update, rescaled with the sensitivity and reset together.
#include "LevelTools/SurfaceLevelCalibration.h"

#include <cmath>

#include "App/SettingsKeys.h"

// Keeps eight numbers in the settings, four per landscape side, that are added to a reading so
// that a chosen position shows as level. calibrate writes one side, offsets fetches a side for
// SurfaceLevelMeasurement, rescale adapts the bubble offsets alone when the sensitivity changes,
// and reset zeroes all eight. The class holds no state of its own, so each call works on the
// settings it is handed.
SurfaceLevelOffsets SurfaceLevelCalibration::offsets(core::DeviceOrientation side, const core::Value& settings) {
  const bool left = side == core::DeviceOrientation::LandscapeLeft;
  SurfaceLevelOffsets o;
  o.angleX = settings[left ? kSurfaceLevelOffsetLeftX : kSurfaceLevelOffsetRightX].floatValue();
  o.angleY = settings[left ? kSurfaceLevelOffsetLeftY : kSurfaceLevelOffsetRightY].floatValue();
  o.bubbleX = settings[left ? kLeftX : kRightX].floatValue();
  o.bubbleY = settings[left ? kLeftY : kRightY].floatValue();
  return o;
}

bool SurfaceLevelCalibration::calibrate(core::DeviceOrientation side, float angleX, float angleY, float fx, float fy,
                                        core::Value& settings) {
  if (side == core::DeviceOrientation::LandscapeLeft) {
    settings.set(kSurfaceLevelOffsetLeftX, core::Value(-angleX));
    settings.set(kSurfaceLevelOffsetLeftY, core::Value(-angleY));
    settings.set(kLeftX, core::Value(-fx));
    settings.set(kLeftY, core::Value(-fy));
    return true;
  }
  if (side == core::DeviceOrientation::LandscapeRight) {
    settings.set(kSurfaceLevelOffsetRightX, core::Value(angleX));
    // The reading on this side uses -b, so b itself cancels it: 0.03 is read as -0.03, and adding
    // 0.03 gives 0.
    settings.set(kSurfaceLevelOffsetRightY, core::Value(angleY));
    settings.set(kRightX, core::Value(-fx));
    settings.set(kRightY, core::Value(-fy));
    return true;
  }
  return false;
}

bool SurfaceLevelCalibration::rescale(float oldSensitivity, bool oldExists, float newSensitivity,
                                      core::Value& settings) {
  const double before = std::sin(static_cast<double>(oldSensitivity));
  const double after = std::sin(static_cast<double>(newSensitivity));
  if (!oldExists || !(oldSensitivity > 0) || !std::isfinite(before) || !(after > 0) || !std::isfinite(after)) {
    return false;
  }
  // From 90° to 30° the sines are 1 and 0.5, so the ratio is 2 and an offset of 5 points becomes
  // 10; the raw offset grows alike, so the two still cancel.
  const float ratio = static_cast<float>(before / after);
  for (const char* key : {kLeftX, kLeftY, kRightX, kRightY}) {
    const float v = settings[key].floatValue();
    settings.set(key, core::Value(std::isfinite(v) ? v * ratio : 0.0f));
  }
  return true;
}

const std::array<const char*, 8>& SurfaceLevelCalibration::resetKeys() {
  static const std::array<const char*, 8> keys = {
      kSurfaceLevelOffsetLeftX, kSurfaceLevelOffsetLeftY, kLeftX, kLeftY,
      kSurfaceLevelOffsetRightX, kSurfaceLevelOffsetRightY, kRightX, kRightY,
  };
  return keys;
}

void SurfaceLevelCalibration::reset(core::Value& settings) {
  for (const char* key : resetKeys()) settings.set(key, core::Value(0.0f));
}
