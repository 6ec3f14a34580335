// Beats from the main run loop.
#include "TimeTools/TimerBeatSource.h"

#include <algorithm>

#include "App/SoundEffects.h"
#include "TimeTools/MetronomeSettings.h"

// Plays the metronome's ticks as a chain of one-shot calls on the main run loop. start() cancels
// any earlier run, fixes tempo and subdivision and fires the first tick at once; every tick asks
// for the pattern again and books its successor.
void TimerBeatSource::start(int bpm, int subdivisionIndex, int beatIndex) {
  stop();
  core::RunLoop* loop = core::RunLoop::main();
  if (!loop) return;
  const BeatPlan::Pattern p = pattern ? pattern() : BeatPlan::Pattern{};
  mBPM = std::clamp(bpm, MetronomeSettings::kMinBPM, MetronomeSettings::kMaxBPM);
  mSubdivision = std::clamp(p.subdivision, 1, MetronomeSettings::kMaxSubdivision);
  mPlan.resumeAt(subdivisionIndex, beatIndex);
  mStart = loop->now();
  mTick = 0;
  mRunning = true;
  fire();
}

void TimerBeatSource::stop() {
  mRunning = false;
  mTimer.cancel();
}

void TimerBeatSource::fire() {
  const BeatPlan::Pattern p = pattern ? pattern() : BeatPlan::Pattern{};
  const BeatPlan::Tick t = mPlan.next(p, BeatPlan::subDuration(mBPM, mSubdivision));
  // The next tick is booked before the callback runs, so a stop() from inside the callback cancels
  // it.
  scheduleNext();
  auto sound = [&t] {
    if (!t.playsSound) return;
    switch (t.kind) {
      case BeatPlan::Kind::First: playFirstBeatSound(); break;
      case BeatPlan::Kind::Main: playMainBeatSound(); break;
      case BeatPlan::Kind::Sub: playSubBeatSound(); break;
    }
  };
  // A beat sounds before its nodes light, a sub-tick after.
  if (t.kind != BeatPlan::Kind::Sub) sound();
  if (onTickHeard) onTickHeard(t.subdivisionIndex, t.beatIndex);
  if (t.kind == BeatPlan::Kind::Sub && isRunning()) sound();
}

void TimerBeatSource::scheduleNext() {
  core::RunLoop* loop = core::RunLoop::main();
  if (!loop) return;
  ++mTick;
  // At 120 BPM with subdivision 2, tick 3 is due 3 * 60 / 240 = 0.75 seconds after the start. A
  // late tick gets a delay of zero.
  const double at = mStart + static_cast<double>(mTick) * 60.0 / static_cast<double>(mSubdivision * mBPM);
  mTimer = loop->callAfter(std::max(0.0, at - loop->now()), [this] { fire(); });
}
