// Headings and positions of the simulated device.
#include "Platform/Devices/LocationSimulator.h"

#include <cmath>

#include "Platform/Devices/MainLoopTime.h"
#include "Platform/Devices/MotionSimulator.h"

namespace dev {

namespace {

// fmod keeps the sign of its first argument, so a negative angle needs one more turn added: 725
// becomes 5, and -10 stays -10 before it becomes 350.
double wrapDegrees(double d) {
  d = std::fmod(d, 360.0);
  return d < 0 ? d + 360.0 : d;
}

bool validStatus(int s) {
  return s >= kLocationAuthorizationNotDetermined && s <= kLocationAuthorizationWhenInUse;
}

}  // namespace

LocationSimulator::LocationSimulator(std::shared_ptr<const MotionSimulator> motion)
    : mMotion(std::move(motion)) {}

// The simulated user answers once: after the status has left NotDetermined, a further request
// changes nothing, whatever mAnswer now holds.
void LocationSimulator::requestWhenInUseAuthorization() {
  if (mStatus == kLocationAuthorizationNotDetermined) mStatus = mAnswer;
}

void LocationSimulator::setAuthorizationStatus(int status) {
  if (validStatus(status)) mStatus = status;
}

void LocationSimulator::setAuthorizationAnswer(int status) {
  if (validStatus(status)) mAnswer = status;
}

// Both checks come before the first assignment, so a refused call leaves the old position whole.
// Written as a negated "finite and at least 0", the accuracy test turns away NaN as well as
// negative values.
bool LocationSimulator::setPosition(double latitude, double longitude, std::optional<double> horizontalAccuracy) {
  if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::fabs(latitude) > 90 || std::fabs(longitude) > 180) {
    return false;
  }
  if (horizontalAccuracy && !(std::isfinite(*horizontalAccuracy) && *horizontalAccuracy >= 0)) return false;
  mLocation.latitude = latitude;
  mLocation.longitude = longitude;
  if (horizontalAccuracy) mLocation.horizontalAccuracy = *horizontalAccuracy;
  return true;
}

bool LocationSimulator::setDeclination(double degrees) {
  if (!std::isfinite(degrees) || std::fabs(degrees) > 180) return false;
  mDeclination = degrees;
  return true;
}

// The two parts change together or not at all; one value that is not finite leaves the old field
// in place.
void LocationSimulator::setEarthField(double horizontal, double downward) {
  if (std::isfinite(horizontal) && std::isfinite(downward)) {
    mHorizontalField = horizontal;
    mDownwardField = downward;
  }
}

// An index past the list yields the unknown-error code instead of reading out of range.
int LocationSimulator::error(std::uint64_t index) const {
  return index < mErrors.size() ? mErrors[index] : kLocationErrorUnknown;
}

bool LocationSimulator::hasLocationAccess() const {
  return mServicesEnabled &&
         (mStatus == kLocationAuthorizationAlways || mStatus == kLocationAuthorizationWhenInUse);
}

// Turns main-loop time into time within the recording. For a 5 second recording asked 12.5 seconds
// after its start, looping gives row time 2.5, while a single pass gives null, which the callers
// take as "use the simulation". The fmax holds a looping time at 0 should `now` come before the
// start.
const std::vector<double>* LocationSimulator::Replay::rowAt(double now) const {
  double t = now - start;
  const double length = recording.length();
  if (loop) t = std::fmod(std::fmax(t, 0.0), length);
  if (!loop && t >= length) return nullptr;
  return recording.rowAt(t);
}

// A replayed row wins and is returned as recorded, so declination, accuracy setting and field
// offset don't touch it. Only without a row are the angles worked out from the attitude and the
// field built up below.
std::optional<Heading> LocationSimulator::heading(double now) const {
  if (!mHeadingAvailable) return std::nullopt;
  Heading h;
  h.timestamp = mainLoopWallTime();
  if (mHeadingReplay) {
    if (const auto* r = mHeadingReplay->rowAt(now)) {
      h.magneticHeading = (*r)[1];
      h.trueHeading = (*r)[2];
      h.headingAccuracy = (*r)[3];
      h.x = (*r)[4];
      h.y = (*r)[5];
      h.z = (*r)[6];
      return h;
    }
  }
  const DeviceAttitude attitude = mMotion ? mMotion->attitude() : DeviceAttitude{};
  h.magneticHeading = wrapDegrees(attitude.yaw);
  // True heading needs location access, and -1 marks it unknown. With it, magnetic 359 and
  // declination 2 add up to 361, which wraps to 1.
  h.trueHeading = hasLocationAccess() ? wrapDegrees(h.magneticHeading + mDeclination) : -1;
  h.headingAccuracy = mAccuracy;
  // In world axes y points to magnetic north and z up, hence the minus on the downward part. The
  // later steps replace this value in order: override first, then a replayed row, so a running
  // recording beats an override, which shows again once the recording ends.
  Vector3 field = attitude.worldToDevice({0, mHorizontalField, -mDownwardField});
  if (mFieldOverride) field = *mFieldOverride;
  if (mFieldReplay) {
    if (const auto* r = mFieldReplay->rowAt(now)) field = Vector3{(*r)[1], (*r)[2], (*r)[3]};
  }
  // Added last, so the magnet's field counts on top of whichever field was chosen above.
  field = field + mFieldOffset;
  h.x = field.x;
  h.y = field.y;
  h.z = field.z;
  return h;
}

// Access is checked before the replay, so a recording yields no position either while permission
// or services are off. A row replaces four values; the other fields keep what mLocation holds.
std::optional<Location> LocationSimulator::location(double now) const {
  if (!hasLocationAccess()) return std::nullopt;
  Location l = mLocation;
  if (mLocationReplay) {
    if (const auto* r = mLocationReplay->rowAt(now)) {
      l.latitude = (*r)[1];
      l.longitude = (*r)[2];
      l.altitude = (*r)[3];
      l.horizontalAccuracy = (*r)[4];
    }
  }
  l.timestamp = mainLoopWallTime();
  return l;
}

// The column check here is what lets heading() index columns 1 to 6 without looking. A refused
// recording leaves a running replay untouched.
bool LocationSimulator::replayHeadings(CsvRecording recording, bool loop) {
  if (recording.size() < 2 || recording.columns() < kHeadingColumns) return false;
  mHeadingReplay = Replay{std::move(recording), mainLoopNow(), loop};
  return true;
}

bool LocationSimulator::replayLocations(CsvRecording recording, bool loop) {
  if (recording.size() < 2 || recording.columns() < kLocationColumns) return false;
  mLocationReplay = Replay{std::move(recording), mainLoopNow(), loop};
  return true;
}

// Ends the three recordings only; an override or offset of the field stays in force.
void LocationSimulator::stopReplay() {
  mHeadingReplay.reset();
  mLocationReplay.reset();
  mFieldReplay.reset();
}

// nullopt passes the check and clears the override.
bool LocationSimulator::setFieldOverride(std::optional<Vector3> field) {
  if (field && !(std::isfinite(field->x) && std::isfinite(field->y) && std::isfinite(field->z))) return false;
  mFieldOverride = field;
  // A field set by hand ends a replay of one.
  mFieldReplay.reset();
  return true;
}

// Never loops, and leaves any override set, ready to take over after the last row.
bool LocationSimulator::replayField(CsvRecording recording) {
  if (recording.size() < 2 || recording.columns() < 4) return false;
  mFieldReplay = Replay{std::move(recording), mainLoopNow(), false};
  return true;
}

}  // namespace dev
