// The surface level's settings page: the LED unit, the bubble's sensitivity (which also sets the
// smoothing and keeps the calibrated bubble where it was), a confirmed reset of both sides'
// calibration, and the theme.
#pragma once

#include "LevelTools/LevelSettingsPage.h"

class SurfaceLevelSettingsView : public LevelSettingsPage {
 public:
  static constexpr std::int32_t kUnitPickerType = 15;
  static constexpr std::int32_t kThemePickerType = 16;

  SurfaceLevelSettingsView();
  void resetCalibration() override;

 protected:
  void sensitivityWillChange(float oldValue, bool oldExists, float newValue) override;
};
