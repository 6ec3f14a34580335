// Dots drawn once as small pictures, laid out centred; taps beside the current dot turn a page.
#include "Platform/UI/PageControl.h"

#include <algorithm>

#include "Platform/Graphics/Canvas.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Touch.h"

namespace ui {

namespace {
// Draws a bright and a dim dot picture once and gives one of them to an image view per page.
// mCurrent is the chosen page and mDisplayed the one the dots show; they part only when a tap
// comes while deferring is on, until updateCurrentPageDisplay or a setter joins them again.
// Changing the page count rebuilds the image views, while other changes just swap their pictures.
// Only a tap sends value-changed; the setters are silent.
gfx::Image dotImage(float alpha) {
  gfx::OffscreenCanvas c({PageControl::kDotSize, PageControl::kDotSize}, Screen::main().scale());
  c.setFillColor(gfx::Color::gray(1, alpha));
  c.fillEllipse({0, 0, PageControl::kDotSize, PageControl::kDotSize});
  return c.takeImage();
}
}  // namespace

void PageControl::initWithFrame(const gfx::Rect& frame) {
  Control::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
}

void PageControl::setNumberOfPages(int pages) {
  mPages = std::max(0, pages);
  // Going from 5 pages to 3 with page 4 current leaves page 2; with no pages the current page is
  // 0.
  mCurrent = std::clamp(mCurrent, 0, std::max(0, mPages - 1));
  mDisplayed = mCurrent;
  rebuildDots();
}

void PageControl::setCurrentPage(int page) {
  mCurrent = std::clamp(page, 0, std::max(0, mPages - 1));
  mDisplayed = mCurrent;
  updateDots();
}

void PageControl::setHidesForSinglePage(bool hides) {
  mHidesForSinglePage = hides;
  updateDots();
}

void PageControl::updateCurrentPageDisplay() {
  mDisplayed = mCurrent;
  updateDots();
}

gfx::Size PageControl::sizeForNumberOfPages(int pages) const {
  const int n = std::max(0, pages);
  // Gaps lie only between dots: 3 pages take 3 * 7 + 2 * 9 = 39. With no pages the inner max keeps
  // the gap count from going negative.
  return {n * kDotSize + std::max(0, n - 1) * kDotSpacing, kHeight};
}

gfx::Size PageControl::sizeThatFits(gfx::Size) const { return sizeForNumberOfPages(mPages); }

void PageControl::rebuildDots() {
  for (auto& d : mDots) d->removeFromSuperview();
  mDots.clear();
  for (int i = 0; i < mPages; ++i) {
    auto dot = make<ImageView>(gfx::Rect{0, 0, kDotSize, kDotSize});
    dot->setUserInteractionEnabled(false);
    addSubview(dot);
    mDots.push_back(dot);
  }
  setNeedsLayout();
  updateDots();
}

void PageControl::updateDots() {
  // Made on the first call and shared by all page controls, so the screen's scale must be
  // configured before then.
  static const gfx::Image on = dotImage(1), off = dotImage(0.35f);
  for (int i = 0; i < static_cast<int>(mDots.size()); ++i) mDots[i]->setImage(i == mDisplayed ? on : off);
  if (mHidesForSinglePage) setAlpha(mPages <= 1 ? 0 : 1);
}

void PageControl::layoutSubviews() {
  const gfx::Size all = sizeForNumberOfPages(mPages);
  float x = (bounds().size.width - all.width) / 2;
  for (auto& d : mDots) {
    const gfx::Size s = d->frame().size;
    d->setFrame({x, (bounds().size.height - s.height) / 2, s.width, s.height});
    x += s.width + kDotSpacing;
  }
}

void PageControl::endTracking(const Touch* touch, const Event*) {
  if (!touch || mPages <= 1 || !isTouchInside()) return;
  const gfx::Point p = touch->locationInView(this);
  // The side is judged from the dot the user sees lit, but the step below counts from mCurrent, so
  // repeated taps under deferring still advance.
  const float mid = mDisplayed < static_cast<int>(mDots.size()) ? mDots[mDisplayed]->frame().midX()
                                                                : bounds().size.width / 2;
  const int page = std::clamp(mCurrent + (p.x < mid ? -1 : 1), 0, mPages - 1);
  // A tap past the first or last page is clamped back to the same page and sends nothing.
  if (page == mCurrent) return;
  mCurrent = page;
  if (!mDefers) mDisplayed = mCurrent;
  updateDots();
  sendActionsForControlEvents(ControlEvent::ValueChanged);
}

std::optional<std::string> PageControl::shownText() const {
  return std::to_string(mDisplayed + 1) + " of " + std::to_string(mPages);
}

}  // namespace ui
