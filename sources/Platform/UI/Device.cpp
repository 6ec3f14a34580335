// Device orientation and its notifications.
#include "Platform/UI/Device.h"

#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Value.h"

namespace ui {

Device& Device::current() {
  static Device device;
  return device;
}

void Device::setOrientation(DeviceOrientation orientation) {
  // Only the named orientations are held (a cast from a stray number counts as unknown).
  orientation = core::deviceOrientationFromNumber(core::toNumber(orientation));
  if (orientation == mOrientation) return;
  mOrientation = orientation;
  if (mGenerating > 0) {
    core::NotificationCenter::defaultCenter().post(kOrientationDidChangeNotification,
                                                   core::Value(core::toNumber(orientation)), this);
  }
}

void Device::beginGeneratingDeviceOrientationNotifications() { ++mGenerating; }

void Device::endGeneratingDeviceOrientationNotifications() {
  if (mGenerating > 0) --mGenerating;
}

void Device::reset() {
  mModel = "iPhone7,2";
  mOrientation = DeviceOrientation::Portrait;
  mGenerating = 0;
}

}  // namespace ui
