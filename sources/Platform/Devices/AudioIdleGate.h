// When an output device may rest: after a stretch with nothing playing, until the next sound.
#pragma once

namespace dev {

class AudioIdleGate {
 public:
  static constexpr double kDefaultIdleSeconds = 1.0;

  explicit AudioIdleGate(double idleSeconds = kDefaultIdleSeconds) : mIdleSeconds(idleSeconds) {}

  // A sound is about to start at `now` (seconds on any steady clock): the device must be
  // running. Returns whether it was resting (the caller wakes it).
  bool notePlay(double now);
  // Called now and then by the device's own thread: true once nothing has played for the idle
  // stretch, when the caller rests the device (and the gate counts it as resting).
  bool shouldRest(double now, bool anyPlaying);
  bool isResting() const { return mResting; }
  void setIdleSeconds(double seconds) { mIdleSeconds = seconds; }

 private:
  double mIdleSeconds;
  double mLastBusy = -1e300;
  bool mStarted = false;
  bool mResting = false;
};

}  // namespace dev
