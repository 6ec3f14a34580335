// The device simulator's accelerometer and orientation.
#include "Platform/Devices/MotionSimulator.h"

#include <cmath>
#include <numbers>

#include "Platform/Core/NotificationCenter.h"
#include "Platform/Devices/MainLoopTime.h"

namespace dev {

// Simulates accelerometer readings and derives the device orientation from them. The attitude
// setters change mAttitude and then call refreshOrientation, which feeds the detector and posts a
// notification if its answer changed. A replayed recording takes precedence over the attitude, and
// a shake is added on top of the attitude's gravity. The constructor primes the detector so that
// the starting orientation is not announced as a change.
MotionSimulator::MotionSimulator() { mDetector.update(mAttitude.gravity()); }

void MotionSimulator::setAttitude(const DeviceAttitude& attitude) {
  // Starts from the current attitude, so an offset or heading the setters reject keeps its present
  // value.
  DeviceAttitude a = mAttitude;
  a.held = core::deviceOrientationFromNumber(core::toNumber(attitude.held));
  if (a.held == core::DeviceOrientation::Unknown) a.held = core::DeviceOrientation::FaceUp;
  a.setOffsets(attitude.pitch, attitude.roll, attitude.inPlane);
  a.setHeading(attitude.yaw);
  mAttitude = a;
  refreshOrientation();
}

void MotionSimulator::tilt(double pitchDegrees, double rollDegrees, double inPlaneDegrees) {
  mAttitude.setOffsets(pitchDegrees, rollDegrees, inPlaneDegrees);
  refreshOrientation();
}

void MotionSimulator::nudge(double pitchDegrees, double rollDegrees, double inPlaneDegrees) {
  mAttitude.nudge(pitchDegrees, rollDegrees, inPlaneDegrees);
  refreshOrientation();
}

void MotionSimulator::level() {
  mAttitude.clearOffsets();
  refreshOrientation();
}

void MotionSimulator::turn(double headingDegrees) {
  mAttitude.setHeading(headingDegrees);
  refreshOrientation();
}

void MotionSimulator::setOrientation(core::DeviceOrientation orientation) {
  mAttitude.hold(orientation);
  refreshOrientation();
}

void MotionSimulator::shake(double strength, double seconds) {
  if (!std::isfinite(strength) || !std::isfinite(seconds) || seconds <= 0) return;
  // A new shake replaces one still swinging. The start time is not cleared later; the time window
  // in attitudeAcceleration ends the shake.
  mShakeStart = mainLoopNow();
  mShakeStrength = strength;
  mShakeSeconds = seconds;
}

Vector3 MotionSimulator::attitudeAcceleration(double now) const {
  Vector3 g = mAttitude.gravity();
  if (mShakeStart) {
    const double t = now - *mShakeStart;
    if (t >= 0 && t < mShakeSeconds) {
      // The swing fades to about 5% (e^-3) by its end. With the default values the first peak of
      // the sine comes at 1/32 s, where the decay is about 0.83 and x gains about 1.24 g.
      const double decay = std::exp(-3.0 * t / mShakeSeconds);
      g.x += mShakeStrength * decay * std::sin(2 * std::numbers::pi * kShakeHertz * t);
    }
  }
  return g;
}

std::optional<Vector3> MotionSimulator::acceleration(double now) const {
  if (!mDeliversData) return std::nullopt;
  if (mRecording) {
    double t = now - mReplayStart;
    const double length = mRecording->length();
    // A loop wraps the time: 5.5 s into a 2 s recording reads the row at 1.5 s. Times before the
    // start count as 0.
    if (mReplayLoop) t = std::fmod(std::fmax(t, 0.0), length);
    if (mReplayLoop || t < length) {
      const auto* row = mRecording->rowAt(t);
      // Column 0 is the time; replay has made sure that columns 1 to 3 exist.
      if (row) return Vector3{(*row)[1], (*row)[2], (*row)[3]};
    }
  }
  return attitudeAcceleration(now);
}

bool MotionSimulator::replay(CsvRecording recording, bool loop) {
  // A refused recording leaves a replay already running untouched.
  if (recording.size() < 2 || recording.columns() < 4) return false;
  mRecording = std::move(recording);
  mReplayStart = mainLoopNow();
  mReplayLoop = loop;
  if (auto* runLoop = core::RunLoop::main()) {
    mReplayTimer =
        runLoop->schedule(kReplayOrientationInterval, true, [this] { refreshOrientation(); });
  }
  refreshOrientation();
  return true;
}

void MotionSimulator::stopReplay() {
  mRecording.reset();
  mReplayTimer.cancel();
  refreshOrientation();
}

bool MotionSimulator::isReplaying() const {
  return mRecording && (mReplayLoop || mainLoopNow() - mReplayStart < mRecording->length());
}

void MotionSimulator::refreshOrientation() {
  const double now = mainLoopNow();
  // A recording that has run out is dropped here, as acceleration is const and can only skip it.
  // This also ends the replay timer.
  if (mRecording && !isReplaying()) {
    mRecording.reset();
    mReplayTimer.cancel();
  }
  const core::DeviceOrientation before = mDetector.orientation();
  // Without a recording the detector gets plain gravity, so a shake does not turn the device. With
  // one, gravity stands in when data delivery is switched off.
  const core::DeviceOrientation after =
      mDetector.update(mRecording ? acceleration(now).value_or(mAttitude.gravity()) : mAttitude.gravity());
  if (after != before) {
    core::NotificationCenter::defaultCenter().post(kDeviceOrientationDidChangeNotification, after,
                                                   this);
  }
}

}  // namespace dev
