// What the accelerometer tools share at run time: the accelerometer updates and the proximity beep
// chain, with the tool contract's pause, resume and stop.
#pragma once

#include <functional>
#include <memory>

#include "Platform/Core/RunLoop.h"
#include "Platform/Devices/MotionManager.h"

namespace dev {
class MotionSource;
}

class AccelerometerTool {
 public:
  // Twenty samples a second.
  static constexpr double kUpdateInterval = 0.05;

  // One sample in g; an update without data passes (0, 0, 0).
  using SampleHandler = std::function<void(double x, double y, double z)>;
  // A beep timer fired: the tool plays its beep if it may and answers r (the bubble's distance
  // over the tube's reach), which sets the interval to the next one.
  using BeepHandler = std::function<float()>;

  AccelerometerTool(SampleHandler onSample, BeepHandler onBeep);
  ~AccelerometerTool();
  AccelerometerTool(const AccelerometerTool&) = delete;
  AccelerometerTool& operator=(const AccelerometerTool&) = delete;

  // Creates the motion manager on the given source (the installed devices' by default), sets
  // the update interval and starts the updates.
  void initAccelerometer();
  void initAccelerometer(std::shared_ptr<dev::MotionSource> source);
  // Nothing without an accelerometer or while updates run.
  void startAccelerometer();
  void stopAccelerometer();
  bool isAccelerometerActive() const;

  // Starts the beep chain with a first beep shortly; a chain already pending is kept, so there
  // is never more than one.
  void startBeepChain();
  // Ends the chain.
  void stopTimer();
  bool isBeepChainRunning() const { return mSoundTimer.isActive(); }
  // When the pending beep is due (0 when none).
  double nextBeepTime() const { return mSoundTimer.fireTime(); }

  // The tool contract: pause stops both; resume restarts the beep chain, and the readings only
  // when the tool is not locked (a locked tool keeps its frozen reading).
  void pause();
  void resume(bool locked);

 private:
  void timerFired();

  SampleHandler mOnSample;
  BeepHandler mOnBeep;
  std::unique_ptr<dev::MotionManager> motionManager;
  core::Timer mSoundTimer;
};
