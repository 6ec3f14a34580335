// The surface level's settings page: the LED unit, the bubble's sensitivity (which also sets the
// smoothing and keeps the calibrated bubble where it was), a confirmed reset of both sides'
// calibration, and the theme.
#include "LevelTools/SurfaceLevelSettingsView.h"

#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "LevelTools/SurfaceLevelCalibration.h"
#include "Platform/Core/NotificationCenter.h"

SurfaceLevelSettingsView::SurfaceLevelSettingsView()
    : LevelSettingsPage({"Unit display", kSettingSurfaceLevelUnit, kSettingSurfaceLevelSkin,
                         kSettingSurfaceLevelSensitivityFactor, kSettingSurfaceLevelFilteringFactor, kUnitPickerType,
                         kThemePickerType}) {}

void SurfaceLevelSettingsView::sensitivityWillChange(float oldValue, bool oldExists, float newValue) {
  SurfaceLevelCalibration::rescale(oldValue, oldExists, newValue, gGlobalInfo);
}

void SurfaceLevelSettingsView::resetCalibration() {
  SurfaceLevelCalibration::reset(gGlobalInfo);
  core::NotificationCenter::defaultCenter().post(kNotifyUpdateSettingsChanged);
}
