// BaseView: background drawing and the initialisation order.
#include "Common/BaseView.h"

#include "Common/Extensions/ImageExtensions.h"
#include "Platform/Graphics/Canvas.h"

void BaseView::initWithFrame(const gfx::Rect& frame) {
  ui::View::initWithFrame(frame);
  mTile = false;
  mBackgroundFile.clear();
  initImages();
}

void BaseView::setTile(bool tile) {
  if (mTile == tile) return;
  mTile = tile;
  setNeedsDisplay();
}

void BaseView::setBackgroundFile(const std::string& name) {
  if (mBackgroundFile == name) return;
  mBackgroundFile = name;
  setNeedsDisplay();
}

void BaseView::drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) {
  const std::string name = !mBackgroundFile.empty() ? mBackgroundFile : (mTile ? "tile_canvas" : "background");
  gfx::Image image = loadImageWithName(name);
  if (image.isNull()) return;
  if (mTile) {
    // A pattern anchored at the view's origin, so partial redraws line up with the rest.
    gfx::Canvas::SavedState saved(canvas);
    canvas.setFillPaint(gfx::Paint::pattern(image, gfx::Point{0, 0}));
    canvas.fillRect(rect);
  } else {
    canvas.drawImage(image, gfx::Point{0, 0});
  }
}
