// The action panel's box under its anchor point and the column of buttons inside it.
#pragma once

#include "Platform/Graphics/Geometry.h"

struct ActionPanelLayout {
  int width = 0;  // the panel's width, whole points
  int leftMargin = 0;
  int rightMargin = 0;
  gfx::Point anchor;

  // The box: from the left margin at the anchor's height, as wide as the panel less both margins;
  // its height is set once its content is in.
  gfx::Rect boxFrame() const;
  // Where the arrow sits along the box's top: the anchor's share of the box width (0 for a box
  // without width).
  float arrowFraction() const;
  // The i-th button: at the corner inset, one under the other with the space between them.
  gfx::Rect buttonFrame(int index, int cornerCap, float buttonHeight, int space) const;
  // The box's height: its lowest child's bottom plus a margin as deep as the corner.
  static float boxHeight(int maxYOfChildren, float cornerCap);
};
