// The beat pattern's counting rules.
#include "TimeTools/BeatPlan.h"

#include <algorithm>

#include "TimeTools/MetronomeSettings.h"

namespace {

int clampSub(int s) { return std::clamp(s, 1, MetronomeSettings::kMaxSubdivision); }
int clampMeter(int m) { return std::clamp(m, 1, MetronomeSettings::kMaxMeter); }
int clampBPM(int b) { return std::clamp(b, MetronomeSettings::kMinBPM, MetronomeSettings::kMaxBPM); }

}  // namespace

// At 120 BPM with 2 subdivisions this is 60 / 240 = 0.25 s.
float BeatPlan::subDuration(int bpm, int subdivision) {
  return 60.0f / static_cast<float>(clampSub(subdivision) * clampBPM(bpm));
}

// Each tick is computed from k rather than by adding a rounded step. At 48000 Hz, 130 BPM and 3
// subdivisions, tick 1 falls at f0 + 7385 and tick 2 at f0 + 14769, where adding the step twice
// would give 14770.
std::int64_t BeatPlan::tickFrame(std::int64_t f0, std::int64_t k, int sampleRate, int bpm, int subdivision) {
  const std::int64_t den = static_cast<std::int64_t>(clampSub(subdivision)) * clampBPM(bpm);
  const std::int64_t num = k * 60 * std::max(sampleRate, 1);
  // Rounded half away from zero, in integers.
  const std::int64_t q = num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den));
  return f0 + q;
}

BeatPlan::Tick BeatPlan::tickAt(int s, int b, const Pattern& pattern, float d) {
  const int sub = clampSub(pattern.subdivision);
  const int meter = clampMeter(pattern.meter);
  Tick t;
  t.subdivisionIndex = s;
  t.beatIndex = b;
  t.kind = s != 0 ? Kind::Sub : (b == 0 ? Kind::First : Kind::Main);
  t.playsSound = !pattern.silent[static_cast<std::size_t>(t.kind)];
  t.litSubdivisionNode = sub != 1 ? s : -1;
  t.blinkSubdivisionNode = sub == 1;
  t.litBeatNode = meter != 1 ? b : -1;
  t.blinkBeatNode = meter == 1 && s == 0;
  t.blinkSeconds = 0.5f * d;
  if (!pattern.flashEnabled) return t;
  t.showFlash = true;
  // Only the first beat moves the flash here; other beats show the overlay with no action. With 4
  // subdivisions, ticks 1 to 3 each ask for a dim lasting 3d.
  if (pattern.flashOnFirstBeat) {
    if (b != 0) return t;
    if (s == 0) {
      t.flash = FlashAction::Flash;
      t.flashSeconds = 0.5f * d;
    } else {
      t.flash = FlashAction::Dim;
      t.flashSeconds = static_cast<float>(sub - 1) * d;
    }
    return t;
  }
  if (s == 0) {
    t.flash = FlashAction::Flash;
    t.flashSeconds = 0.5f * d;
  } else if (sub == 2) {
    t.flash = FlashAction::Dim;
    t.flashSeconds = 0.5f * d;
  } else {
    // Dimming is confined to the first three quarters of the beat. With 3 subdivisions q is 2, so
    // tick 1 dims over 2d and tick 2 leaves the flash alone; with 4, ticks 1 and 2 dim over 3d.
    // Two subdivisions would give q = 1 and no dim, hence their own branch.
    const int q = (3 * sub) / 4;
    if (s < q) {
      t.flash = FlashAction::Dim;
      t.flashSeconds = static_cast<float>(q) * d;
    }
  }
  return t;
}

BeatPlan::Tick BeatPlan::next(const Pattern& pattern, float d) {
  // A pattern made smaller since the last tick (a shorter bar) starts the bar or beat over rather
  // than counting past its end.
  const int sub = clampSub(pattern.subdivision);
  const int meter = clampMeter(pattern.meter);
  // Each counter is tested separately, so fewer subdivisions restart the beat without losing the
  // place in the bar. resumeAt stores its counters unchecked, and ones that are too large are also
  // caught here.
  if (mSubdivCount >= sub) mSubdivCount = 0;
  if (mBeatCount >= meter) mBeatCount = 0;
  const Tick t = tickAt(mSubdivCount, mBeatCount, pattern, d);
  if (++mSubdivCount >= sub) {
    mSubdivCount = 0;
    if (++mBeatCount >= meter) mBeatCount = 0;
  }
  return t;
}
