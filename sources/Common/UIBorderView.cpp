// UIBorderView: reads the bubble picture's marks once and draws its pieces at any size.
#include "Common/UIBorderView.h"

#include "Common/Extensions/ImageExtensions.h"
#include "Common/Extensions/ViewExtensions.h"
#include "Platform/Graphics/Canvas.h"

void UIBorderView::initWithFrame(const gfx::Rect& frame, std::int32_t anchorType, float anchorPos) {
  ui::View::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
  mAnchorType = anchorType;
  mAnchorPos = anchorPos;
  initImageAndCapSizes();
}

void UIBorderView::initImageAndCapSizes() {
  gfx::Image picture = loadImageWithName("tooltip_background.png");
  if (picture.isNull()) return;
  const BorderCaps caps = BorderCaps::read(picture);
  mCapPoints = {caps.c0, caps.c1, caps.c2, caps.c3};
  mContentPoints = {caps.content, 0, 0, 0};
  // The marker ring goes with one point all round.
  const gfx::Size size = picture.size();
  mFrameBitmap = imageInRect(picture, {1, 1, size.width - 2, size.height - 2});
}

BorderGeometry UIBorderView::geometry() const {
  BorderCaps caps;
  caps.c0 = mCapPoints[0];
  caps.c1 = mCapPoints[1];
  caps.c2 = mCapPoints[2];
  caps.c3 = mCapPoints[3];
  caps.content = mContentPoints[0];
  return BorderGeometry(caps, mAnchorType, mAnchorPos);
}

void UIBorderView::drawRect(gfx::Canvas& canvas, const gfx::Rect&) {
  // Not the base's drawing: a bubble drawn empty at a first zero size must still redraw once sized.
  if (mFrameBitmap.isNull()) return;
  for (const BorderPiece& piece : geometry().pieces(bounds().size, mFrameBitmap.size())) {
    canvas.drawImagePart(mFrameBitmap, piece.source, piece.target);
  }
}

void UIBorderView::setAnchorPosition(gfx::Point p) {
  mAnchorPosition = p;
  setPos(*this, geometry().originForAnchor(p, bounds().size));
}
