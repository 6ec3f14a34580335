// Where headings and positions come from: the device simulator on the desktop and in tests.
#pragma once

#include <cstdint>
#include <optional>

#include "Platform/Devices/LocationData.h"

namespace dev {

class LocationSource {
 public:
  virtual ~LocationSource() = default;
  virtual bool headingAvailable() const = 0;
  virtual bool locationServicesEnabled() const = 0;
  virtual int authorizationStatus() const = 0;
  // Asks the user for permission while in use; answered at once when not yet determined.
  virtual void requestWhenInUseAuthorization() = 0;
  // The heading at main-loop time `now`; nullopt without a magnetometer.
  virtual std::optional<Heading> heading(double now) const = 0;
  // The position at `now`; nullopt while services are off or not authorised.
  virtual std::optional<Location> location(double now) const = 0;
  // Errors raised so far, in order; a manager reports those raised while it updates.
  virtual std::uint64_t errorCount() const = 0;
  virtual int error(std::uint64_t index) const = 0;
};

}  // namespace dev
