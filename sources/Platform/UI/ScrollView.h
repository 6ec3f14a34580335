// A view whose bounds origin is a scroll offset over a content size larger than itself; a finger
// dragged over it (or over subviews that leave the touch to it) moves the content.
#pragma once

#include <functional>

#include "Platform/Core/RunLoop.h"

#include "Platform/UI/View.h"

namespace ui {

class ScrollView : public View {
 public:
  // A finger must move this far before a touch becomes a drag.
  static constexpr float kDragThreshold = 10;
  static constexpr double kScrollAnimationDuration = 0.3;

  void initWithFrame(const gfx::Rect& frame) override;

  gfx::Point contentOffset() const { return bounds().origin; }
  // Held inside [0, maxContentOffset()].
  void setContentOffset(gfx::Point offset, bool animated = false);
  gfx::Size contentSize() const { return mContentSize; }
  void setContentSize(gfx::Size size);
  // The largest offset the content size allows (0 where the content fits).
  gfx::Point maxContentOffset() const;
  // Scrolls the least distance that brings the rectangle (content coordinates) into view.
  void scrollRectToVisible(const gfx::Rect& rect, bool animated);

  bool isScrollEnabled() const { return mScrollEnabled; }
  void setScrollEnabled(bool enabled) { mScrollEnabled = enabled; }
  bool isDragging() const { return mDragging; }
  // A bouncing view lets a drag pull the content past either end, by half the finger's way, and
  // springs back when the finger lifts.
  bool bounces() const { return mBounces; }
  void setBounces(bool bounces) { mBounces = bounces; }

  // A paging view comes to rest on whole pages of its own width: when the finger lifts it glides
  // to the page under its middle, easing out, and tells onScroll at every step of the way.
  bool isPagingEnabled() const { return mPagingEnabled; }
  void setPagingEnabled(bool paging) { mPagingEnabled = paging; }
  bool isSettling() const { return mSettleTimer.isActive(); }
  static constexpr double kPageSettleDuration = 0.3;

  // Told after every change of the offset.
  std::function<void(ScrollView&)> onScroll;

  // Zooming: the view viewForZooming names is scaled about its top-left corner between the
  // minimum and maximum zoom, and the content size follows it. Without that view, or with the
  // maximum not above the minimum, the scroll view does not zoom.
  std::function<View*(ScrollView&)> viewForZooming;
  std::function<void(ScrollView&, View* zoomed, float scale)> onEndZooming;
  float minimumZoomScale() const { return mMinZoom; }
  float maximumZoomScale() const { return mMaxZoom; }
  // Non-finite or non-positive values are refused; the zoom is held to the new range.
  void setMinimumZoomScale(float scale);
  void setMaximumZoomScale(float scale);
  float zoomScale() const { return mZoom; }
  // Scales about the visible content's top-left corner (the offset scales with it).
  void setZoomScale(float scale, bool animated = false);
  // A pinch or wheel step: the zoom times `factor`, keeping the content under `point` (in the
  // scroll view's own coordinates) where it is. False when this view does not zoom.
  bool zoomBy(float factor, gfx::Point point);
  bool canZoom();
  // The scroll view that zooms under a point of the window (the deepest one up from the hit view).
  static ScrollView* zoomingViewAt(View& root, gfx::Point windowPoint);

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;

 protected:
  // After the offset changed (subclasses bring their visible content up to date).
  virtual void contentOffsetDidChange() {}
  // A touch became a drag.
  virtual void willBeginDragging() {}
  gfx::Point clampedOffset(gfx::Point offset) const;

 private:
  void applyOffset(gfx::Point offset, bool animated);
  void springBack();
  void settleOnPage();
  void settleStep();
  // Where the finger is in the view's own frame: it turns with the view, so a drag under a
  // transform (a strip turned by π) moves the content with the finger.
  gfx::Point fingerPoint(const Touch& touch) const;
  bool mScrollEnabled = true;
  bool mPagingEnabled = false;
  core::Timer mSettleTimer;
  gfx::Point mSettleFrom, mSettleTo;
  double mSettleStart = 0;
  bool mBounces = false;
  bool mTracking = false;
  bool mDragging = false;
  gfx::Size mContentSize;
  float mMinZoom = 1, mMaxZoom = 1, mZoom = 1;
  void applyZoom(float scale, gfx::Point anchorInView);
  gfx::Point mTouchStart;   // the view's own frame (see fingerPoint)
  gfx::Point mOffsetStart;
};

}  // namespace ui
