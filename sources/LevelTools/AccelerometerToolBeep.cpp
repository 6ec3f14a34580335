// The proximity beep of the accelerometer tools: how loud and how soon, from how far the bubble is
// from the middle.
#include "LevelTools/AccelerometerToolBeep.h"

#include <algorithm>
#include <cmath>

float AccelerometerToolBeep::ratio(float distance, float radius) {
  if (!(radius > 0)) return 0;
  const float r = std::fabs(distance) / radius;
  return std::isfinite(r) ? r : 0;
}

double AccelerometerToolBeep::volume(float r) { return std::max(0.0, std::min(0.5, 1.0 - static_cast<double>(r))); }

float AccelerometerToolBeep::interval(float r) { return 1.5f * r + 0.5f; }

bool AccelerometerToolBeep::isAudible(int currentTool, bool locked, bool soundEnabled) {
  return currentTool != kSettingsScreenTool && !locked && soundEnabled;
}
