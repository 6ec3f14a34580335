// The teslameter's threshold line.
#include "SensorMeters/ThresholdLineView.h"

#include "Platform/Graphics/Canvas.h"

void ThresholdLineView::initWithFrame(const gfx::Rect& frame) {
  ui::View::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
  setUserInteractionEnabled(false);
  mLabel = ui::make<ui::Label>(gfx::Rect::zero());
  mLabel->setBackgroundColor(gfx::Color::clear());
  mLabel->setTextAlignment(gfx::TextAlignment::Left);
  mLabel->setFont(gfx::Font::systemFont(9));
  mLabel->setTextColor(gfx::Color(1.0f, 201 / 255.0f, 67 / 255.0f, 0.5f));
  mLabel->setText(" Alert threshold");
  mLabel->sizeToFit();
  // Hangs below the one-point view; the view does not clip it.
  addSubview(mLabel);
}

void ThresholdLineView::drawRect(gfx::Canvas& canvas, const gfx::Rect&) {
  const gfx::Color c(1.0f, 201 / 255.0f, 67 / 255.0f, 0.6f);
  canvas.setFillColor(c);
  canvas.setStrokeColor(c);
  canvas.setLineWidth(1);
  // Half a point down, so the whole point of the line lies inside the view.
  canvas.strokeLine({0, 0.5f}, {bounds().size.width, 0.5f});
}
