// The dotted background view shared by the dotted screens.
#include "Common/DotBackground.h"

#include "Common/Extensions/ImageExtensions.h"

std::shared_ptr<ui::View> makeDotBackground(const gfx::Rect& frame) {
  auto dots = ui::make<ui::View>(frame);
  dots->setUserInteractionEnabled(false);
  dots->setBackgroundPattern(loadImageWithName("tile_dot.png"));
  return dots;
}
