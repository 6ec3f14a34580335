// Insets of a rectangle's four sides (positive values shrink it).
#pragma once

#include "Platform/Graphics/Geometry.h"

namespace ui {

struct EdgeInsets {
  float top = 0, left = 0, bottom = 0, right = 0;

  constexpr EdgeInsets() = default;
  constexpr EdgeInsets(float t, float l, float b, float r) : top(t), left(l), bottom(b), right(r) {}

  gfx::Rect apply(const gfx::Rect& r) const {
    return {r.origin.x + left, r.origin.y + top, r.size.width - left - right, r.size.height - top - bottom};
  }
  constexpr bool operator==(const EdgeInsets&) const = default;
};

}  // namespace ui
