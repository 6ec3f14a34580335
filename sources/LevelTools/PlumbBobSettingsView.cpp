// The plumb bob's settings page: the LED unit, the sensitivity, and a confirmed reset of the
// calibration file to the default.
#include "LevelTools/PlumbBobSettingsView.h"

#include "App/EventNames.h"
#include "App/SettingsKeys.h"
#include "LevelTools/PlumbBobCalibrationFile.h"
#include "Platform/Core/NotificationCenter.h"

PlumbBobSettingsView::PlumbBobSettingsView()
    : LevelSettingsPage({.unitHeader = "Unit Display",
                         .unitKey = kSettingPlumbBobUnit,
                         .skinKey = nullptr,
                         .sensitivityKey = kSettingPlumbBobSensitivityFactor,
                         .filteringKey = nullptr,
                         .unitPickerType = kUnitPickerType,
                         .themePickerType = 0,
                         .minimumDegrees = 15,
                         .hasTheme = false,
                         .unitRowClicks = true}) {}

void PlumbBobSettingsView::resetCalibration() {
  if (!PlumbBobCalibrationFile::save(PlumbBobCalibrationFile::path(), PlumbBobCalibration::defaults())) return;
  core::NotificationCenter::defaultCenter().post(kNotifyResetPlumbBobCalibration);
}
