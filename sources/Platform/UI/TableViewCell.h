// One row of a table: a content view with a title label, a detail label (value-1 style) and an
// image, an accessory view at the right, a background view and a background shown while the row
// is highlighted or selected. Rows are reused by their identifier.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Graphics/Canvas.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

namespace ui {

enum class TableViewCellStyle {
  Default,  // image and title
  Value1,   // image, title on the left, detail on the right
};

enum class TableViewCellSelectionStyle { None, Blue, Gray };

class TableViewCell : public View {
 public:
  static constexpr float kDefaultHeight = 44;
  static constexpr float kMargin = 15;
  // Left and right of the line drawn under a row when the table draws separators.
  static constexpr float kSeparatorInset = 15;

  void initWithFrame(const gfx::Rect& frame) override;
  // The frame is (0, 0, 320, 44) until the table places the row.
  virtual void initWithStyle(TableViewCellStyle style, const std::string& reuseIdentifier);

  const std::string& reuseIdentifier() const { return mReuseIdentifier; }
  TableViewCellStyle style() const { return mStyle; }

  View& contentView() const { return *mContentView; }
  Label& textLabel() const { return *mTextLabel; }
  // nullptr in the default style.
  Label* detailTextLabel() const { return mDetailLabel.get(); }
  ImageView& imageView() const { return *mImageView; }

  View* accessoryView() const { return mAccessoryView.get(); }
  void setAccessoryView(std::shared_ptr<View> view);
  View* backgroundView() const { return mBackgroundView.get(); }
  void setBackgroundView(std::shared_ptr<View> view);
  View* selectedBackgroundView() const { return mSelectedBackgroundView.get(); }
  void setSelectedBackgroundView(std::shared_ptr<View> view);

  TableViewCellSelectionStyle selectionStyle() const { return mSelectionStyle; }
  void setSelectionStyle(TableViewCellSelectionStyle style);
  bool isSelected() const { return mSelected; }
  virtual void setSelected(bool selected, bool animated = false);
  bool isHighlighted() const { return mHighlighted; }
  virtual void setHighlighted(bool highlighted, bool animated = false);

  // The labels' colours while the row is highlighted or selected (white unless set).
  void setTextHighlightedColor(const gfx::Paint& color);
  void setDetailHighlightedColor(const gfx::Paint& color);

  // The table's separator line under this row.
  void setSeparatorVisible(bool visible);
  bool isSeparatorVisible() const { return mSeparatorVisible; }

  // Before the table hands a reused row out again: not highlighted, not selected.
  virtual void prepareForReuse();

  void layoutSubviews() override;
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;

 private:
  void updateSelectionLook(bool animated);
  bool showsSelection() const;

  TableViewCellStyle mStyle = TableViewCellStyle::Default;
  std::string mReuseIdentifier;
  std::shared_ptr<View> mContentView;
  std::shared_ptr<Label> mTextLabel;
  std::shared_ptr<Label> mDetailLabel;
  std::shared_ptr<ImageView> mImageView;
  std::shared_ptr<View> mAccessoryView;
  std::shared_ptr<View> mBackgroundView;
  std::shared_ptr<View> mSelectedBackgroundView;
  // The plain fill shown for a selection when no selected background is given.
  std::shared_ptr<View> mDefaultSelectionView;
  TableViewCellSelectionStyle mSelectionStyle = TableViewCellSelectionStyle::Blue;
  bool mSelected = false;
  bool mHighlighted = false;
  bool mSeparatorVisible = false;
  gfx::Paint mTextHighlightedColor{gfx::Color::white()};
  gfx::Paint mDetailHighlightedColor{gfx::Color::white()};
  // The labels' own colours while the highlighted ones are shown.
  std::optional<gfx::Paint> mTextColorAtRest;
  std::optional<gfx::Paint> mDetailColorAtRest;
};

}  // namespace ui
