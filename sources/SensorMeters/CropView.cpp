// Two half-black bands and a white outline.
#include "SensorMeters/CropView.h"

#include <cmath>

#include "Platform/Graphics/Canvas.h"

// Paints dark bands above and below a centred square as wide as the view and outlines that square
// in white.
void CropView::initWithFrame(const gfx::Rect& frame) {
  ui::View::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
  setUserInteractionEnabled(false);
}

void CropView::drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) {
  const float w = std::trunc(bounds().size.width), h = bounds().size.height;
  // A 320 by 480 view gives bands of 80 points, so the square runs from y 80 to 400.
  const float band = std::trunc((h - w) / 2);
  canvas.clearRect(rect);
  canvas.setFillColor(gfx::Color::gray(0, 0.5f));
  canvas.fillRect({0, 0, w, band});
  canvas.fillRect({0, h - band, w, band});
  canvas.setStrokeColor(gfx::Color::white());
  canvas.setLineWidth(1);
  canvas.strokeRect({0, band, w, w});
}
