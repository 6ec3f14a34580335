// What the accelerometer tools share at run time: the accelerometer updates and the proximity beep
// chain, with the tool contract's pause, resume and stop.
#include "LevelTools/AccelerometerTool.h"

#include "LevelTools/AccelerometerToolBeep.h"
#include "Platform/Devices/Devices.h"

// Runs two independent activities for a tool: accelerometer updates handed to mOnSample, and a
// chain of one-shot timers in which timerFired calls mOnBeep and then schedules its successor.
// pause and resume act on both, and repeated starts are harmless because each start first checks
// whether its activity is already running.
AccelerometerTool::AccelerometerTool(SampleHandler onSample, BeepHandler onBeep)
    : mOnSample(std::move(onSample)), mOnBeep(std::move(onBeep)) {}

AccelerometerTool::~AccelerometerTool() {
  // Both callbacks capture this, so they are ended before the members they use go away.
  stopAccelerometer();
  stopTimer();
}

void AccelerometerTool::initAccelerometer() { initAccelerometer(dev::Devices::current().motion); }

void AccelerometerTool::initAccelerometer(std::shared_ptr<dev::MotionSource> source) {
  motionManager = std::make_unique<dev::MotionManager>(std::move(source));
  motionManager->setAccelerometerUpdateInterval(kUpdateInterval);
  startAccelerometer();
}

void AccelerometerTool::startAccelerometer() {
  // There is no manager before initAccelerometer, so an earlier resume starts no readings.
  if (!motionManager || !motionManager->isAccelerometerAvailable() || motionManager->isAccelerometerActive()) return;
  motionManager->startAccelerometerUpdates([this](const std::optional<dev::AccelerometerData>& data) {
    const dev::AccelerometerData d = data.value_or(dev::AccelerometerData{});
    if (mOnSample) mOnSample(d.x, d.y, d.z);
  });
}

void AccelerometerTool::stopAccelerometer() {
  if (motionManager && motionManager->isAccelerometerActive()) motionManager->stopAccelerometerUpdates();
}

bool AccelerometerTool::isAccelerometerActive() const {
  return motionManager && motionManager->isAccelerometerActive();
}

void AccelerometerTool::startBeepChain() {
  // A second chain would beep alongside the first, and mSoundTimer can hold only one of them.
  if (mSoundTimer.isActive()) return;
  auto* loop = core::RunLoop::main();
  if (!loop) return;
  mSoundTimer = loop->callAfter(AccelerometerToolBeep::kFirstDelay, [this] { timerFired(); });
}

void AccelerometerTool::stopTimer() { mSoundTimer.cancel(); }

void AccelerometerTool::pause() {
  stopAccelerometer();
  stopTimer();
}

void AccelerometerTool::resume(bool locked) {
  if (!locked) startAccelerometer();
  startBeepChain();
}

void AccelerometerTool::timerFired() {
  const float r = mOnBeep ? mOnBeep() : 0.0f;
  auto* loop = core::RunLoop::main();
  if (!loop) return;
  // The answer sets the pace: r = 0 gives 0.5 s and r = 1 gives 2 s. The chain goes on even when
  // the handler plays nothing, so beeps return without a restart.
  mSoundTimer = loop->callAfter(AccelerometerToolBeep::interval(r), [this] { timerFired(); });
}
