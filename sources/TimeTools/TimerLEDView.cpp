// The timers' LED: the timer digits with an up arrow above and a down arrow below the hours,
// minutes and seconds, whose pair blinks while that unit is edited.
#include "TimeTools/TimerLEDView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Common/Extensions/ImageExtensions.h"
#include "Platform/UI/ImageView.h"

// Adds a pair of arrows around each unit's digits and blinks a pair by alternating its idle and
// lit images. The arrows are placed from the digits' frames, so the base class has to build the
// digits first. The stored pairs are then started and stopped by unit, and the separators' centres
// are read from the same layout.
void TimerLEDView::initWithFrame(const gfx::Rect& frame) { initWithFrameAndType(frame, kTimerType); }

void TimerLEDView::initSubviews() {
  LEDView::initSubviews();
  const gfx::Image idleUp = loadImageWithName("timer_arrow_backlit.png");
  const gfx::Image litUp = loadImageWithName("timer_arrow.png");
  const gfx::Image idleDown = imageRotatedByDegrees(idleUp, 180);
  const gfx::Image litDown = imageRotatedByDegrees(litUp, 180);

  const ui::View& firstDigit = *mLEDDigitViews[0][0];
  const float H = firstDigit.frame().size.height;
  // The digits lean right, so an arrow above a pair sits further right than one below it.
  const float d = std::round(H * std::tan(kSlantDegrees * std::numbers::pi / 180.0) * 0.5);
  const int half = static_cast<int>(std::trunc(idleUp.size().width)) / 2;
  const float A = std::trunc(litUp.size().height);

  for (int u = 0; u < 3; ++u) {
    const gfx::Rect tens = mLEDDigitViews[static_cast<std::size_t>(u)][0]->frame();
    const gfx::Rect units = mLEDDigitViews[static_cast<std::size_t>(u)][1]->frame();
    // Left edge that centres an arrow on its two digits: with digits from 10 to 50 and an arrow 21
    // wide, the centre is 30, half is 10 and c is 20.
    const float c = std::trunc(tens.minX() + (units.maxX() - tens.minX()) / 2) - static_cast<float>(half);
    for (int which = 0; which < 2; ++which) {
      const gfx::Image& idle = which == 0 ? idleUp : idleDown;
      const gfx::Image& lit = which == 0 ? litUp : litDown;
      auto arrow = ui::allocate<ui::ImageView>();
      arrow->initWithImage(ui::StretchableImage(idle));
      arrow->setHighlightedImage(ui::StretchableImage(lit));
      arrow->setAnimationImages({idle, lit});
      arrow->setAnimationDuration(kBlinkDuration);
      const gfx::Point origin = which == 0 ? gfx::Point{c + d, tens.minY() - A} : gfx::Point{c - d, tens.maxY()};
      arrow->setFrame(gfx::Rect(origin.x, origin.y, idle.size().width, idle.size().height));
      addSubview(arrow);
      mArrowViews[static_cast<std::size_t>(u)][static_cast<std::size_t>(which)] = arrow;
    }
  }
}

void TimerLEDView::startAnimate(std::int32_t unit) {
  unit = std::clamp<std::int32_t>(unit, 0, 2);
  for (auto& arrow : mArrowViews[static_cast<std::size_t>(unit)]) {
    // An arrow already blinking is left alone, so repeated calls during one edit don't restart its
    // cycle.
    if (arrow && !arrow->isAnimating()) arrow->startAnimating();
  }
}

void TimerLEDView::stopAnimation(std::int32_t unit) {
  if (unit < 0 || unit > 2) return;
  for (auto& arrow : mArrowViews[static_cast<std::size_t>(unit)]) {
    if (arrow && arrow->isAnimating()) arrow->stopAnimating();
  }
}

std::int32_t TimerLEDView::getRightOfUnit(std::int32_t unit) const {
  if (unit < 0 || unit > 2) return 0;
  const auto& separator = mColonView[static_cast<std::size_t>(unit)];
  // The centre is cut to whole points, so 63.5 gives 63; a separator that isn't built yet gives 0.
  return separator ? static_cast<std::int32_t>(std::trunc(separator->frame().midX())) : 0;
}

ui::ImageView* TimerLEDView::arrowView(int unit, int which) const {
  if (unit < 0 || unit > 2 || which < 0 || which > 1) return nullptr;
  return mArrowViews[static_cast<std::size_t>(unit)][static_cast<std::size_t>(which)].get();
}
