// The spirit level's calibration: one correction per way of holding the device, kept in the
// settings.
#include "LevelTools/SpiritLevelCalibration.h"

#include <cmath>

#include "App/SettingsKeys.h"

namespace {
// Picks one of eight slots from the landscape side and the tilt B, and keeps each slot's
// correction in a table and in the caller's settings. Reading and storing both go through slotFor,
// so a correction stored in one pose is found again in that pose. Until getCalibrationSettings has
// filled the table, a slot reads 0 unless calibrate has set it.
constexpr double kQuarterPi = 0.7853981633974483;
}

const std::array<const char*, SpiritLevelCalibration::kSlotCount>& SpiritLevelCalibration::keys() {
  // The order here is the slot number, so slotFor's 2 to 5 must stay in step with it.
  static const std::array<const char*, kSlotCount> k = {
      kSpiritLevelCalibrationPortrait,      kSpiritLevelCalibrationPortraitDown,
      kSpiritLevelCalibrationLandscapeLeft, kSpiritLevelCalibrationLandscapeRight,
      kSpiritLevelCalibrationVerticalLeft,  kSpiritLevelCalibrationVerticalRight,
      kSpiritLevelCalibrationHorizontalUp,  kSpiritLevelCalibrationHorizontalDown,
  };
  return k;
}

bool SpiritLevelCalibration::isLying(float b) { return std::fabs(static_cast<double>(b)) < kQuarterPi; }

int SpiritLevelCalibration::slotFor(core::DeviceOrientation side, float b) {
  const bool lying = isLying(b);
  switch (side) {
    case core::DeviceOrientation::LandscapeLeft:
      return lying ? 4 : 2;
    case core::DeviceOrientation::LandscapeRight:
      return lying ? 5 : 3;
    default:
      return kNoSlot;
  }
}

void SpiritLevelCalibration::getCalibrationSettings(const core::Value& settings) {
  for (int i = 0; i < kSlotCount; ++i) mCalibration[i] = settings[keys()[i]].floatValue();
}

float SpiritLevelCalibration::getCalibrationWithAngle(core::DeviceOrientation side, float b) const { return value(slotFor(side, b)); }

bool SpiritLevelCalibration::calibrate(core::DeviceOrientation side, float b, float displayAngle, core::Value& settings) {
  const int slot = slotFor(side, b);
  if (slot == kNoSlot) return false;
  // Negated because the reading adds it: a raw 0.05 stores -0.05 and then shows 0. Pass the
  // uncorrected angle, or the earlier correction is lost.
  mCalibration[slot] = -displayAngle;
  settings.set(keys()[slot], core::Value(mCalibration[slot]));
  return true;
}

float SpiritLevelCalibration::value(int slot) const {
  // The range check also turns kNoSlot into 0.
  return slot >= 0 && slot < kSlotCount ? mCalibration[slot] : 0.0f;
}
