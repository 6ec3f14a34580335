// Device orientation and its notifications.
#include "Platform/UI/Device.h"

#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Value.h"

namespace ui {

Device& Device::current() {
  static Device device;
  return device;
}

void Device::setOrientation(int orientation) {
  if (orientation < 0 || orientation > 6) orientation = OrientationUnknown;
  if (orientation == mOrientation) return;
  mOrientation = orientation;
  if (mGenerating > 0) {
    core::NotificationCenter::defaultCenter().post(kOrientationDidChangeNotification,
                                                   core::Value(orientation), this);
  }
}

void Device::beginGeneratingDeviceOrientationNotifications() { ++mGenerating; }

void Device::endGeneratingDeviceOrientationNotifications() {
  if (mGenerating > 0) --mGenerating;
}

void Device::reset() {
  mModel = "iPhone7,2";
  mOrientation = OrientationPortrait;
  mGenerating = 0;
}

}  // namespace ui
