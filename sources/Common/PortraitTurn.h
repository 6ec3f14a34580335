// The turn of a portrait tool's screen with the device: upright or upside down, half a second
// when animated; landscape and flat orientations leave it as it is.
#pragma once

#include "Platform/Core/DeviceOrientation.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/View.h"

class PortraitTurn {
 public:
  static constexpr double kDuration = 0.5;
  // The orientation a device-orientation notification carries, else the device's own.
  static core::DeviceOrientation fromNotification(const core::Notification& notification);
  // Sets the view's turn for a portrait orientation and returns true; any other changes nothing.
  static bool apply(ui::View& view, core::DeviceOrientation orientation, bool animated, const char* animation);
};
