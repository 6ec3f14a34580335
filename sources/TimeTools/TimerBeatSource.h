// Beats from the main run loop: each tick is a delayed call at its place on the grid of the run
// (start + k·60/(subdivision·BPM), from the integers, so the grid never drifts), playing the
// tick's beat sound through the sound functions and reporting it at once.
#pragma once

#include "Platform/Core/RunLoop.h"
#include "TimeTools/MetronomeBeatSource.h"

class TimerBeatSource : public MetronomeBeatSource {
 public:
  void start(int bpm, int subdivisionIndex, int beatIndex) override;
  void stop() override;
  bool isRunning() const override { return mRunning; }
  int runningBPM() const override { return isRunning() ? mBPM : 0; }

 private:
  void fire();
  void scheduleNext();

  core::Timer mTimer;
  bool mRunning = false;
  BeatPlan mPlan;
  int mBPM = 0;
  int mSubdivision = 1;
  double mStart = 0;
  long long mTick = 0;
};
