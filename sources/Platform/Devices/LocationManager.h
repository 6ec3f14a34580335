// Heading and position updates for one owner, delivered on the main loop through callbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "Platform/Core/RunLoop.h"
#include "Platform/Devices/LocationData.h"
#include "Platform/Devices/LocationSource.h"

namespace dev {

// The owner keeps the manager and sets its callbacks, so no callback outlives the owner.
class LocationManager {
 public:
  // Every change is reported.
  static constexpr double kFilterNone = -1;
  // How often the source is looked at while updates run.
  static constexpr double kPollInterval = 0.05;

  // Reads the installed devices' location source.
  LocationManager();
  explicit LocationManager(std::shared_ptr<LocationSource> source);
  ~LocationManager();
  LocationManager(const LocationManager&) = delete;
  LocationManager& operator=(const LocationManager&) = delete;

  // Questions about the installed devices, asked of the service as a whole.
  static bool headingAvailable();
  static bool locationServicesEnabled();
  static int authorizationStatus();

  // Answered on the main loop's next turn through onChangeAuthorization.
  void requestWhenInUseAuthorization();

  void startUpdatingLocation();
  void stopUpdatingLocation();
  void startUpdatingHeading();
  void stopUpdatingHeading();
  bool isUpdatingLocation() const { return mUpdatingLocation; }
  bool isUpdatingHeading() const { return mUpdatingHeading; }
  // A heading has been delivered since heading updates last started, and they still run: the
  // latest heading is live rather than left over from before.
  bool hasHeadingSinceStart() const { return mUpdatingHeading && mHeadingSinceStart; }

  // Degrees of heading change, magnetic or true (metres of movement), before a new update;
  // kFilterNone for all. A true heading that becomes known or unknown is always reported.
  void setHeadingFilter(double degrees) { mHeadingFilter = degrees; }
  void setDistanceFilter(double metres) { mDistanceFilter = metres; }
  void setDesiredAccuracy(double metres) { mDesiredAccuracy = metres; }
  double headingFilter() const { return mHeadingFilter; }
  double distanceFilter() const { return mDistanceFilter; }
  double desiredAccuracy() const { return mDesiredAccuracy; }

  // The latest heading and position delivered; none before the first.
  const std::optional<Heading>& heading() const { return mHeading; }
  const std::optional<Location>& location() const { return mLocation; }

  std::function<void(const Heading&)> onUpdateHeading;
  // The new position and the one before it (none for the first).
  std::function<void(const Location& newLocation, const std::optional<Location>& oldLocation)>
      onUpdateLocation;
  std::function<void(int errorCode)> onFail;
  std::function<void(int status)> onChangeAuthorization;

 private:
  void updatePolling();
  void poll();
  bool headingChanged(const Heading& h) const;
  bool locationChanged(const Location& l) const;

  std::shared_ptr<LocationSource> mSource;
  bool mUpdatingLocation = false;
  bool mUpdatingHeading = false;
  bool mDeniedReported = false;
  // A start delivers the current heading (position) at once, changed or not, as the service does.
  bool mHeadingStarted = false;
  bool mHeadingSinceStart = false;
  bool mLocationStarted = false;
  double mHeadingFilter = 1.0;
  double mDistanceFilter = kFilterNone;
  double mDesiredAccuracy = 0;
  std::optional<Heading> mHeading;
  std::optional<Location> mLocation;
  std::uint64_t mErrorsSeen = 0;
  int mLastStatus = 0;
  core::Timer mPollTimer;
  core::Timer mAnswerCall;
  // Cleared when the manager goes, so a callback that releases it ends the delivery.
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace dev
