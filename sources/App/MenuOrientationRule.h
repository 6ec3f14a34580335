// How the menu turns with the device: which orientations each mode follows, where it starts, and
// the bounds, turn and wheel centre of each orientation.
#pragma once

#include <optional>

#include "Platform/Core/DeviceOrientation.h"

class MenuOrientationRule {
 public:
  // kMenuOrientation: 0 follows the device, 1 portrait only, 2 landscape only.
  static constexpr int kAutoRotate = 0;
  static constexpr int kAlwaysPortrait = 1;
  static constexpr int kAlwaysLandscape = 2;

  // The four upright orientations; flat and unknown do not turn the menu.
  static bool isTurnable(core::DeviceOrientation orientation) { return core::isUpright(orientation); }
  // Mode 1 follows the two portrait orientations, mode 2 the two landscape ones, mode 0 all four;
  // any other mode none.
  static bool follows(long long mode, core::DeviceOrientation orientation);
  // At construction: a fixed mode turns to the orientation stored at the last turn (which may be
  // no orientation at all, then nothing turns); auto turns to the device's, or portrait.
  static core::DeviceOrientation startingOrientation(long long mode, core::DeviceOrientation lastOrientation,
                                                     core::DeviceOrientation deviceOrientation);
  // After the picker closed: the fixed modes turn at once, auto waits for the device.
  static std::optional<core::DeviceOrientation> orientationAfterSettingsChange(long long mode);

  struct Layout {
    float boundsWidth = 0;
    float boundsHeight = 0;
    float rotation = 0;  // radians, clockwise on the screen
    float wheelCentreX = 0;
    float wheelCentreY = 0;
  };
  // For an upright orientation on a portrait screen of the given size: portrait bounds and the
  // lower square, or landscape bounds and the right-hand square.
  static std::optional<Layout> layoutFor(core::DeviceOrientation orientation, float screenWidth, float screenHeight);
};
