// The plumb bob's settings page: the LED unit, the sensitivity, and a confirmed reset of the
// calibration file to the default.
#pragma once

#include "LevelTools/LevelSettingsPage.h"

class PlumbBobSettingsView : public LevelSettingsPage {
 public:
  static constexpr std::int32_t kUnitPickerType = 19;

  PlumbBobSettingsView();
  // Writes the default calibration; the plumb bob reloads it only when the file was written.
  void resetCalibration() override;
};
