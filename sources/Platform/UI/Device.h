// The device: model identifier and orientation, with orientation notifications.
#pragma once

#include <string>

#include "Platform/Core/DeviceOrientation.h"

namespace ui {

using core::DeviceOrientation;

// The device: its model identifier and its orientation. The orientation comes from the host's
// motion source through setOrientation; while notifications are switched on, each change is
// posted as kOrientationDidChangeNotification (object: the orientation's number as a core::Value
// integer, as the settings store it; sender: the Device).
class Device {
 public:
  static constexpr const char* kOrientationDidChangeNotification = "DeviceOrientationDidChangeNotification";

  static Device& current();

  const std::string& modelIdentifier() const { return mModel; }
  void setModelIdentifier(std::string model) { mModel = std::move(model); }

  // Unknown while notifications are switched off, as the phone reports.
  DeviceOrientation orientation() const { return mGenerating > 0 ? mOrientation : DeviceOrientation::Unknown; }
  // The host's motion source reports.
  void setOrientation(DeviceOrientation orientation);

  // Nested: each begin needs its end.
  void beginGeneratingDeviceOrientationNotifications();
  void endGeneratingDeviceOrientationNotifications();
  bool isGeneratingDeviceOrientationNotifications() const { return mGenerating > 0; }

  // Back to the start state (tests).
  void reset();

 private:
  std::string mModel = "iPhone7,2";
  DeviceOrientation mOrientation = DeviceOrientation::Portrait;
  int mGenerating = 0;
};

}  // namespace ui
