// The menu turns as a whole; the wheel keeps a square of the screen's width.
#include "App/MenuOrientationRule.h"

#include <cmath>

#include "App/MenuWheelGeometry.h"

bool MenuOrientationRule::follows(long long mode, long long orientation) {
  switch (mode) {
    case kAutoRotate:
      return isTurnable(orientation);
    case kAlwaysPortrait:
      return orientation == 1 || orientation == 2;
    case kAlwaysLandscape:
      return orientation == 3 || orientation == 4;
    default:
      return false;
  }
}

long long MenuOrientationRule::startingOrientation(long long mode, long long lastOrientation,
                                                   long long deviceOrientation) {
  if (mode != kAutoRotate) return lastOrientation;
  return isTurnable(deviceOrientation) ? deviceOrientation : 1;
}

std::optional<int> MenuOrientationRule::orientationAfterSettingsChange(long long mode) {
  if (mode == kAlwaysPortrait) return 1;
  if (mode == kAlwaysLandscape) return 3;
  return std::nullopt;
}

std::optional<MenuOrientationRule::Layout> MenuOrientationRule::layoutFor(int orientation, float screenWidth,
                                                                          float screenHeight) {
  if (!isTurnable(orientation)) return std::nullopt;
  constexpr double kPi = MenuWheelGeometry::kPi;
  const float half = std::round(screenWidth * 0.5f);
  Layout l;
  if (orientation <= 2) {
    l.boundsWidth = screenWidth;
    l.boundsHeight = screenHeight;
    l.rotation = orientation == 1 ? 0.0f : static_cast<float>(kPi);
    l.wheelCentreX = half;
    l.wheelCentreY = l.boundsHeight - half;
  } else {
    l.boundsWidth = screenHeight;
    l.boundsHeight = screenWidth;
    l.rotation = static_cast<float>(orientation == 3 ? kPi / 2 : -kPi / 2);
    l.wheelCentreX = l.boundsWidth - half;
    l.wheelCentreY = half;
  }
  return l;
}
