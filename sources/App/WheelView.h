// The turning icon face of the menu wheel: the disc with six icon slots, one per 60-degree piece.
// The wheel turns the face and tells it which item is current and when to reload the hidden slot.
#pragma once

#include <array>
#include <memory>

#include "App/WheelFaceSlots.h"
#include "Common/BaseView.h"
#include "Platform/UI/ImageView.h"

class WheelView : public BaseView {
 public:
  void initWithFrame(const gfx::Rect& frame) override;
  void initImages() override;
  void initInfo() override;
  void initSubviews() override;
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;

  void setSelectionWithItem(int item, int piece);
  void changeHighlightIconWithCurrentItem(int item, int piece, int direction);
  void preloadIconWithCurrentItem(int item, int piece, int direction);
  void updateVisibleItems();
  void updateImagesToItems();

  const WheelFaceSlots& slots() const { return mSlots; }
  ui::ImageView& slotView(int k) const { return *mMenuItems[static_cast<size_t>(k)]; }
  // The icon picture of an item, row 0 at rest, row 1 highlighted.
  const gfx::Image& icon(int item, bool highlighted) const;

 private:
  void showSlots();

  std::array<std::array<gfx::Image, 12>, 2> mMenuItemImages;
  std::array<std::shared_ptr<ui::ImageView>, 6> mMenuItems;
  WheelFaceSlots mSlots;
  // What each slot view shows, so a refill touches only the slots that change.
  std::array<WheelFaceSlots::Slot, 6> mShown;
};
