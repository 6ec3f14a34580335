// The crop editor's overlay: darkens the photo above and below the square and outlines it; it
// takes no touches, so they reach the zooming square beneath.
#pragma once

#include "Platform/UI/View.h"

class CropView : public ui::View {
 public:
  void initWithFrame(const gfx::Rect& frame) override;
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;
};
