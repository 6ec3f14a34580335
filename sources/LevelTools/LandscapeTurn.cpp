// The turn that shows landscape-sized content on the portrait window for the side the device
// lies on: a quarter turn, then the shift that puts its centre on the window's centre.
#include "LevelTools/LandscapeTurn.h"

#include <numbers>

#include "App/Dimens.h"

std::optional<gfx::AffineTransform> LandscapeTurn::transform(core::DeviceOrientation orientation) {
  using core::DeviceOrientation;
  if (orientation != DeviceOrientation::LandscapeLeft && orientation != DeviceOrientation::LandscapeRight) {
    return std::nullopt;
  }
  const double d = gScreenHeight / 2 - gScreenWidth / 2;
  const double turn = orientation == DeviceOrientation::LandscapeLeft ? std::numbers::pi / 2 : -std::numbers::pi / 2;
  return gfx::AffineTransform::makeRotation(turn).concat(gfx::AffineTransform::makeTranslation(-d, d));
}
