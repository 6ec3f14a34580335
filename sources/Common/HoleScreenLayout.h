// Where a framed screen puts its dotted background and its glare, from its frame's content insets.
#pragma once

#include <array>
#include <optional>

#include "Platform/Graphics/Geometry.h"

class HoleScreenLayout {
 public:
  // Left, top, right, bottom in points; absent when the frame picture is missing (read as 0).
  using Insets = std::optional<std::array<float, 4>>;

  // The bounds inset by half the left inset on both sides and half the top inset at top and
  // bottom: the dots reach under the frame's inner edge, so no gap shows between them.
  static gfx::Rect dotRect(const gfx::Rect& bounds, const Insets& contentSizes);
  // The upper half of the dotted area.
  static gfx::Rect glareRect(const gfx::Rect& bounds, const Insets& contentSizes);
};
