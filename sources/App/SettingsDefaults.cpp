// What the settings dictionary and each timer's dictionary hold before anything was saved.
#include "App/SettingsDefaults.h"

#include <numbers>

#include "App/SettingsKeys.h"
#include "Platform/Core/Format.h"

using core::Value;

namespace {
// Builds the starting dictionaries, one for the whole program and one for each timer, by setting
// key after key on an empty dictionary. Neither function reads a file or looks at a saved setting,
// so the result depends on nothing but the constants here and, for a timer, its index. The kind of
// each value matters as much as the value: flags are booleans, choices are integers or strings,
// and measured amounts are reals narrowed by Value::real32. A default must keep its kind when its
// value changes.
constexpr double kHalfPi = std::numbers::pi / 2.0;
}

// Reals are kept at 32-bit precision, as every reader of these settings expects.
Value makeDefaultGlobalInfo() {
  Value d = Value::emptyDictionary();
  // Tools count from 0, so 11 is the last of the twelve instrument rows in SettingsView, the one
  // that opens CompassSettingsView.
  d.set(kGeneralLastUsedTool, kDefaultLastTool);
  d.set(kGeneralSoundEnable, true);
  d.set(kGeneralShowHelp, false);
  d.set(kGeneralAutoLockScreenDisable, true);
  d.set(kMenuOrientation, false);
  d.set(kMenuLastOrientation, 1);
  // A right angle in radians; narrowing to 32 bits leaves about 1.5707964.
  d.set(kProtractorLastAngle, Value::real32(kHalfPi));
  d.set(kSettingProtractorShowHandLine, true);
  d.set(kSettingProtractorSnapEnable, false);
  // Snapping starts off, but the unit and the step for each unit still get an index, so these keys
  // hold a value as soon as snapping is switched on.
  d.set(kSettingProtractorUnitToSnap, 0);
  d.set(kSettingProtractorDegreeSnap, 0);
  d.set(kSettingProtractorRadianSnap, 0);
  d.set(kSettingProtractorGradianSnap, 0);
  // The primary and secondary units start on different indices, 0 and 1, so they do not name the
  // same choice. The ruler's pair does likewise.
  d.set(kSettingProtractorPrimaryUnit, 0);
  d.set(kSettingProtractorSecondaryUnit, 1);
  d.set(kRulerCurrentPage, 0);
  d.set(kRulerCurrentX, Value::real32(240.0));
  d.set(kSettingRulerHFlipped, false);
  d.set(kSettingRulerShowHandLine, true);
  d.set(kSettingRulerSnapEnable, false);
  d.set(kSettingRulerUnitToSnap, 0);
  d.set(kSettingRulerCentimeterSnap, 0);
  d.set(kSettingRulerInchSnap, 0);
  d.set(kSettingRulerPicaSnap, 0);
  d.set(kSettingRulerPixelSnap, 0);
  d.set(kSettingRulerPrimaryUnit, 0);
  d.set(kSettingRulerSecondaryUnit, 1);
  d.set(kSettingRulerLock, false);
  d.set(kSettingSurfaceLevelLastOrientation, 3);
  // The surface level and the spirit level start with the same two factors, 0.03 and pi/2, but
  // under separate keys. The plumb bob has its own, 0.1 and 1.0.
  d.set(kSettingSurfaceLevelFilteringFactor, Value::real32(0.03));
  d.set(kSettingSurfaceLevelSensitivityFactor, Value::real32(kHalfPi));
  d.set(kSettingSurfaceLevelUnit, 0);
  d.set(kSurfaceLevelOffsetLeftX, Value::real32(0.0));
  d.set(kSurfaceLevelOffsetLeftY, Value::real32(0.0));
  d.set(kSurfaceLevelOffsetRightX, Value::real32(0.0));
  d.set(kSurfaceLevelOffsetRightY, Value::real32(0.0));
  d.set(kSettingSurfaceLevelSkin, 1);
  d.set(kSettingSpiritLevelLastOrientation, 3);
  d.set(kSettingSpiritLevelFilteringFactor, Value::real32(0.03));
  d.set(kSettingSpiritLevelSensitivityFactor, Value::real32(kHalfPi));
  d.set(kSettingSpiritLevelUnit, 0);
  d.set(kSpiritLevelCalibrationPortrait, Value::real32(0.0));
  d.set(kSpiritLevelCalibrationPortraitDown, Value::real32(0.0));
  d.set(kSpiritLevelCalibrationLandscapeLeft, Value::real32(0.0));
  d.set(kSpiritLevelCalibrationLandscapeRight, Value::real32(0.0));
  d.set(kSpiritLevelCalibrationVerticalLeft, Value::real32(0.0));
  d.set(kSpiritLevelCalibrationVerticalRight, Value::real32(0.0));
  d.set(kSpiritLevelCalibrationHorizontalUp, Value::real32(0.0));
  d.set(kSpiritLevelCalibrationHorizontalDown, Value::real32(0.0));
  d.set(kSettingSpiritLevelSkin, 1);
  d.set(kSettingPlumbBobFilteringFactor, Value::real32(0.1));
  d.set(kSettingPlumbBobSensitivityFactor, Value::real32(1.0));
  d.set(kSettingPlumbBobUnit, 0);
  d.set(kSettingSeismometerFrequency, Value::real32(30.0));
  d.set(kSettingSeismometerScaleType, 0);
  d.set(kSettingSeismometerTimelineEnable, false);
  // The alarm starts off, yet its level and sound are filled in, so switching it on needs no
  // further choice.
  d.set(kSettingSeismometerAlarmEnable, false);
  d.set(kSettingSeismometerAlarmLevel, Value::real32(0.0));
  d.set(kSettingSeismometerAlarmSound, "alarm 3.wav");
  d.set(kSettingSeismometerAxisX, true);
  d.set(kSettingSeismometerAxisY, true);
  d.set(kSettingSeismometerAxisZ, true);
  d.set(kSettingStopWatchRetainEnable, true);
  d.set(kSettingStopWatchSplitMode, true);
  d.set(kSettingTimerRetainEnable, true);
  d.set(kSettingTimerModeCountdown, true);
  // These three are strings of digits while the BPM is an integer; a plain 3 here would store
  // another kind of value.
  d.set(kSettingMetronomeMeter, "3");
  d.set(kSettingMetronomeSubBeat, "4");
  d.set(kSettingMetronomeSubdivision, "1");
  d.set(kSettingMetronomeBPM, 120);
  d.set(kSettingMetronomeVolume, Value::real32(1.0));
  d.set(kSettingMetronomeSoundFirstBeat, "Wood 6.wav");
  d.set(kSettingMetronomeSoundMainBeat, "Wood 5.wav");
  d.set(kSettingMetronomeSoundSubBeat, "Wood 5.wav");
  d.set(kSettingMetronomeFlashEnable, true);
  d.set(kSettingMetronomeFlashType, "First Beat");
  d.set(kSettingMetronomeLastAngleOfWheel, Value::real32(63.0));
  d.set(kSettingTeslameterUnit, 0);
  d.set(kSettingTeslameterSensitivity, Value::real32(0.2));
  d.set(kSettingTeslameterAlertEnable, true);
  d.set(kSettingTeslameterAlertThreshold, Value::real32(200.0));
  d.set(kSettingTeslameterAlertSound, "Sound 4.wav");
  d.set(kSettingDecibelCalibration, Value::real32(0.0));
  d.set(kSettingDecibelSensitivity, Value::real32(0.1));
  d.set(kSettingCompassHeadingType, 0);
  return d;
}

// Index 0 gives "Timer 1" and "Timer alarm 1.wav", index 2 gives "Timer 3" and "Timer alarm
// 3.wav". The index is not range-checked here.
Value makeDefaultTimerCellInfo(std::int32_t index) {
  const std::int32_t number = index + 1;
  Value d = Value::emptyDictionary();
  d.set(kSettingTimerName, core::format("Timer %d", number));
  d.set(kSettingTimerRepeat, false);
  d.set(kSettingTimerAlarmSound, core::format("Timer alarm %d.wav", number));
  d.set(kSettingTimerAlarmSoundRepeat, true);
  d.set(kSettingTimerMessage, "Timer done!");
  // The duration takes the zero-based index, not the number shown in the name: "Timer 1" stores 0.
  d.set(kSettingTimerDefaultDuration, index);
  return d;
}
