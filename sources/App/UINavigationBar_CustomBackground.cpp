// The bar's fill, its two bottom lines and the vertical placement of its items.
#include "App/UINavigationBar_CustomBackground.h"

#include "Common/Extensions/ViewExtensions.h"
#include "Platform/Graphics/Canvas.h"

// Paints a flat fill with two lines along the bottom edge, and lets the base class lay out the
// items before each direct subview is moved to mid-height.
void UINavigationBar_CustomBackground::drawRect(gfx::Canvas& canvas, const gfx::Rect&) {
  const gfx::Rect f{0, 0, frame().size.width, frame().size.height};
  canvas.setFillColor(gfx::Color::fromRGBA8(45, 45, 45));
  canvas.fillRect(f);
  canvas.setFillColor(gfx::Color::fromRGBA8(16, 16, 16));
  // In a bar 44 high the dark line fills row 42 and the light one row 43.
  canvas.fillRect({0, f.size.height - 2, f.size.width, 1});
  canvas.setFillColor(gfx::Color::fromRGBA8(92, 92, 92));
  canvas.fillRect({0, f.size.height - 1, f.size.width, 1});
}

void UINavigationBar_CustomBackground::layoutSubviews() {
  ui::NavigationBar::layoutSubviews();
  const float mid = bounds().size.height / 2;
  // An item 30 high in a bar 44 high gets y = 22 - 15 = 7.
  for (const auto& v : subviews()) setY(*v, mid - v->frame().size.height / 2);
}
