// Layer geometry: bounds, position, anchor point and transform to the superlayer's space.
#include "Platform/UI/LayerState.h"

namespace ui {

gfx::AffineTransform LayerState::toSuperlayer() const {
  double ox = bounds.origin.x + static_cast<double>(anchorPoint.x) * bounds.size.width;
  double oy = bounds.origin.y + static_cast<double>(anchorPoint.y) * bounds.size.height;
  return gfx::AffineTransform::makeTranslation(-ox, -oy)
      .concat(transform)
      .concat(gfx::AffineTransform::makeTranslation(position.x, position.y));
}

gfx::Rect LayerState::frame() const { return toSuperlayer().apply(bounds); }

}  // namespace ui
