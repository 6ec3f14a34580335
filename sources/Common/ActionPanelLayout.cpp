// The action panel's box and button column.
#include "Common/ActionPanelLayout.h"

#include <cmath>

// Plain arithmetic on the panel's width, margins and anchor; the box is placed in the panel, the
// buttons inside the box.
gfx::Rect ActionPanelLayout::boxFrame() const {
  return {static_cast<float>(leftMargin), anchor.y, static_cast<float>(width - leftMargin - rightMargin), 0};
}

float ActionPanelLayout::arrowFraction() const {
  const int boxWidth = width - leftMargin - rightMargin;
  if (boxWidth <= 0) return 0;
  // Not clamped: an anchor left of the box gives a negative share, one right of it more than 1.
  return (anchor.x - static_cast<float>(leftMargin)) / static_cast<float>(boxWidth);
}

gfx::Rect ActionPanelLayout::buttonFrame(int index, int cornerCap, float buttonHeight, int space) const {
  const float c = static_cast<float>(cornerCap);
  // With a cap of 10, height 40 and space 5, button 2 starts at y = 10 + 2 * 45 = 100.
  return {c, c + static_cast<float>(index) * (buttonHeight + static_cast<float>(space)),
          static_cast<float>(width - 2 * cornerCap - leftMargin - rightMargin), buttonHeight};
}

float ActionPanelLayout::boxHeight(int maxYOfChildren, float cornerCap) {
  return static_cast<float>(maxYOfChildren) + std::trunc(cornerCap);
}
