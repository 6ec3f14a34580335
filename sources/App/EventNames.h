// Names of the events that travel between the parts of the program through the notification centre.
#pragma once

// Object: dictionary "class", "title", "indexPath" (and "noAnimation" for the landing page).
inline constexpr const char* kNotifyOpenSettings = "kNotifyOpenSettings";
// Object: dictionary "pickerType" (integer 0 to 31), "title".
inline constexpr const char* kNotifyOpenUnitPicker = "kNotifyOpenUnitPicker";
// Object: the timer's index from 0 as a bare integer. The spelling is the established one.
inline constexpr const char* kNotifyOpenUnitPifscker = "kNotifyOpenUnitPifscker";
inline constexpr const char* kNotifyCloseUnitPicker = "kNotifyCloseUnitPicker";
inline constexpr const char* kNotifyUpdateSettingsChanged = "kNotifyUpdateSettingsChanged";
// A sound, a timer's default duration or a timer's name was chosen.
inline constexpr const char* kUpdateAxisSetting = "kUpdateAxisSetting";
inline constexpr const char* kNotifyShowHelp = "kNotifyShowHelp";
inline constexpr const char* kNotifyHideHelp = "kNotifyHideHelp";
// The plumb bob's calibration file was reset to the default (object nil).
inline constexpr const char* kNotifyResetPlumbBobCalibration = "kNotifyResetPlumbBobCalibration";
// Object: dictionary "angle" (float, radians), "currentItem" (integer 0 to 11).
inline constexpr const char* kNotifyRotateSubMenuWheel = "kNotifyRotateSubMenuWheel";
inline constexpr const char* kNotifyUpdateCompassHeadingType = "kNotifyUpdateCompassHeadingType";
// The metronome: the tap tempo or the number pad set a tempo (object nil); the wheel turns to it.
inline constexpr const char* kNotifyTapFinished = "Tap finished";
// The tempo wheel stored a tempo (object nil).
inline constexpr const char* kNotifyUpdateWhenFinishRotateWheel = "Update when finish rotate Wheel";
// The metronome's flash switch changed on its settings page (object nil).
inline constexpr const char* kNotifyUpdateFlashState = "kNotifyUpdateFlashState";
// A meter's graph was tapped: the meter opens its action panel. No object.
inline constexpr const char* kNotifyOpenActionView = "kNotifyOpenActionView";
// The seismometer's trace is browsed. Object: the paper offset in points (float).
inline constexpr const char* kNotifyMoveGraph = "kNotifyMoveGraph";
// The ruler's units were swapped: every page redraws its scales.
inline constexpr const char* kNotifyRefreshRuler = "kNotifyRefreshRuler";
// The sound-level meter's update frequency was changed on its page. No object.
inline constexpr const char* kNotifyDecibelSensitivityChanged = "kNotifyDecibelSensitivityChanged";
// The sound-level meter's calibration was changed on its page. No object.
inline constexpr const char* kNotifyDecibelCalibrationChanged = "kNotifyDecibelCalibrationChanged";
// The teslameter's update frequency changed on its settings page (the graph's step follows).
inline constexpr const char* kNotifyTeslameterSensitivityChanged = "kNotifyTeslameterSensitivityChanged";
// The camera mode: its back button closes it; its side panel's "Reset Decibel" resets the meter.
inline constexpr const char* kNotifyCloseSonoframe = "kNotifyCloseSonoframe";
inline constexpr const char* kNotifyResetDecibel = "kNotifyResetDecibel";
