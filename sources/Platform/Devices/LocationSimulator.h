// The simulated location service: heading, field, position, permission, errors and replay.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Platform/Devices/CsvRecording.h"
#include "Platform/Devices/LocationSource.h"
#include "Platform/Devices/Vector3.h"

namespace dev {

class MotionSimulator;

class LocationSimulator final : public LocationSource {
 public:
  // Columns of a heading recording: time, magnetic, true, accuracy, x, y, z (µT).
  static constexpr std::size_t kHeadingColumns = 7;
  // Columns of a position recording: time, latitude, longitude, altitude, accuracy.
  static constexpr std::size_t kLocationColumns = 5;

  // The heading follows `motion`'s attitude; without one the device lies flat facing north.
  explicit LocationSimulator(std::shared_ptr<const MotionSimulator> motion = nullptr);

  bool headingAvailable() const override { return mHeadingAvailable; }
  bool locationServicesEnabled() const override { return mServicesEnabled; }
  int authorizationStatus() const override { return mStatus; }
  void requestWhenInUseAuthorization() override;
  std::optional<Heading> heading(double now) const override;
  std::optional<Location> location(double now) const override;
  std::uint64_t errorCount() const override { return mErrors.size(); }
  int error(std::uint64_t index) const override;

  void setHeadingAvailable(bool available) { mHeadingAvailable = available; }
  void setLocationServicesEnabled(bool enabled) { mServicesEnabled = enabled; }
  void setAuthorizationStatus(int status);
  // What the simulated user answers when asked (default: allowed while in use).
  void setAuthorizationAnswer(int status);
  void setLocation(const Location& location) { mLocation = location; }
  // Moves the simulated device; its altitude stays, and so does the accuracy unless given. A place
  // that does not exist (latitude beyond ±90, longitude beyond ±180, not finite) is refused.
  bool setPosition(double latitude, double longitude, std::optional<double> horizontalAccuracy = std::nullopt);
  const Location& position() const { return mLocation; }
  // True north lies this many degrees clockwise of magnetic north (within ±180; others refused).
  bool setDeclination(double degrees);
  double declination() const { return mDeclination; }
  void setHeadingAccuracy(double degrees) { mAccuracy = degrees; }
  // The earth's field: its horizontal part (towards magnetic north) and its downward part, µT.
  void setEarthField(double horizontal, double downward);
  // A field that moves with the device (a magnet held next to it), in the device's axes, µT.
  void setFieldOffset(const Vector3& offset) { mFieldOffset = offset; }
  // A field in the device's axes (µT) that stands in for the earth's until cleared; a magnet
  // (setFieldOffset) still adds to it. One that is not finite is refused.
  bool setFieldOverride(std::optional<Vector3> field);
  const std::optional<Vector3>& fieldOverride() const { return mFieldOverride; }
  const Vector3& fieldOffset() const { return mFieldOffset; }
  // A recording of the field (time, x, y, z in µT, two rows at least) stands in for the earth's
  // from now until its end.
  bool replayField(CsvRecording recording);
  // Every manager updating now reports this error code.
  void injectError(int code) { mErrors.push_back(code); }

  // Recordings (two rows at least) play from now on; without `loop` the simulation takes over
  // again at their end.
  bool replayHeadings(CsvRecording recording, bool loop = false);
  bool replayLocations(CsvRecording recording, bool loop = false);
  void stopReplay();

 private:
  struct Replay {
    CsvRecording recording;
    double start = 0;
    bool loop = false;
    const std::vector<double>* rowAt(double now) const;
  };
  bool hasLocationAccess() const;

  std::shared_ptr<const MotionSimulator> mMotion;
  bool mHeadingAvailable = true;
  bool mServicesEnabled = true;
  int mStatus = kLocationAuthorizationWhenInUse;
  int mAnswer = kLocationAuthorizationWhenInUse;
  Location mLocation{48.8584, 2.2945, 35, 10, 15, 0};
  double mDeclination = 2.0;
  double mAccuracy = 5.0;
  double mHorizontalField = 20.0;
  double mDownwardField = 44.0;
  Vector3 mFieldOffset;
  std::vector<int> mErrors;
  std::optional<Replay> mHeadingReplay;
  std::optional<Replay> mLocationReplay;
  std::optional<Vector3> mFieldOverride;
  std::optional<Replay> mFieldReplay;
};

}  // namespace dev
