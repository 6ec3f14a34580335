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

std::string BaseView::backgroundName() const {
  return !mBackgroundFile.empty() ? mBackgroundFile : (mTile ? "tile_canvas" : "background");
}

void BaseView::display(float scale) {
  // A tiled background is the layer's pattern, filled in as frames are composed: no screen-sized
  // backing holds copies of the tile.
  const gfx::Image tile = mTile ? loadImageWithName(backgroundName()) : gfx::Image();
  if (tile.bytes() != layer().backgroundPattern().bytes()) layer().setBackgroundPattern(tile);
  ui::View::display(scale);
}

void BaseView::drawRect(gfx::Canvas& canvas, const gfx::Rect&) {
  if (mTile) return;
  drawPictureAtZero(canvas, loadImageWithName(backgroundName()));
}
