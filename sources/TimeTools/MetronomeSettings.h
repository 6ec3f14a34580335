// The metronome's settings as every part of it reads them: integer values of strings or numbers,
// clamped to what the beat engine and the popups can show. Reading never writes back: a
// hand-edited value stays in the file until the user changes it.
#pragma once

#include <cstdint>

namespace core {
class Value;
}

class MetronomeSettings {
 public:
  static constexpr int kMinBPM = 40;
  static constexpr int kMaxBPM = 208;
  static constexpr int kMaxMeter = 13;
  static constexpr int kMaxSubdivision = 4;

  // From the global settings dictionary.
  static int bpm();
  static int meter();
  static int noteValue();
  static int subdivision();
  static float volume();

  // The same rules over any stored value.
  static int bpmFrom(const core::Value& v);
  static int meterFrom(const core::Value& v);
  // 4 or 8 as stored, anything else a half note.
  static int noteValueFrom(const core::Value& v);
  static int subdivisionFrom(const core::Value& v);
  // 0 to 1; a value that is not a finite number plays at full volume.
  static float volumeFrom(const core::Value& v);

  // The integer value of a string ("120", " 96abc") or a number (truncated), clamped to [lo, hi].
  static int clampedInteger(const core::Value& v, int lo, int hi);
};
