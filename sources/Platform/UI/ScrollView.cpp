// Offset clamping and drag scrolling.
#include "Platform/UI/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace ui {

// Scrolls by moving the origin of its own bounds, which is the content offset. Drags, page
// settling, zooming and direct calls all end in applyOffset, which moves the bounds and then
// reports the change. setContentOffset clamps first; a bouncing drag goes to applyOffset directly
// so that it can pass the edges, and the end of the touch brings it back. With paging on, a timer
// glides to the nearest page until it arrives or a new touch stops it. Zooming scales the view
// given by viewForZooming and resizes the content to match.
void ScrollView::initWithFrame(const gfx::Rect& frame) {
  View::initWithFrame(frame);
  setClipsToBounds(true);
}

gfx::Point ScrollView::maxContentOffset() const {
  const gfx::Size s = bounds().size;
  // Content 1000 high in a view 600 high scrolls to 400 at most; content smaller than the view
  // gives 0 and stays put.
  return {std::max(0.0f, mContentSize.width - s.width), std::max(0.0f, mContentSize.height - s.height)};
}

gfx::Point ScrollView::clampedOffset(gfx::Point offset) const {
  const gfx::Point m = maxContentOffset();
  // std::clamp would let a NaN through, since every comparison with it is false.
  if (!std::isfinite(offset.x)) offset.x = 0;
  if (!std::isfinite(offset.y)) offset.y = 0;
  return {std::clamp(offset.x, 0.0f, m.x), std::clamp(offset.y, 0.0f, m.y)};
}

void ScrollView::setContentOffset(gfx::Point offset, bool animated) { applyOffset(clampedOffset(offset), animated); }

void ScrollView::applyOffset(gfx::Point offset, bool animated) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return;
  gfx::Rect b = bounds();
  // An unchanged offset ends here, so observers hear only of real moves.
  if (b.origin == offset) return;
  b.origin = offset;
  if (animated) {
    View::animate(kScrollAnimationDuration, 0, AnimationOption::BeginFromCurrentState, [&] { setBounds(b); });
  } else {
    View::performWithoutAnimation([&] { setBounds(b); });
  }
  contentOffsetDidChange();
  if (onScroll) onScroll(*this);
}

void ScrollView::setContentSize(gfx::Size size) {
  if (!std::isfinite(size.width) || !std::isfinite(size.height)) return;
  mContentSize = {std::max(0.0f, size.width), std::max(0.0f, size.height)};
  const gfx::Point now = contentOffset();
  // Shrinking content can leave the offset past the new end; one still in range is not touched.
  if (clampedOffset(now) != now) setContentOffset(now);
}

void ScrollView::scrollRectToVisible(const gfx::Rect& rect, bool animated) {
  const gfx::Rect b = bounds();
  gfx::Point o = b.origin;
  if (rect.maxY() > b.maxY()) o.y = rect.maxY() - b.size.height;
  // Checked after the bottom edge so that the top wins when the rectangle is taller than the view.
  // With a view 100 high at 0, a rectangle from 150 to 300 first gives 200, then 150.
  if (rect.minY() < o.y) o.y = rect.minY();
  if (rect.maxX() > b.maxX()) o.x = rect.maxX() - b.size.width;
  if (rect.minX() < o.x) o.x = rect.minX();
  setContentOffset(o, animated);
}

gfx::Point ScrollView::fingerPoint(const Touch& touch) const {
  const gfx::Point p = touch.locationInView(this);
  // Positions in the view's own space shift as it scrolls. Taking the offset away leaves the
  // finger's place on the visible area, so scrolling does not feed back into the drag.
  return {p.x - contentOffset().x, p.y - contentOffset().y};
}

void ScrollView::touchesBegan(const TouchSet& touches, const Event&) {
  const Touch* t = touches.anyObject();
  if (!t) return;
  // A finger on a gliding page stops it where it is.
  mSettleTimer.cancel();
  mTracking = true;
  mDragging = false;
  mTouchStart = fingerPoint(*t);
  mOffsetStart = contentOffset();
}

void ScrollView::touchesMoved(const TouchSet& touches, const Event&) {
  const Touch* t = touches.anyObject();
  if (!t || !mTracking) return;
  const gfx::Point p = fingerPoint(*t);
  if (!mDragging) {
    if (!mScrollEnabled || p.distance(mTouchStart) < kDragThreshold) return;
    mDragging = true;
    // Measured from here, so the content does not jump by the threshold.
    mTouchStart = p;
    mOffsetStart = contentOffset();
    willBeginDragging();
    return;
  }
  const gfx::Point wanted{mOffsetStart.x - (p.x - mTouchStart.x), mOffsetStart.y - (p.y - mTouchStart.y)};
  if (!mBounces) {
    setContentOffset(wanted);
    return;
  }
  const gfx::Point inside = clampedOffset(wanted);
  // Past an edge the content follows at half the finger's distance: a wanted offset of -40 becomes
  // -20. Within the limits both terms agree and nothing is damped.
  applyOffset({inside.x + (wanted.x - inside.x) / 2, inside.y + (wanted.y - inside.y) / 2}, false);
}

void ScrollView::springBack() {
  const gfx::Point now = contentOffset();
  const gfx::Point inside = clampedOffset(now);
  if (inside != now) applyOffset(inside, true);
}

void ScrollView::touchesEnded(const TouchSet&, const Event&) {
  // Read before the flags are cleared, as it decides how the touch settles.
  const bool dragged = mDragging;
  mTracking = false;
  mDragging = false;
  if (mPagingEnabled && dragged) {
    settleOnPage();
  } else {
    springBack();
  }
}

void ScrollView::touchesCancelled(const TouchSet&, const Event&) {
  mTracking = false;
  mDragging = false;
  // A cancelled touch settles without asking for a drag, so a glide it stopped still comes to rest
  // on a page.
  if (mPagingEnabled) {
    settleOnPage();
  } else {
    springBack();
  }
}

void ScrollView::settleOnPage() {
  const gfx::Size page = bounds().size;
  const gfx::Point now = contentOffset();
  gfx::Point to = now;
  // With pages 320 wide, an offset of 500 is 1.56 pages and goes to page 2, at 640. The clamp
  // below pulls this back when the last page is only partly filled.
  if (page.width > 0) to.x = std::round(now.x / page.width) * page.width;
  if (page.height > 0) to.y = std::round(now.y / page.height) * page.height;
  to = clampedOffset(to);
  core::RunLoop* loop = core::RunLoop::main();
  if (to == now) return;
  if (!loop) {
    applyOffset(to, false);
    return;
  }
  mSettleFrom = now;
  mSettleTo = to;
  mSettleStart = loop->clock().now();
  mSettleTimer = loop->schedule(1.0 / 60, true, [this] { settleStep(); });
}

void ScrollView::settleStep() {
  core::RunLoop* loop = core::RunLoop::main();
  // Progress comes from the clock and not from counting ticks, so late ticks do not lengthen the
  // glide. Without a run loop it counts as finished.
  const double t = loop ? std::clamp((loop->clock().now() - mSettleStart) / kPageSettleDuration, 0.0, 1.0) : 1.0;
  // Decelerating: fast at first, coming gently to rest on the page.
  const float k = static_cast<float>(1 - (1 - t) * (1 - t) * (1 - t));
  const gfx::Point p{mSettleFrom.x + (mSettleTo.x - mSettleFrom.x) * k, mSettleFrom.y + (mSettleTo.y - mSettleFrom.y) * k};
  if (t >= 1) mSettleTimer.cancel();
  // The last step uses the target itself, free of rounding from the curve; clamping again covers
  // content that shrank during the glide.
  applyOffset(clampedOffset(t >= 1 ? mSettleTo : p), false);
}

void ScrollView::setMinimumZoomScale(float scale) {
  if (!std::isfinite(scale) || scale <= 0) return;
  mMinZoom = scale;
  if (mZoom < mMinZoom) setZoomScale(mMinZoom);
}

void ScrollView::setMaximumZoomScale(float scale) {
  if (!std::isfinite(scale) || scale <= 0) return;
  mMaxZoom = scale;
  // A maximum below the minimum gives way to the minimum.
  if (mZoom > std::max(mMinZoom, mMaxZoom)) setZoomScale(std::max(mMinZoom, mMaxZoom));
}

bool ScrollView::canZoom() { return viewForZooming && viewForZooming(*this) && mMaxZoom > mMinZoom; }

void ScrollView::setZoomScale(float scale, bool) { applyZoom(scale, {0, 0}); }

void ScrollView::applyZoom(float scale, gfx::Point anchor) {
  View* zoomed = viewForZooming ? viewForZooming(*this) : nullptr;
  if (!zoomed || !std::isfinite(scale)) return;
  // The inner max keeps the upper limit from falling below the lower, which std::clamp requires.
  const float z = std::clamp(scale, mMinZoom, std::max(mMinZoom, mMaxZoom));
  const float old = mZoom;
  mZoom = z;
  const gfx::Size unscaled = zoomed->bounds().size;
  View::performWithoutAnimation([&] {
    zoomed->setTransform(gfx::AffineTransform::makeScale(z, z));
    // Scaling works about the centre, so the centre moves to half the scaled size to keep the top
    // left corner at the content's origin.
    zoomed->setCenter({unscaled.width * z / 2, unscaled.height * z / 2});
  });
  // The content point under the anchor stays under it.
  const gfx::Point o = contentOffset();
  const float k = old > 0 ? z / old : 1;
  // At offset 100 with the anchor 50 into the view, doubling the zoom gives (100 + 50) * 2 - 50 =
  // 250.
  const gfx::Point wanted{(o.x + anchor.x) * k - anchor.x, (o.y + anchor.y) * k - anchor.y};
  // Must be set before the offset, which is clamped against it.
  mContentSize = {unscaled.width * z, unscaled.height * z};
  setContentOffset(wanted);
  if (onEndZooming) onEndZooming(*this, zoomed, z);
}

bool ScrollView::zoomBy(float factor, gfx::Point point) {
  if (!canZoom() || !std::isfinite(factor) || factor <= 0) return false;
  // The point is in content coordinates; less the offset it becomes the anchor's place within the
  // visible area.
  applyZoom(mZoom * factor, {point.x - contentOffset().x, point.y - contentOffset().y});
  return true;
}

ScrollView* ScrollView::zoomingViewAt(View& root, gfx::Point windowPoint) {
  // Climbs from the deepest view hit towards the root, so the innermost scroll view that can zoom
  // is chosen.
  for (View* v = root.hitTest(root.convertPointFromView(windowPoint, nullptr), nullptr); v; v = v->superview()) {
    if (auto* s = dynamic_cast<ScrollView*>(v); s && s->canZoom()) return s;
  }
  return nullptr;
}

}  // namespace ui
