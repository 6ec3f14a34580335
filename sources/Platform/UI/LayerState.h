// The animatable properties of a layer, as one value: the model holds one, the presentation another.
#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"

namespace ui {

struct LayerState {
  gfx::Rect bounds;
  gfx::Point position;
  gfx::Point anchorPoint{0.5f, 0.5f};
  gfx::AffineTransform transform;
  float opacity = 1;
  gfx::Color backgroundColor = gfx::Color::clear();
  gfx::Color borderColor = gfx::Color::black();
  float borderWidth = 0;
  float cornerRadius = 0;
  gfx::Color shadowColor = gfx::Color::black();
  gfx::Size shadowOffset{0, -3};
  float shadowRadius = 3;
  float shadowOpacity = 0;

  // Maps the layer's bounds space into its superlayer's space:
  // q ↦ position + transform(q − bounds.origin − anchorPoint·bounds.size).
  gfx::AffineTransform toSuperlayer() const;
  // The bounding box of the transformed bounds in the superlayer's space.
  gfx::Rect frame() const;

  bool operator==(const LayerState&) const = default;
};

}  // namespace ui
