// The metronome's beat pattern as pure counting: for each tick of a run, which kind of click it
// is, which nodes light, which blink views fade and what the flash does, and where on an audio
// frame grid the tick falls. The engine that plays it asks the plan; nothing here touches a view.
#pragma once

#include <array>
#include <cstdint>

class BeatPlan {
 public:
  enum class Kind { First, Main, Sub };
  enum class FlashAction { None, Flash, Dim };

  // What the settings say at the moment a tick is taken (meter and subdivision are read afresh at
  // every tick, the flash settings at each start).
  struct Pattern {
    int subdivision = 1;  // 1 to 4
    int meter = 4;        // 1 to 13
    bool flashEnabled = true;
    bool flashOnFirstBeat = true;
    // "No sound" for a kind: its clicks are silent, the nodes and the flash still run.
    std::array<bool, 3> silent{false, false, false};
  };

  struct Tick {
    int subdivisionIndex = 0;  // s: 0 is the beat itself
    int beatIndex = 0;         // b: 0 is the first beat of the bar
    Kind kind = Kind::First;
    bool playsSound = true;
    // Lit nodes, −1 for none: a single subdivision or a single beat blinks instead of lighting.
    int litSubdivisionNode = -1;
    int litBeatNode = -1;
    bool blinkSubdivisionNode = false;
    bool blinkBeatNode = false;
    // Flash: the overlay shows (while flashing is on) and then flashes to full and fades, dims
    // from where it is, or is left alone; `flashSeconds` is the fade's length.
    bool showFlash = false;
    FlashAction flash = FlashAction::None;
    float flashSeconds = 0;
    // How long a blink fades: half a tick.
    float blinkSeconds = 0;
  };

  // One tick's length, in single precision from the two integers as the engine keeps it; the
  // inputs are clamped first, so a hand-edited setting cannot divide by zero.
  static float subDuration(int bpm, int subdivision);
  // The frame of tick k of a run that started at frame f0: f0 + round(k·60·rate/(subdivision·BPM)),
  // from the integers, so ticks never drift however long the run.
  static std::int64_t tickFrame(std::int64_t f0, std::int64_t k, int sampleRate, int bpm, int subdivision);
  // What the tick at counters (s, b) does.
  static Tick tickAt(int s, int b, const Pattern& pattern, float subDuration);

  // The counters of a run: `next` gives the current tick and advances.
  Tick next(const Pattern& pattern, float subDuration);
  void reset() { mSubdivCount = 0, mBeatCount = 0; }
  int subdivCount() const { return mSubdivCount; }
  int beatCount() const { return mBeatCount; }
  // Where a run resumes: the first tick that was not heard (stop, pause, a tempo change).
  void resumeAt(int s, int b) { mSubdivCount = s, mBeatCount = b; }

 private:
  int mSubdivCount = 0;
  int mBeatCount = 0;
};
