// The row of the popup lists: value-1 style, backgrounds drawn by CellBackgroundView (normal and
// selected), an optional check mark and an optional arrow.
#pragma once

#include <memory>
#include <string>

#include "Common/CellBackgroundView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/TableViewCell.h"

class CustomCell : public ui::TableViewCell {
 public:
  // The arrow's right edge lies this far from the row's right edge.
  static constexpr float kIndicatorRightMargin = 20;

  // Always the value-1 style, whatever style is asked for.
  void initWithStyle(ui::TableViewCellStyle style, const std::string& reuseIdentifier) override;

  // The backgrounds whose positions the owner sets.
  CellBackgroundView* cellBackground() const { return mCellBackground.get(); }
  CellBackgroundView* selectedCellBackground() const { return mSelectedBackground.get(); }

  void setCheckMark();
  void setUnCheck();
  void setIndicator();

  void layoutSubviews() override;

 private:
  std::shared_ptr<CellBackgroundView> mCellBackground;
  std::shared_ptr<CellBackgroundView> mSelectedBackground;
  std::shared_ptr<ui::ImageView> mCheckmark;
  std::shared_ptr<ui::ImageView> mIndicator;
};
