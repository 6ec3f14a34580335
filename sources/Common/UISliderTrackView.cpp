// Cutting and drawing the slider track.
#include "Common/UISliderTrackView.h"

#include <algorithm>
#include <cmath>

#include "Common/Extensions/ImageExtensions.h"
#include "Platform/UI/Slider.h"

// Draws a slider's track from four pieces cut once out of the strip picture. The view stores no
// value: each drawRect reads the value and range from the slider that is its superview, turns them
// into a fraction and lets layout split the width. updateTrack therefore only has to request a
// redraw.
void UISliderTrackView::initWithFrame(const gfx::Rect& frame) {
  ui::View::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
  setUserInteractionEnabled(false);
  initImages();
}

void UISliderTrackView::initImages() {
  const gfx::Image strip = loadImageWithName("settings_slider.png");
  if (strip.isNull()) return;
  const float w = strip.size().width, h = strip.size().height;
  // A 90-point strip gives heads of 10 and bodies of 20, cut at 0, 10, 60 and 80; the middle third
  // is left out.
  const float head = std::round(w / 9), body = std::round(2 * w / 9);
  imgMinHead = imageInRect(strip, {0, 0, head, h});
  imgMinBody = imageInRect(strip, {head, 0, body, h});
  imgMaxBody = imageInRect(strip, {std::round(2 * w / 3), 0, body, h});
  imgMaxHead = imageInRect(strip, {std::round(8 * w / 9), 0, head, h});
}

void UISliderTrackView::updateTrack() { setNeedsDisplay(); }

float UISliderTrackView::valueFraction(float value, float minimum, float maximum) {
  const float range = maximum - minimum;
  // Written as a negation so that a NaN range is caught as well as an empty or reversed one.
  if (!(range > 0) || !std::isfinite(range) || !std::isfinite(value)) return 0;
  return std::clamp((value - minimum) / range, 0.0f, 1.0f);
}

// Width 200, both heads 10 and f 0.25: c is 10, A 180 and L 160. The low body covers 20 to 60, the
// high body 60 to 180, and the end head 180 to 190. Heights stay 0 because drawRect supplies them.
UISliderTrackView::Parts UISliderTrackView::layout(float width, float m, float maxHeadW, float f) {
  if (!std::isfinite(f)) f = 0;
  f = std::clamp(f, 0.0f, 1.0f);
  const float c = std::trunc(m);
  const float A = std::trunc(width - 2 * c);
  // In a view too narrow for both heads the bodies shrink to nothing instead of going negative.
  const float L = std::max(0.0f, A - m - maxHeadW);
  Parts p;
  p.minHead = {m, 0, m, 0};
  p.minBody = {c + m, 0, f * L, 0};
  p.maxBody = {c + m + f * L, 0, (1 - f) * L, 0};
  p.maxHead = {c + A - maxHeadW, 0, maxHeadW, 0};
  return p;
}

void UISliderTrackView::drawRect(gfx::Canvas& canvas, const gfx::Rect&) {
  auto* slider = dynamic_cast<ui::Slider*>(superview());
  if (!slider || imgMinHead.isNull()) return;
  const float f = valueFraction(slider->value(), slider->minimumValue(), slider->maximumValue());
  const Parts p = layout(bounds().size.width, imgMinHead.size().width, imgMaxHead.size().width, f);
  const float h = imgMinBody.size().height;
  canvas.drawImage(imgMinHead, gfx::Point{p.minHead.origin.x, 0});
  if (p.minBody.size.width > 0) canvas.drawImage(imgMinBody, gfx::Rect{p.minBody.origin.x, 0, p.minBody.size.width, h});
  if (p.maxBody.size.width > 0) canvas.drawImage(imgMaxBody, gfx::Rect{p.maxBody.origin.x, 0, p.maxBody.size.width, h});
  canvas.drawImage(imgMaxHead, gfx::Point{p.maxHead.origin.x, 0});
}
