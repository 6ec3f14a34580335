// LedScreenView: the small hole with its dots.
#include "Common/LedScreenView.h"

#include "Common/DotBackground.h"

// Puts a dot matrix behind the framed screen and keeps it there. The base must be initialised
// first, since the dots are sized from the frame picture's insets. Later additions send the dots
// to the back again, and layout refits them to the bounds.
void LedScreenView::initWithFrame(const gfx::Rect& frame) {
  HoleScreenView::initWithFrame(frame, "led_screen_hole_small_ninepatch.png");
  mDotBackgroundView = makeDotBackground(HoleScreenLayout::dotRect(bounds(), getContentSizes()));
  addSubview(mDotBackgroundView);
  sendSubviewToBack(mDotBackgroundView.get());
}

void LedScreenView::didAddSubview(ui::View& subview) {
  ui::View::didAddSubview(subview);
  if (mDotBackgroundView) sendSubviewToBack(mDotBackgroundView.get());
}

void LedScreenView::layoutSubviews() {
  HoleScreenView::layoutSubviews();
  if (mDotBackgroundView) mDotBackgroundView->setFrame(HoleScreenLayout::dotRect(bounds(), getContentSizes()));
}
