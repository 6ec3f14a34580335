// The LED icon ring inside the wheel's LED window: 45 small icon slots on a circle, of which the
// window shows the lower arc. It follows kNotifyRotateSubMenuWheel and scrolls one icon per item.
#pragma once

#include <array>
#include <memory>

#include "Common/BaseView.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/ImageView.h"

class SubMenuWheel : public BaseView {
 public:
  static constexpr int kSlotCount = 45;

  void initWithFrame(const gfx::Rect& frame) override;
  void initImages() override;
  void initInfo() override;
  void initSubviews() override;

  // The ring shows only its icons: the LED window behind it must show through.
  void drawRect(gfx::Canvas&, const gfx::Rect&) override {}

  // The event's object: a dictionary with "angle" (radians) and "currentItem".
  void rotateSubMenuWheel(const core::Notification& notification);

  int currentItem() const { return mCurrentItem; }
  ui::ImageView& slotView(int k) const { return *mMenuItems[static_cast<size_t>(k)]; }
  const gfx::Image& icon(int item) const { return mMenuItemImages[static_cast<size_t>(item)]; }

 private:
  int mCurrentItem = 0;
  std::array<gfx::Image, 12> mMenuItemImages;
  std::array<std::shared_ptr<ui::ImageView>, kSlotCount> mMenuItems;
  core::Subscription mRotateObserver;
};
