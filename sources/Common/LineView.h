// A dashed vertical guide line one point in from the view's left edge (protractor, ruler).
#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/UI/View.h"

class LineView : public ui::View {
 public:
  // Transparent background, black line.
  void initWithFrame(const gfx::Rect& frame) override;
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;

  gfx::Color lineColor() const { return mLineColor; }
  void setLineColor(gfx::Color color);

 private:
  gfx::Color mLineColor = gfx::Color::black();
};
