// BaseActionView: the veil and the box; the box's height follows its content.
#include "Common/BaseActionView.h"

#include <cmath>

#include "Common/ActionPanelLayout.h"

// Sets up the veil, then builds the box and fits it to its content. The margins, anchor and width
// are stored before initSubviews because the box layout reads them, and the box must exist before
// initSubviewsOfBorderView measures its children. Both steps are virtual calls, so a subclass's
// version runs from here.
void BaseActionView::initWithFrame(const gfx::Rect& frame, int leftMargin, int rightMargin, gfx::Point anchorPoint) {
  BaseView::initWithFrame(frame);
  setBackgroundColor(gfx::Color(0, 0, 0, 0.4f));
  mLeftMargin = leftMargin;
  mRightMargin = rightMargin;
  mArrowPosition = anchorPoint;
  const float w = bounds().size.width;
  // Casting a float outside int's range is undefined, so huge values, and NaN, which fails the
  // comparison, become 0.
  mWidth = std::fabs(w) < 1e9f ? static_cast<int>(w) : 0;
  initSubviews();
  initSubviewsOfBorderView();
}

void BaseActionView::initSubviews() {
  const ActionPanelLayout layout{mWidth, mLeftMargin, mRightMargin, mArrowPosition};
  mBorderView = ui::make<UIBorderView>(layout.boxFrame(), kBorderAnchorTop, layout.arrowFraction());
  mBorderView->setUserInteractionEnabled(true);
  addSubview(mBorderView);
}

void BaseActionView::initSubviewsOfBorderView() {
  gfx::Rect f = mBorderView->frame();
  // Only the height changes; the box keeps its origin and width.
  f.size.height = ActionPanelLayout::boxHeight(getMaxYOfChildren(), mBorderView->getCornerCapSize());
  mBorderView->setFrame(f);
}

int BaseActionView::getMaxYOfChildren() const {
  int maxY = 0;
  for (const auto& child : mBorderView->subviews()) {
    const float bottom = child->frame().maxY();
    const int y = std::fabs(bottom) < 1e9f ? static_cast<int>(bottom) : 0;
    if (y > maxY) maxY = y;
  }
  return maxY;
}
