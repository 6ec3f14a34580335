// Location updates: the source is polled while updates run; changes past the filters go out.
#include "Platform/Devices/LocationManager.h"

#include <cmath>
#include <numbers>

#include "Platform/Devices/Devices.h"
#include "Platform/Devices/MainLoopTime.h"

namespace dev {

namespace {

// Watches a location source by polling it on a repeating main-loop timer that runs while location
// or heading updates are on. A poll reports an authorisation change first, then new errors, then
// the heading, then the position. Readings are compared with the last one delivered, and the start
// methods set flags that let the first reading through whatever the filter. Callbacks may destroy
// the manager, so poll checks a shared alive flag before touching members again.
bool authorised(int status) {
  return status == kLocationAuthorizationAlways || status == kLocationAuthorizationWhenInUse;
}

double headingDifference(double a, double b) {
  // Takes the shorter way round: 350 and 10 differ by 340, which gives 20.
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

// Great-circle distance in metres.
double distanceMetres(const Location& a, const Location& b) {
  constexpr double kEarthRadius = 6371000.0;
  const double rad = std::numbers::pi / 180.0;
  const double dLat = (b.latitude - a.latitude) * rad;
  const double dLon = (b.longitude - a.longitude) * rad;
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(a.latitude * rad) * std::cos(b.latitude * rad) * std::sin(dLon / 2) *
                       std::sin(dLon / 2);
  // Rounding can lift h just above 1 for opposite points, where asin would return NaN.
  return 2 * kEarthRadius * std::asin(std::sqrt(std::fmin(1.0, h)));
}

}  // namespace

LocationManager::LocationManager() : LocationManager(Devices::current().location) {}

LocationManager::LocationManager(std::shared_ptr<LocationSource> source)
    : mSource(std::move(source)) {
  // The current error count and status are the baseline, so errors from before construction are
  // not reported and a status goes out when it differs from this one.
  if (mSource) {
    mErrorsSeen = mSource->errorCount();
    mLastStatus = mSource->authorizationStatus();
  }
}

LocationManager::~LocationManager() { *mAlive = false; }

bool LocationManager::headingAvailable() {
  auto& s = Devices::current().location;
  return s && s->headingAvailable();
}

bool LocationManager::locationServicesEnabled() {
  auto& s = Devices::current().location;
  return s && s->locationServicesEnabled();
}

int LocationManager::authorizationStatus() {
  auto& s = Devices::current().location;
  return s ? s->authorizationStatus() : kLocationAuthorizationNotDetermined;
}

void LocationManager::requestWhenInUseAuthorization() {
  auto* loop = core::RunLoop::main();
  if (!mSource || !loop || mSource->authorizationStatus() != kLocationAuthorizationNotDetermined)
    return;
  // The request waits for the next turn, so onChangeAuthorization doesn't run inside the caller's
  // own call. Storing the status in mLastStatus keeps the next poll from reporting the same change
  // again.
  mAnswerCall = loop->callNextTurn([this] {
    mSource->requestWhenInUseAuthorization();
    const int status = mSource->authorizationStatus();
    if (status == mLastStatus) return;
    mLastStatus = status;
    if (auto cb = onChangeAuthorization) cb(status);
  });
}

void LocationManager::startUpdatingLocation() {
  mUpdatingLocation = true;
  mLocationStarted = true;
  // A fresh start may report denial once more, even if an earlier one already did.
  mDeniedReported = false;
  updatePolling();
}

void LocationManager::stopUpdatingLocation() {
  mUpdatingLocation = false;
  updatePolling();
}

void LocationManager::startUpdatingHeading() {
  mUpdatingHeading = true;
  mHeadingStarted = true;
  mHeadingSinceStart = false;
  updatePolling();
}

void LocationManager::stopUpdatingHeading() {
  mUpdatingHeading = false;
  updatePolling();
}

void LocationManager::updatePolling() {
  const bool wanted = mSource && (mUpdatingLocation || mUpdatingHeading);
  if (!wanted) {
    mPollTimer.cancel();
    return;
  }
  // A running timer is left alone, so starting headings while locations run neither restarts the
  // interval nor skips errors not yet reported.
  if (mPollTimer.isActive()) return;
  // Errors that arrived while nothing was polling are passed over.
  if (mSource) mErrorsSeen = mSource->errorCount();
  if (auto* loop = core::RunLoop::main())
    mPollTimer = loop->schedule(kPollInterval, true, [this] { poll(); });
}

bool LocationManager::headingChanged(const Heading& h) const {
  if (!mHeading) return true;
  const Heading& o = *mHeading;
  if (mHeadingFilter > 0) {
    // A negative true heading means it is unknown, not an angle, so gaining or losing it counts as
    // a change at once.
    if ((h.trueHeading < 0) != (o.trueHeading < 0)) return true;
    return headingDifference(h.magneticHeading, o.magneticHeading) >= mHeadingFilter ||
           (h.trueHeading >= 0 && headingDifference(h.trueHeading, o.trueHeading) >= mHeadingFilter);
  }
  // The timestamp is left out, so a reading that differs in time alone is not sent.
  return h.magneticHeading != o.magneticHeading || h.trueHeading != o.trueHeading ||
         h.headingAccuracy != o.headingAccuracy || h.x != o.x || h.y != o.y || h.z != o.z;
}

bool LocationManager::locationChanged(const Location& l) const {
  if (!mLocation) return true;
  const Location& o = *mLocation;
  // The distance is from the last delivered position, so small steps add up: with a filter of 10,
  // steps of 4 metres in a line send an update at 12.
  if (mDistanceFilter > 0) return distanceMetres(o, l) >= mDistanceFilter;
  return l.latitude != o.latitude || l.longitude != o.longitude || l.altitude != o.altitude ||
         l.horizontalAccuracy != o.horizontalAccuracy || l.verticalAccuracy != o.verticalAccuracy;
}

void LocationManager::poll() {
  if (!mSource) return;
  // This copy keeps the flag readable after a callback has destroyed the manager.
  auto alive = mAlive;
  const double now = mainLoopNow();

  const int status = mSource->authorizationStatus();
  if (status != mLastStatus) {
    mLastStatus = status;
    if (auto cb = onChangeAuthorization) {
      cb(status);
      if (!*alive) return;
    }
  }

  while (mErrorsSeen < mSource->errorCount()) {
    // The index moves on before the callback runs, so an error is not reported twice. With 3 seen
    // and a count of 5, codes 3 and 4 go out.
    const int code = mSource->error(mErrorsSeen++);
    if (auto cb = onFail) {
      cb(code);
      if (!*alive) return;
    }
  }

  if (mUpdatingHeading) {
    if (auto h = mSource->heading(now); h && (mHeadingStarted || headingChanged(*h))) {
      mHeadingStarted = false;
      mHeadingSinceStart = true;
      mHeading = h;
      if (auto cb = onUpdateHeading) {
        cb(*h);
        if (!*alive) return;
      }
    }
  }

  if (mUpdatingLocation) {
    if (!mSource->locationServicesEnabled() || status == kLocationAuthorizationDenied ||
        status == kLocationAuthorizationRestricted) {
      if (!mDeniedReported) {
        // Set before the callback, so later polls stay quiet until updates are restarted or
        // authorisation returns.
        mDeniedReported = true;
        if (auto cb = onFail) cb(kLocationErrorDenied);
      }
    } else if (authorised(status)) {
      mDeniedReported = false;
      if (auto l = mSource->location(now); l && (mLocationStarted || locationChanged(*l))) {
        mLocationStarted = false;
        // Copied before mLocation is overwritten, so the callback gets both positions; it is empty
        // for the first. No alive check follows because no member is touched afterwards.
        std::optional<Location> old = mLocation;
        mLocation = l;
        if (auto cb = onUpdateLocation) cb(*l, old);
      }
    }
  }
}

}  // namespace dev
