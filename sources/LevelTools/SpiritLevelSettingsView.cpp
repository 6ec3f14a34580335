// The spirit level's settings page: the LED unit, the bubble's sensitivity (which also sets the
// smoothing), a confirmed reset of the eight calibration slots, and the theme.
#include "LevelTools/SpiritLevelSettingsView.h"

#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "LevelTools/SpiritLevelCalibration.h"
#include "Platform/Core/NotificationCenter.h"

SpiritLevelSettingsView::SpiritLevelSettingsView()
    : LevelSettingsPage({"Unit Display", kSettingSpiritLevelUnit, kSettingSpiritLevelSkin,
                         kSettingSpiritLevelSensitivityFactor, kSettingSpiritLevelFilteringFactor, kUnitPickerType,
                         kThemePickerType}) {}

void SpiritLevelSettingsView::resetCalibration() {
  for (const char* key : SpiritLevelCalibration::keys()) gGlobalInfo.set(key, core::Value(0.0f));
  core::NotificationCenter::defaultCenter().post(kNotifyUpdateSettingsChanged);
}
