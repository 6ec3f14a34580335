// The simulated device's motion: attitude, shakes, replayed samples, orientation from gravity.
#pragma once

#include <optional>

#include "Platform/Core/RunLoop.h"
#include "Platform/Devices/CsvRecording.h"
#include "Platform/Devices/DeviceAttitude.h"
#include "Platform/Devices/MotionSource.h"
#include "Platform/Devices/OrientationDetector.h"

namespace dev {

class MotionSimulator final : public MotionSource {
 public:
  // A shake: a decaying side-to-side swing along the device's x axis.
  static constexpr double kShakeStrength = 1.5;  // g
  static constexpr double kShakeSeconds = 0.5;
  static constexpr double kShakeHertz = 8.0;
  // How often the orientation is worked out again while a recording plays.
  static constexpr double kReplayOrientationInterval = 0.1;

  MotionSimulator();

  bool accelerometerAvailable() const override { return mAvailable; }
  std::optional<Vector3> acceleration(double now) const override;
  core::DeviceOrientation deviceOrientation() const override { return mDetector.orientation(); }

  // Script switches: a device without accelerometer; updates that come without data.
  void setAccelerometerAvailable(bool available) { mAvailable = available; }
  void setDeliversData(bool delivers) { mDeliversData = delivers; }

  // The attitude model both hosts drive (DeviceAttitude); every change works the orientation
  // out again from gravity.
  const DeviceAttitude& attitude() const { return mAttitude; }
  // Offsets out of range are clamped, values that are not finite left as they were.
  void setAttitude(const DeviceAttitude& attitude);
  // Sets the offsets from the held orientation (degrees).
  void tilt(double pitchDegrees, double rollDegrees, double inPlaneDegrees = 0);
  // Moves the offsets by a step, as the window's keys do.
  void nudge(double pitchDegrees, double rollDegrees, double inPlaneDegrees);
  // No offsets; the held orientation stays.
  void level();
  // Sets the heading.
  void turn(double headingDegrees);
  // Holds the device in an orientation (unknown holds it flat) without offsets, keeping the heading.
  void setOrientation(core::DeviceOrientation orientation);

  // Starts a shake at the current main-loop time.
  void shake(double strength = kShakeStrength, double seconds = kShakeSeconds);

  // Plays a recording of (time, x, y, z) rows from now on, instead of the attitude; without
  // `loop` the attitude takes over again at its end. It needs two rows at least.
  bool replay(CsvRecording recording, bool loop = false);
  void stopReplay();
  bool isReplaying() const;

 private:
  Vector3 attitudeAcceleration(double now) const;
  void refreshOrientation();

  DeviceAttitude mAttitude;
  bool mAvailable = true;
  bool mDeliversData = true;
  OrientationDetector mDetector;

  std::optional<double> mShakeStart;
  double mShakeStrength = kShakeStrength;
  double mShakeSeconds = kShakeSeconds;

  std::optional<CsvRecording> mRecording;
  double mReplayStart = 0;
  bool mReplayLoop = false;
  core::Timer mReplayTimer;
};

}  // namespace dev
