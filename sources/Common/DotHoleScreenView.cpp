// DotHoleScreenView: the dots stay at the back, glare and frame at the front.
#include "Common/DotHoleScreenView.h"

#include "Common/DotBackground.h"

// Keeps a dot view behind the other subviews, at the rectangle dotRect computes from the bounds
// and content sizes, and recomputes it on every layout pass.
void DotHoleScreenView::initWithFrame(const gfx::Rect& frame) {
  HoleScreenView::initWithFrame(frame);
  mDotBackgroundView = makeDotBackground(HoleScreenLayout::dotRect(bounds(), getContentSizes()));
  addSubview(mDotBackgroundView);
  sendSubviewToBack(mDotBackgroundView.get());
}

void DotHoleScreenView::didAddSubview(ui::View& subview) {
  HoleScreenView::didAddSubview(subview);
  // Null until initWithFrame has made the dots, so earlier additions skip this step.
  if (mDotBackgroundView) sendSubviewToBack(mDotBackgroundView.get());
}

void DotHoleScreenView::layoutSubviews() {
  HoleScreenView::layoutSubviews();
  if (mDotBackgroundView) mDotBackgroundView->setFrame(HoleScreenLayout::dotRect(bounds(), getContentSizes()));
}
