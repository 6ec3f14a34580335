// Dots re-dressed with the two pictures, each taking its picture's size at its own origin.
#include "SensorMeters/UICustomPageControl.h"

// The width comes from numberOfPages() after the base call, not from the argument, so it follows
// the count the base class holds. Three pages give a frame 60 wide and 20 high at the old origin.
void UICustomPageControl::setNumberOfPages(int pages) {
  ui::PageControl::setNumberOfPages(pages);
  const gfx::Rect f = frame();
  setFrame({f.origin.x, f.origin.y, kDotCell * numberOfPages(), kDotCell});
}

void UICustomPageControl::setCurrentPage(int page) {
  ui::PageControl::setCurrentPage(page);
  updateDots();
}

void UICustomPageControl::updateCurrentPageDisplay() {
  ui::PageControl::updateCurrentPageDisplay();
  updateDots();
}

void UICustomPageControl::endTracking(const ui::Touch* touch, const ui::Event* event) {
  ui::PageControl::endTracking(touch, event);
  updateDots();
}

void UICustomPageControl::sizeToFitHeight() {
  const gfx::Rect f = frame();
  const gfx::Size fit = sizeThatFits(f.size);
  setFrame({f.origin.x, f.origin.y, fit.width, kDotCell});
}

void UICustomPageControl::setImageNormal(const gfx::Image& image) {
  mImageNormal = image;
  updateDots();
}

void UICustomPageControl::setImageCurrent(const gfx::Image& image) {
  mImageCurrent = image;
  updateDots();
}

// The base update runs first and the pictures go over its result: each dot keeps its origin and
// changes only its size.
void UICustomPageControl::updateDots() {
  ui::PageControl::updateDots();
  // One picture is enough to go on. Dots of the other kind then take the unset image and its size.
  if (!mImageNormal && !mImageCurrent) return;
  const auto& all = dots();
  for (int i = 0; i < static_cast<int>(all.size()); ++i) {
    const gfx::Image& image = i == displayedPage() ? mImageCurrent : mImageNormal;
    all[i]->setImage(image);
    const gfx::Rect f = all[i]->frame();
    all[i]->setFrame({f.origin.x, f.origin.y, image.size().width, image.size().height});
  }
}
