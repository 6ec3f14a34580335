// What a timer tells its owner: the remaining or elapsed time while it runs, and its end.
#pragma once

class CTimer;

class CTimerDelegate {
 public:
  virtual ~CTimerDelegate() = default;
  // Count-up mode.
  virtual void timerElapsedSeconds(CTimer& timer, double elapsedSeconds) {}
  // Countdown mode.
  virtual void timerRemainedSeconds(CTimer& timer, double remainedSeconds) {}
  // The duration has passed; the timer is stopped (and may be started again from here).
  virtual void timerDone(CTimer& timer) {}
};
