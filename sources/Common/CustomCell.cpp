// Popup list rows.
#include "Common/CustomCell.h"

#include <cmath>

#include "Common/Extensions/ImageExtensions.h"

// Builds a list row whose check mark and two backgrounds are created up front, while the arrow is
// made on the first setIndicator call. The check mark image is kept by the cell and only swapped
// in and out as the accessory view, so toggling it loads nothing. The arrow is a plain subview
// that layoutSubviews places.
void CustomCell::initWithStyle(ui::TableViewCellStyle, const std::string& reuseIdentifier) {
  ui::TableViewCell::initWithStyle(ui::TableViewCellStyle::Value1, reuseIdentifier);
  mCheckmark = ui::allocate<ui::ImageView>();
  mCheckmark->initWithImage(ui::StretchableImage(loadImageWithName("settings_check_mark.png")));
  const gfx::Rect frame{0, 0, bounds().size.width, bounds().size.height};
  mCellBackground = ui::allocate<CellBackgroundView>();
  mCellBackground->initWithFrame(frame, false);
  mSelectedBackground = ui::allocate<CellBackgroundView>();
  mSelectedBackground->initWithFrame(frame, true);
  setBackgroundView(mCellBackground);
  setSelectedBackgroundView(mSelectedBackground);
}

void CustomCell::setCheckMark() { setAccessoryView(mCheckmark); }

void CustomCell::setUnCheck() { setAccessoryView(nullptr); }

void CustomCell::setIndicator() {
  if (!mIndicator) {
    mIndicator = ui::allocate<ui::ImageView>();
    mIndicator->initWithImage(ui::StretchableImage(loadImageWithName("settings_list_item_arrow.png")));
  }
  // A repeated call finds the arrow attached and only asks for a new layout.
  if (mIndicator->superview() != this) addSubview(mIndicator);
  setNeedsLayout();
}

void CustomCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  if (!mIndicator || mIndicator->superview() != this) return;
  const gfx::Size s = mIndicator->bounds().size;
  const gfx::Rect b = bounds();
  // Rounding keeps the top on a whole point: a 13-point arrow in a 44-point row gives 15.5, so 16.
  mIndicator->setFrame({b.size.width - kIndicatorRightMargin - s.width, std::round((b.size.height - s.height) / 2),
                        s.width, s.height});
}
