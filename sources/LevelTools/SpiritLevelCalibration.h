// The spirit level's calibration: one correction per way of holding the device, kept in the
// settings.
#pragma once

#include <array>

#include "Platform/Core/DeviceOrientation.h"
#include "Platform/Core/Value.h"

class SpiritLevelCalibration {
 public:
  static constexpr int kSlotCount = 8;
  static constexpr int kNoSlot = -1;
  // The settings key of each slot.
  static const std::array<const char*, kSlotCount>& keys();

  // Lying means |B| < π/4: the device is near flat and the full bubble shows.
  static bool isLying(float b);
  // Landscape left: slot 4 lying, 2 standing; landscape right: slot 5 lying, 3 standing; no side
  // taken: none.
  static int slotFor(core::DeviceOrientation side, float b);

  // Reads all eight slots from the settings; a missing key reads 0.
  void getCalibrationSettings(const core::Value& settings);
  // The correction for the way the device is held; 0 when no slot applies.
  float getCalibrationWithAngle(core::DeviceOrientation side, float b) const;
  // Stores −displayAngle in the slot for the way the device is held, in the table and under the
  // slot's key; false (nothing stored) when no slot applies.
  bool calibrate(core::DeviceOrientation side, float b, float displayAngle, core::Value& settings);

  float value(int slot) const;

 private:
  std::array<float, kSlotCount> mCalibration{};
};
