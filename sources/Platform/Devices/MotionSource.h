// Where accelerometer samples come from: the device simulator on the desktop and in tests.
#pragma once

#include <optional>

#include "Platform/Core/DeviceOrientation.h"
#include "Platform/Devices/Vector3.h"

namespace dev {

// Posted on the default notification centre when the device orientation changes; the object is
// the new orientation (a core::DeviceOrientation).
inline constexpr const char* kDeviceOrientationDidChangeNotification =
    "dev.DeviceOrientationDidChange";

class MotionSource {
 public:
  virtual ~MotionSource() = default;
  virtual bool accelerometerAvailable() const = 0;
  // The acceleration in g at main-loop time `now`; nullopt for an update without data.
  virtual std::optional<Vector3> acceleration(double now) const = 0;
  virtual core::DeviceOrientation deviceOrientation() const = 0;
};

}  // namespace dev
