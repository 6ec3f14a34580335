// The turn that shows landscape-sized content on the portrait window for the side the device
// lies on: a quarter turn, then the shift that puts its centre on the window's centre.
#pragma once

#include <optional>

#include "Platform/Core/DeviceOrientation.h"
#include "Platform/Graphics/Geometry.h"

class LandscapeTurn {
 public:
  // For the two landscape sides; none for any other orientation (the content keeps its side).
  static std::optional<gfx::AffineTransform> transform(core::DeviceOrientation orientation);
};
