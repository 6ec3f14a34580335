// Where a framed screen puts its dotted background and its glare.
#include "Common/HoleScreenLayout.h"

gfx::Rect HoleScreenLayout::dotRect(const gfx::Rect& bounds, const Insets& contentSizes) {
  const float cl = contentSizes ? (*contentSizes)[0] : 0;
  const float ct = contentSizes ? (*contentSizes)[1] : 0;
  return {bounds.x() + cl / 2, bounds.y() + ct / 2, bounds.width() - cl, bounds.height() - ct};
}

gfx::Rect HoleScreenLayout::glareRect(const gfx::Rect& bounds, const Insets& contentSizes) {
  gfx::Rect r = dotRect(bounds, contentSizes);
  r.size.height /= 2;
  return r;
}
