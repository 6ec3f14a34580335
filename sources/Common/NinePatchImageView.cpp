// NinePatchImageView: redraws its frame whenever its size changes.
#include "Common/NinePatchImageView.h"

// Draws a nine-patch picture that it remembers by name, loading it once to read the insets and
// again for each drawing. An empty name or a missing picture draws nothing. Layout asks for a
// redraw when the size differs from the last one laid out, so a mere move costs none.
void NinePatchImageView::initWithFrame(const gfx::Rect& frame) {
  ui::View::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
}

void NinePatchImageView::setImageName(const std::string& name) {
  mImageName = name;
  gfx::Image image = loadImageWithName(name);
  if (!image.isNull()) {
    mCapSizes = getNinePatchCapSizes(image);
    mContentSizes = getNinePatchContentSizes(image);
  }
  setNeedsDisplay();
}

void NinePatchImageView::layoutSubviews() {
  ui::View::layoutSubviews();
  if (bounds().size != mLaidOutSize) {
    mLaidOutSize = bounds().size;
    setNeedsDisplay();
  }
}

void NinePatchImageView::drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) {
  ui::View::drawRect(canvas, rect);
  if (mImageName.empty()) return;
  gfx::Image image = loadImageWithName(mImageName);
  if (image.isNull()) return;
  drawWith9PatchBitmap(canvas, image, gfx::Rect{{0, 0}, bounds().size});
}
