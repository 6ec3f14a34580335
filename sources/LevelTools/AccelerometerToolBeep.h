// The proximity beep of the accelerometer tools: how loud and how soon, from how far the bubble is
// from the middle.
#pragma once

class AccelerometerToolBeep {
 public:
  // The first beep after a start.
  static constexpr float kFirstDelay = 0.01f;
  // The tool index while the settings screen is up.
  static constexpr int kSettingsScreenTool = 12;

  // r = distance / radius. Without a radius (artwork missing) or without a number, r is 0, so the
  // chain keeps a finite interval.
  static float ratio(float distance, float radius);
  // 1 − r, at most 0.5 and not below 0.
  static double volume(float r);
  // 1.5·r + 0.5 seconds.
  static float interval(float r);
  // A beep plays only over the tool itself, while unlocked, with sound on.
  static bool isAudible(int currentTool, bool locked, bool soundEnabled);
};
