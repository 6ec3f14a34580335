// The idle rule of the output devices, free of OpenAL so it can be tried on a fake clock.
#include "Platform/Devices/AudioIdleGate.h"

namespace dev {

bool AudioIdleGate::notePlay(double now) {
  mLastBusy = now;
  mStarted = true;
  const bool wasResting = mResting;
  mResting = false;
  return wasResting;
}

bool AudioIdleGate::shouldRest(double now, bool anyPlaying) {
  if (mResting) return false;
  if (!mStarted) {
    // The idle stretch counts from the first look.
    mStarted = true;
    mLastBusy = now;
  }
  if (anyPlaying) {
    mLastBusy = now;
    return false;
  }
  if (now - mLastBusy < mIdleSeconds) return false;
  mResting = true;
  return true;
}

}  // namespace dev
