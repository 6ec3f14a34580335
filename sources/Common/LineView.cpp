// LineView: 8 points on, 4 off, hard-edged so the dashes stay crisp at any scale.
#include "Common/LineView.h"

#include "Platform/Graphics/Canvas.h"

void LineView::initWithFrame(const gfx::Rect& frame) {
  ui::View::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
  mLineColor = gfx::Color::black();
}

void LineView::setLineColor(gfx::Color color) {
  mLineColor = color;
  setNeedsDisplay();
}

void LineView::drawRect(gfx::Canvas& canvas, const gfx::Rect&) {
  gfx::Canvas::SavedState saved(canvas);
  canvas.setStrokeColor(mLineColor);
  canvas.setLineWidth(1);
  canvas.setAntialias(false);
  canvas.setLineDash({8, 4}, 0);
  canvas.strokeLine(gfx::Point{1, 0}, gfx::Point{1, bounds().size.height});
}
