// The metronome's clamped settings reader.
#include "TimeTools/MetronomeSettings.h"

#include <algorithm>
#include <cmath>

#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "Platform/Core/Value.h"

// Turns whatever the global dictionary holds into numbers in a usable range. The argument-free
// readers fetch a key and hand it to their From partner, which decides the range. Reals are
// compared with the bounds while still doubles, because casting a double too large for 64 bits is
// undefined: as a tempo, 1e30 gives 208, 119.9 gives 119 and 12 gives 40.
int MetronomeSettings::clampedInteger(const core::Value& v, int lo, int hi) {
  std::int64_t n = 0;
  if (v.isReal()) {
    const double d = v.doubleValue();
    // A NaN reads as the lowest value; infinities saturate like any large number.
    if (std::isnan(d)) return lo;
    if (d <= lo) return lo;
    if (d >= hi) return hi;
    n = static_cast<std::int64_t>(d);
  } else {
    n = v.integerValue();
  }
  return static_cast<int>(std::clamp<std::int64_t>(n, lo, hi));
}

int MetronomeSettings::bpmFrom(const core::Value& v) { return clampedInteger(v, kMinBPM, kMaxBPM); }

int MetronomeSettings::meterFrom(const core::Value& v) { return clampedInteger(v, 1, kMaxMeter); }

int MetronomeSettings::noteValueFrom(const core::Value& v) {
  // The bounds only need to keep 4 and 8 reachable without clamping onto them, so 16 stays 16 and
  // then falls to 2.
  const int n = clampedInteger(v, 0, 1000);
  return n == 4 || n == 8 ? n : 2;
}

int MetronomeSettings::subdivisionFrom(const core::Value& v) { return clampedInteger(v, 1, kMaxSubdivision); }

float MetronomeSettings::volumeFrom(const core::Value& v) {
  // Other kinds of value, a missing setting's included if it is neither number nor string, must
  // not be read as 0 and mute the metronome.
  if (!v.isNumber() && !v.isString()) return 1.0f;
  const double d = v.doubleValue();
  if (!std::isfinite(d)) return 1.0f;
  return static_cast<float>(std::clamp(d, 0.0, 1.0));
}

int MetronomeSettings::bpm() { return bpmFrom(gGlobalInfo[kSettingMetronomeBPM]); }
int MetronomeSettings::meter() { return meterFrom(gGlobalInfo[kSettingMetronomeMeter]); }
int MetronomeSettings::noteValue() { return noteValueFrom(gGlobalInfo[kSettingMetronomeSubBeat]); }
int MetronomeSettings::subdivision() { return subdivisionFrom(gGlobalInfo[kSettingMetronomeSubdivision]); }
float MetronomeSettings::volume() { return volumeFrom(gGlobalInfo[kSettingMetronomeVolume]); }
