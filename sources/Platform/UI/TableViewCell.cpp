// Row layout in the default and value-1 styles, and the highlighted and selected looks.
#include "Platform/UI/TableViewCell.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Builds a row from a content view holding labels and an image, with optional accessory and
// background views beside or beneath it, and places them by hand. The selected and highlighted
// flags are two inputs to one look: setters that change either, or anything the look is made of,
// end in updateSelectionLook, which puts the right fill in place and swaps the label colours.
// Geometry is left to layoutSubviews, which the view setters request. The separator is painted by
// the cell itself in drawRect. An init method must run before the labels or the content view are
// used.
constexpr float kImageTextGap = 15;
constexpr float kAccessoryGap = 10;

// A solid paint never equals a pattern, and two patterns are equal when their pixels are, even if
// they are separate images.
bool samePaint(const gfx::Paint& a, const gfx::Paint& b) {
  if (a.isSolid() != b.isSolid()) return false;
  if (a.isSolid()) return a.color() == b.color();
  return a.patternImage().samePixels(b.patternImage());
}

gfx::Color selectionFill(TableViewCellSelectionStyle style) {
  return style == TableViewCellSelectionStyle::Blue ? gfx::Color::fromRGBA8(4, 113, 227)
                                                    : gfx::Color::fromRGBA8(160, 160, 160);
}

}  // namespace

void TableViewCell::initWithFrame(const gfx::Rect& frame) {
  View::initWithFrame(frame);
  setBackgroundColor(gfx::Color::white());
  mContentView = make<View>(bounds());
  // Clear, so that the background and selection views beneath show through.
  mContentView->setBackgroundColor(gfx::Color::clear());
  addSubview(mContentView);
  mImageView = make<ImageView>();
  mContentView->addSubview(mImageView);
  mTextLabel = make<Label>();
  mTextLabel->setBackgroundColor(gfx::Color::clear());
  mContentView->addSubview(mTextLabel);
}

void TableViewCell::initWithStyle(TableViewCellStyle style, const std::string& reuseIdentifier) {
  // Must come first: it makes the content view that the detail label is added to below.
  initWithFrame({0, 0, 320, kDefaultHeight});
  mStyle = style;
  // A cell set up through initWithFrame alone keeps an empty identifier, and the table does not
  // pool such cells.
  mReuseIdentifier = reuseIdentifier;
  if (style == TableViewCellStyle::Value1) {
    mDetailLabel = make<Label>();
    mDetailLabel->setBackgroundColor(gfx::Color::clear());
    mDetailLabel->setTextAlignment(gfx::TextAlignment::Right);
    mDetailLabel->setTextColor(gfx::Color::fromRGBA8(142, 142, 147));
    mContentView->addSubview(mDetailLabel);
  }
}

// The view goes on the cell, not in the content view, so that layoutSubviews can narrow the
// content to make room. Its current size is kept; only its position is set there.
void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
  if (view == mAccessoryView) return;
  if (mAccessoryView) mAccessoryView->removeFromSuperview();
  mAccessoryView = std::move(view);
  if (mAccessoryView) addSubview(mAccessoryView);
  setNeedsLayout();
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view) {
  if (view == mBackgroundView) return;
  if (mBackgroundView) mBackgroundView->removeFromSuperview();
  mBackgroundView = std::move(view);
  // Index 0 puts it under a selection view that may already be showing.
  if (mBackgroundView) insertSubview(mBackgroundView, 0);
  setNeedsLayout();
}

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
  if (view == mSelectedBackgroundView) return;
  if (mSelectedBackgroundView) mSelectedBackgroundView->removeFromSuperview();
  mSelectedBackgroundView = std::move(view);
  // The new view is attached only if the row is selected or highlighted now; otherwise it waits
  // for the next selection.
  updateSelectionLook(false);
  setNeedsLayout();
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style) {
  if (style == mSelectionStyle) return;
  mSelectionStyle = style;
  // The default fill is made once and kept, so a change of style has to recolour it.
  if (mDefaultSelectionView) mDefaultSelectionView->setBackgroundColor(selectionFill(style));
  updateSelectionLook(false);
}

// The look depends on either flag, so clearing the selection of a row that is still highlighted
// leaves the fill in place.
void TableViewCell::setSelected(bool selected, bool animated) {
  if (selected == mSelected) return;
  mSelected = selected;
  updateSelectionLook(animated);
}

void TableViewCell::setHighlighted(bool highlighted, bool animated) {
  if (highlighted == mHighlighted) return;
  mHighlighted = highlighted;
  updateSelectionLook(animated);
}

void TableViewCell::setTextHighlightedColor(const gfx::Paint& color) {
  mTextHighlightedColor = color;
  updateSelectionLook(false);
}

void TableViewCell::setDetailHighlightedColor(const gfx::Paint& color) {
  mDetailHighlightedColor = color;
  updateSelectionLook(false);
}

void TableViewCell::setSeparatorVisible(bool visible) {
  if (visible == mSeparatorVisible) return;
  mSeparatorVisible = visible;
  // The line is painted in drawRect and is no subview, so a redraw is needed.
  setNeedsDisplay();
}

// Resets only the two flags and their look, without animation. Texts, images and the accessory
// stay from the previous row, so the data source must set each of them again.
void TableViewCell::prepareForReuse() {
  mHighlighted = false;
  mSelected = false;
  updateSelectionLook(false);
}

bool TableViewCell::showsSelection() const {
  return (mSelected || mHighlighted) && mSelectionStyle != TableViewCellSelectionStyle::None;
}

// Can be called repeatedly in the same state. It picks the fill to show, takes away the other one,
// then shows or removes the chosen fill, and last swaps the label colours.
void TableViewCell::updateSelectionLook(bool animated) {
  const bool show = showsSelection();
  View* selectionView = mSelectedBackgroundView.get();
  // The default fill is made only when a row is first lit without a selected background of its
  // own.
  if (show && !selectionView) {
    if (!mDefaultSelectionView) {
      mDefaultSelectionView = make<View>(bounds());
      mDefaultSelectionView->setBackgroundColor(selectionFill(mSelectionStyle));
    }
    selectionView = mDefaultSelectionView.get();
  }
  // The selection picture lies over the background and under the content.
  for (View* v : {static_cast<View*>(mSelectedBackgroundView.get()), static_cast<View*>(mDefaultSelectionView.get())}) {
    if (!v || v == selectionView) continue;
    v->removeFromSuperview();
  }
  if (show && selectionView) {
    const std::shared_ptr<View> keep = selectionView == mSelectedBackgroundView.get() ? mSelectedBackgroundView
                                                                                       : mDefaultSelectionView;
    if (keep->superview() != this) {
      if (mBackgroundView) {
        insertSubviewAbove(keep, mBackgroundView.get());
      } else {
        insertSubview(keep, 0);
      }
    }
    keep->setFrame(bounds());
    // An earlier fade may have left the view transparent. Restoring it outside animation makes a
    // selection appear at once even when the caller is animating.
    View::performWithoutAnimation([&] { keep->setAlpha(1); });
  } else {
    for (const std::shared_ptr<View>& v : {mSelectedBackgroundView, mDefaultSelectionView}) {
      if (!v || v->superview() != this) continue;
      if (animated) {
        // Weak pointers keep the pending fade from holding on to a cell or view that was dropped
        // meanwhile. Once the fade ends the alpha goes back to 1, ready for the next selection.
        std::weak_ptr<View> weak = v;
        std::weak_ptr<View> self = weak_from_this();
        View::animate(0.3, [&] { v->setAlpha(0); }, [weak, self](bool) {
          auto view = weak.lock();
          auto cell = std::dynamic_pointer_cast<TableViewCell>(self.lock());
          // A row selected again meanwhile keeps its picture.
          if (view && cell && !cell->showsSelection()) view->removeFromSuperview();
          if (view) View::performWithoutAnimation([&] { view->setAlpha(1); });
        });
      } else {
        v->removeFromSuperview();
      }
    }
  }

  // atRest holds a label's own colour just while the row is lit. It is saved only when empty,
  // since a second call would otherwise save the highlighted colour as the label's own. Black text
  // with a white highlight turns white and then black again; if it was set to red while lit, it no
  // longer matches white and stays red.
  auto swap = [show](Label* label, const gfx::Paint& highlighted, std::optional<gfx::Paint>& atRest) {
    if (!label) return;
    if (show) {
      if (!atRest) atRest = label->textColor();
      label->setTextColor(highlighted);
    } else if (atRest) {
      // A colour set while highlighted is the one to keep.
      if (samePaint(label->textColor(), highlighted)) label->setTextColor(*atRest);
      atRest.reset();
    }
  };
  swap(mTextLabel.get(), mTextHighlightedColor, mTextColorAtRest);
  swap(mDetailLabel.get(), mDetailHighlightedColor, mDetailColorAtRest);
}

void TableViewCell::layoutSubviews() {
  const gfx::Rect b = bounds();
  if (mBackgroundView) mBackgroundView->setFrame(b);
  if (mSelectedBackgroundView) mSelectedBackgroundView->setFrame(b);
  if (mDefaultSelectionView) mDefaultSelectionView->setFrame(b);

  float contentRight = b.size.width;
  if (mAccessoryView) {
    const gfx::Size a = mAccessoryView->frame().size;
    const float x = b.size.width - kMargin - a.width;
    mAccessoryView->setFrame({std::round(x), std::round((b.size.height - a.height) / 2), a.width, a.height});
    // The margin is added back because the text's right edge subtracts it again below. In a row
    // 320 wide, an accessory 20 wide starts at 285, the content ends at 290 and the text at 275,
    // leaving the 10-point gap.
    contentRight = x - kAccessoryGap + kMargin;
  }
  mContentView->setFrame({0, 0, std::max(0.0f, contentRight), b.size.height});
  const gfx::Rect c = mContentView->bounds();

  float x = kMargin;
  const gfx::Size img = mImageView->image().isNull() ? gfx::Size{} : mImageView->image().size();
  if (img.width > 0) {
    mImageView->setFrame({kMargin, std::round((c.size.height - img.height) / 2), img.width, img.height});
    // An image 29 wide moves the title to 15 + 29 + 15 = 59; without an image it starts at 15.
    x = kMargin + img.width + kImageTextGap;
  } else {
    mImageView->setFrame({kMargin, 0, 0, 0});
  }
  const float right = c.size.width - kMargin;
  const float lineH = std::ceil(mTextLabel->font().lineHeight());
  // The title gets its width first and the detail takes what is left. With 290 points available, a
  // title of 200 and a detail of 120, the detail is cut to 290 - 200 - 10 = 80 and starts at 225.
  // A title that fills the space leaves the detail with no width.
  if (mDetailLabel && !mDetailLabel->text().empty()) {
    const float textW = std::ceil(mTextLabel->font().measure(mTextLabel->text()).width);
    const float detailW = std::ceil(mDetailLabel->font().measure(mDetailLabel->text()).width);
    const float available = std::max(0.0f, right - x);
    const float titleW = std::min(textW, available);
    const float detailSpace = std::max(0.0f, available - titleW - kAccessoryGap);
    const float dW = std::min(detailW, detailSpace);
    const float dH = std::ceil(mDetailLabel->font().lineHeight());
    mTextLabel->setFrame({x, std::round((c.size.height - lineH) / 2), titleW, lineH});
    mDetailLabel->setFrame({right - dW, std::round((c.size.height - dH) / 2), dW, dH});
  } else {
    mTextLabel->setFrame({x, std::round((c.size.height - lineH) / 2), std::max(0.0f, right - x), lineH});
    if (mDetailLabel) mDetailLabel->setFrame({right, 0, 0, 0});
  }
}

void TableViewCell::drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) {
  if (!mSeparatorVisible) {
    View::drawRect(canvas, rect);
    return;
  }
  const gfx::Rect b = bounds();
  canvas.setFillColor(gfx::Color::fromRGBA8(200, 199, 204));
  // The line is half a point high along the bottom edge, from 43.5 to 44 in a default row, and
  // runs from the inset to the right edge. In a cell narrower than the inset its width is held at
  // 0.
  canvas.fillRect({kSeparatorInset, b.size.height - 0.5f, std::max(0.0f, b.size.width - kSeparatorInset), 0.5f});
}

}  // namespace ui
