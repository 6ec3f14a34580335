// What the location service reports: headings (with the raw magnetometer vector) and positions.
#pragma once

namespace dev {

struct Heading {
  double magneticHeading = 0;  // degrees from magnetic north, [0, 360)
  double trueHeading = -1;     // degrees from true north; -1 while no position is known
  double headingAccuracy = 0;  // degrees; negative when invalid
  double x = 0, y = 0, z = 0;  // the raw magnetic field in µT, in the device's axes
  double timestamp = 0;        // wall-clock seconds since 1970
  bool operator==(const Heading&) const = default;
};

struct Location {
  double latitude = 0;
  double longitude = 0;
  double altitude = 0;            // metres
  double horizontalAccuracy = 0;  // metres
  double verticalAccuracy = 0;    // metres
  double timestamp = 0;           // wall-clock seconds since 1970
  bool operator==(const Location&) const = default;
};

// Authorisation states of the location service.
enum LocationAuthorization {
  kLocationAuthorizationNotDetermined = 0,
  kLocationAuthorizationRestricted = 1,
  kLocationAuthorizationDenied = 2,
  kLocationAuthorizationAlways = 3,
  kLocationAuthorizationWhenInUse = 4,
};

// Error codes the location service reports.
enum LocationError {
  kLocationErrorUnknown = 0,
  kLocationErrorDenied = 1,
  kLocationErrorNetwork = 2,
  kLocationErrorHeadingFailure = 3,
};

}  // namespace dev
