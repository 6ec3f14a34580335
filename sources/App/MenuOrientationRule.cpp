// The menu turns as a whole; the wheel keeps a square of the screen's width.
#include "App/MenuOrientationRule.h"

#include <cmath>

#include "App/MenuWheelGeometry.h"

// Decides, without any state of its own, whether the menu turns and how it then lies. A caller
// first gets an orientation from the mode, at the start or after a settings change, or tests the
// device's with follows, and then hands it to layoutFor for the numbers to apply. An optional
// without a value means that nothing is to move.
bool MenuOrientationRule::follows(long long mode, core::DeviceOrientation orientation) {
  switch (mode) {
    case kAutoRotate:
      return isTurnable(orientation);
    case kAlwaysPortrait:
      return core::isPortrait(orientation);
    case kAlwaysLandscape:
      return core::isLandscape(orientation);
    default:
      return false;
  }
}

core::DeviceOrientation MenuOrientationRule::startingOrientation(long long mode,
                                                                core::DeviceOrientation lastOrientation,
                                                                core::DeviceOrientation deviceOrientation) {
  if (mode != kAutoRotate) return lastOrientation;
  return isTurnable(deviceOrientation) ? deviceOrientation : core::DeviceOrientation::Portrait;
}

std::optional<core::DeviceOrientation> MenuOrientationRule::orientationAfterSettingsChange(long long mode) {
  if (mode == kAlwaysPortrait) return core::DeviceOrientation::Portrait;
  if (mode == kAlwaysLandscape) return core::DeviceOrientation::LandscapeLeft;
  return std::nullopt;
}

std::optional<MenuOrientationRule::Layout> MenuOrientationRule::layoutFor(core::DeviceOrientation orientation,
                                                                          float screenWidth, float screenHeight) {
  if (!isTurnable(orientation)) return std::nullopt;
  constexpr double kPi = MenuWheelGeometry::kPi;
  // Rounded to whole points, so a width of 375 puts the centre at 188 instead of 187.5.
  const float half = std::round(screenWidth * 0.5f);
  Layout l;
  if (core::isPortrait(orientation)) {
    l.boundsWidth = screenWidth;
    l.boundsHeight = screenHeight;
    l.rotation = orientation == core::DeviceOrientation::Portrait ? 0.0f : static_cast<float>(kPi);
    l.wheelCentreX = half;
    l.wheelCentreY = l.boundsHeight - half;
  } else {
    l.boundsWidth = screenHeight;
    l.boundsHeight = screenWidth;
    l.rotation = static_cast<float>(orientation == core::DeviceOrientation::LandscapeLeft ? kPi / 2 : -kPi / 2);
    // A 320 by 480 screen gets bounds of 480 by 320 here and the centre (320, 160); in portrait
    // the centre is (160, 320). Both lie 80 points from the middle of the bounds.
    l.wheelCentreX = l.boundsWidth - half;
    l.wheelCentreY = half;
  }
  return l;
}
