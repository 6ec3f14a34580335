// The face draws its disc itself and turns its six slots about its centre; the slots' pictures
// follow the slot model after every change.
#include "App/WheelView.h"

#include <cmath>

#include "Common/Extensions/ImageExtensions.h"

namespace {
// Cuts the icon sheet into pictures, hangs six image views around the disc's centre and keeps them
// in step with the slot model. A selection, highlight or preload changes mSlots first, then
// showSlots copies the differences to the views. The sheet must be cut before initSubviews runs,
// because the slot frames and anchors come from an icon's size.
constexpr double kPi = 3.141592653589793;
constexpr const char* kFacePicture = "menu_wheel_background.png";
}  // namespace

void WheelView::initImages() {
  // The sheet is only cut up: the pieces are kept, not the sheet.
  const gfx::Image sheet = takeImageWithName("menu_items.png");
  const float cw = sheet.size().width / 12, ch = sheet.size().height / 2;
  for (int r = 0; r < 2; ++r) {
    for (int i = 0; i < 12; ++i) {
      mMenuItemImages[static_cast<size_t>(r)][static_cast<size_t>(i)] = imageInRect(sheet, gfx::Rect(i * cw, r * ch, cw, ch));
    }
  }
}

void WheelView::initWithFrame(const gfx::Rect& frame) {
  BaseView::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
  setUserInteractionEnabled(false);
  const gfx::Image face = loadImageWithName(kFacePicture);
  // The disc picture decides the size, and this must happen before initSubviews, which takes the
  // centre from the bounds. Without a picture the given frame stays.
  if (!face.isNull()) setFrame(gfx::Rect(gfx::Point{0, 0}, face.size()));
  initInfo();
  initSubviews();
}

void WheelView::initInfo() {
  mSlots = WheelFaceSlots();
  updateVisibleItems();
}

void WheelView::initSubviews() {
  const gfx::Size icon = mMenuItemImages[0][0].size();
  const gfx::Size size = bounds().size;
  for (int k = 0; k < 6; ++k) {
    auto slot = ui::make<ui::ImageView>(gfx::Rect::zero());
    slot->setBackgroundColor(gfx::Color::clear());
    // The anchor is measured in icon heights: on a disc 300 high, a 60-high icon gets 150 / 60 =
    // 2.5, which is the disc's centre, so the rotation below swings the icon around it. An icon
    // without height would divide by zero.
    if (icon.height > 0) slot->layer().setAnchorPoint({0.5f, (size.height / 2) / icon.height});
    // Every slot is first placed upright at the top centre; the frame is set after the anchor and
    // before the rotation.
    slot->setFrame(gfx::Rect(size.width / 2 - icon.width / 2, 0, icon.width, icon.height));
    // Slot k is turned back by k times 60 degrees, so turning the face forward by the same angle
    // brings it upright to the top.
    slot->setTransform(gfx::AffineTransform::makeRotation(-60.0 * k * kPi / 180.0));
    mMenuItems[static_cast<size_t>(k)] = slot;
    addSubview(slot);
  }
  updateImagesToItems();
}

void WheelView::drawRect(gfx::Canvas& canvas, const gfx::Rect&) {
  const gfx::Image face = loadImageWithName(kFacePicture);
  drawPictureAtZero(canvas, face);
}

const gfx::Image& WheelView::icon(int item, bool highlighted) const {
  // The second modulo brings negative items into range: -1 gives 11.
  return mMenuItemImages[highlighted ? 1 : 0][static_cast<size_t>(((item % 12) + 12) % 12)];
}

void WheelView::showSlots() {
  for (int k = 0; k < 6; ++k) {
    const WheelFaceSlots::Slot& s = mSlots.slot(k);
    WheelFaceSlots::Slot& shown = mShown[static_cast<size_t>(k)];
    ui::ImageView& view = *mMenuItems[static_cast<size_t>(k)];
    // An equal slot is skipped only if its view also agrees on having a picture, so a newly made,
    // empty view still gets its icon.
    if (s == shown && view.image().isNull() == (s.item < 0)) continue;
    view.setImage(s.item < 0 ? ui::StretchableImage() : ui::StretchableImage(icon(s.item, s.highlighted)));
    shown = s;
  }
}

void WheelView::setSelectionWithItem(int item, int piece) {
  mSlots.setSelectionWithItem(item, piece);
  showSlots();
}

void WheelView::changeHighlightIconWithCurrentItem(int item, int piece, int direction) {
  mSlots.changeHighlightIconWithCurrentItem(item, piece, direction);
  showSlots();
}

void WheelView::preloadIconWithCurrentItem(int item, int piece, int direction) {
  mSlots.preloadIconWithCurrentItem(item, piece, direction);
  showSlots();
}

void WheelView::updateVisibleItems() { mSlots.updateVisibleItems(); }

void WheelView::updateImagesToItems() {
  mSlots.updateImagesToItems();
  showSlots();
}
