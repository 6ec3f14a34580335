// The spirit level's settings page: the LED unit, the bubble's sensitivity (which also sets the
// smoothing), a confirmed reset of the eight calibration slots, and the theme.
#pragma once

#include "LevelTools/LevelSettingsPage.h"

class SpiritLevelSettingsView : public LevelSettingsPage {
 public:
  static constexpr std::int32_t kUnitPickerType = 17;
  static constexpr std::int32_t kThemePickerType = 18;

  SpiritLevelSettingsView();
  void resetCalibration() override;
};
