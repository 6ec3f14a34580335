// The device: model identifier and orientation, with orientation notifications.
#pragma once

#include <string>

namespace ui {

// The device: its model identifier and its orientation. The orientation comes from the host's
// motion source through setOrientation; while notifications are switched on, each change is
// posted as kOrientationDidChangeNotification (object: the orientation as a core::Value integer,
// sender: the Device).
class Device {
 public:
  // 0 unknown, 1 portrait, 2 portrait upside down, 3 landscape left, 4 landscape right,
  // 5 face up, 6 face down.
  enum Orientation {
    OrientationUnknown = 0,
    OrientationPortrait = 1,
    OrientationPortraitUpsideDown = 2,
    OrientationLandscapeLeft = 3,
    OrientationLandscapeRight = 4,
    OrientationFaceUp = 5,
    OrientationFaceDown = 6,
  };
  static constexpr const char* kOrientationDidChangeNotification = "DeviceOrientationDidChangeNotification";

  static Device& current();

  const std::string& modelIdentifier() const { return mModel; }
  void setModelIdentifier(std::string model) { mModel = std::move(model); }

  // Unknown (0) while notifications are switched off, as the phone reports.
  int orientation() const { return mGenerating > 0 ? mOrientation : OrientationUnknown; }
  // The host's motion source reports; values outside 0…6 count as unknown.
  void setOrientation(int orientation);

  // Nested: each begin needs its end.
  void beginGeneratingDeviceOrientationNotifications();
  void endGeneratingDeviceOrientationNotifications();
  bool isGeneratingDeviceOrientationNotifications() const { return mGenerating > 0; }

  // Back to the start state (tests).
  void reset();

 private:
  std::string mModel = "iPhone7,2";
  int mOrientation = OrientationPortrait;
  int mGenerating = 0;
};

}  // namespace ui
