// What drives the metronome's beats: a schedule of ticks from a place in the bar, each reported
// on the main thread as it is heard, so the screen lights what the ear gets. The screen keeps the
// counters; a source only knows where its run started.
#pragma once

#include <functional>

#include "TimeTools/BeatPlan.h"

class MetronomeBeatSource {
 public:
  virtual ~MetronomeBeatSource() = default;

  // Starts a run at `bpm` whose first tick, at once, is (s, b); a run already going is replaced,
  // so there is never more than one grid.
  virtual void start(int bpm, int subdivisionIndex, int beatIndex) = 0;
  // Ends the run; ticks not yet heard are dropped.
  virtual void stop() = 0;
  virtual bool isRunning() const = 0;
  // The tempo of the run going, 0 when stopped.
  virtual int runningBPM() const = 0;

  // The pattern as it stands now (meter, subdivision and sounds are read at every tick).
  std::function<BeatPlan::Pattern()> pattern;
  // A tick was heard: its counters.
  std::function<void(int subdivisionIndex, int beatIndex)> onTickHeard;
};
