// How the menu turns with the device: which orientations each mode follows, where it starts, and
// the bounds, turn and wheel centre of each orientation.
#pragma once

#include <optional>

class MenuOrientationRule {
 public:
  // kMenuOrientation: 0 follows the device, 1 portrait only, 2 landscape only.
  static constexpr int kAutoRotate = 0;
  static constexpr int kAlwaysPortrait = 1;
  static constexpr int kAlwaysLandscape = 2;

  static bool isTurnable(long long orientation) { return orientation >= 1 && orientation <= 4; }
  // Mode 1 follows 1 and 2, mode 2 follows 3 and 4, mode 0 all four; any other mode none.
  static bool follows(long long mode, long long orientation);
  // At construction: a fixed mode turns to the orientation stored at the last turn (which may be
  // no orientation at all, then nothing turns); auto turns to the device's, or portrait.
  static long long startingOrientation(long long mode, long long lastOrientation, long long deviceOrientation);
  // After the picker closed: the fixed modes turn at once, auto waits for the device.
  static std::optional<int> orientationAfterSettingsChange(long long mode);

  struct Layout {
    float boundsWidth = 0;
    float boundsHeight = 0;
    float rotation = 0;  // radians, clockwise on the screen
    float wheelCentreX = 0;
    float wheelCentreY = 0;
  };
  // For orientation 1 to 4 on a portrait screen of the given size: portrait bounds and the lower
  // square, or landscape bounds and the right-hand square.
  static std::optional<Layout> layoutFor(int orientation, float screenWidth, float screenHeight);
};
