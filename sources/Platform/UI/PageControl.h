// A row of dots, one per page, the current one bright; a tap left or right of the current dot
// turns one page and sends value-changed. The dots are image views (subclasses may re-dress them).
#pragma once

#include "Platform/UI/Control.h"
#include "Platform/UI/ImageView.h"

namespace ui {

class PageControl : public Control {
 public:
  static constexpr float kDotSize = 7;
  static constexpr float kDotSpacing = 9;  // between dots
  static constexpr float kHeight = 37;

  void initWithFrame(const gfx::Rect& frame) override;

  int numberOfPages() const { return mPages; }
  virtual void setNumberOfPages(int pages);
  int currentPage() const { return mCurrent; }
  // Held to 0 … pages − 1.
  virtual void setCurrentPage(int page);
  bool hidesForSinglePage() const { return mHidesForSinglePage; }
  void setHidesForSinglePage(bool hides);
  // With deferring on, a tap changes currentPage but the dots wait for updateCurrentPageDisplay.
  bool defersCurrentPageDisplay() const { return mDefers; }
  void setDefersCurrentPageDisplay(bool defers) { mDefers = defers; }
  virtual void updateCurrentPageDisplay();

  // The width the dots of `pages` pages take, at the control's height.
  gfx::Size sizeForNumberOfPages(int pages) const;
  gfx::Size sizeThatFits(gfx::Size size) const override;

  // The dot of each page, in order.
  const std::vector<std::shared_ptr<ImageView>>& dots() const { return mDots; }

  void endTracking(const Touch* touch, const Event* event) override;
  void layoutSubviews() override;
  std::optional<std::string> shownText() const override;

 protected:
  // The page the dots show (differs from currentPage while a deferred change waits).
  int displayedPage() const { return mDisplayed; }
  virtual void updateDots();

 private:
  void rebuildDots();
  int mPages = 0;
  int mCurrent = 0;
  int mDisplayed = 0;
  bool mHidesForSinglePage = false;
  bool mDefers = false;
  std::vector<std::shared_ptr<ImageView>> mDots;
};

}  // namespace ui
