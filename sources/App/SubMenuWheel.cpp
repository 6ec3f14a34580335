// The ring is turned without animation, even inside the wheel's phase animations: its strip must
// stand still relative to the window between item steps.
#include "App/SubMenuWheel.h"

#include <any>
#include <cmath>

#include "App/EventNames.h"
#include "App/SubMenuRing.h"
#include "Common/Extensions/ImageExtensions.h"
#include "Platform/Core/Value.h"
#include "Platform/UI/Transaction.h"

namespace {
// Builds the ring's 45 slots once and then reuses them: each rotate event gives new icons to the
// nine slots that SubMenuRing picks and turns the whole view. initSubviews sizes the slots from
// the first icon, so initImages has to have run by then. The subscription comes last in
// initWithFrame, so an event finds the slots in place.
constexpr double kPi = 3.141592653589793;
}

void SubMenuWheel::initImages() {
  const gfx::Image sheet = loadImageWithName("menu_items_led.png");
  const float cw = sheet.size().width / 12, ch = sheet.size().height;
  for (int i = 0; i < 12; ++i) mMenuItemImages[static_cast<size_t>(i)] = imageInRect(sheet, gfx::Rect(i * cw, 0, cw, ch));
}

void SubMenuWheel::initWithFrame(const gfx::Rect& frame) {
  BaseView::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
  setClipsToBounds(true);
  setUserInteractionEnabled(false);
  initInfo();
  initSubviews();
  // The subscription is a member: it ends with the ring.
  mRotateObserver = core::NotificationCenter::defaultCenter().addObserver(
      kNotifyRotateSubMenuWheel, [this](const core::Notification& n) { rotateSubMenuWheel(n); });
}

void SubMenuWheel::initInfo() { mCurrentItem = 0; }

void SubMenuWheel::initSubviews() {
  const gfx::Size icon = mMenuItemImages[0].size();
  const gfx::Size size = bounds().size;
  for (int k = 0; k < kSlotCount; ++k) {
    auto slot = ui::make<ui::ImageView>(gfx::Rect::zero());
    slot->setBackgroundColor(gfx::Color::clear());
    // Puts the pivot at the ring's centre, measured in icon heights from the slot's top edge,
    // which lies 10 points down. With a ring 200 high and an icon 20 high it is (100 − 10) / 20 =
    // 4.5. A missing icon has height 0 and would divide by zero.
    if (icon.height > 0) slot->layer().setAnchorPoint({0.5f, (size.height / 2 - 10) / icon.height});
    slot->setFrame(gfx::Rect(size.width / 2 - icon.width / 2, 10, icon.width, icon.height));
    slot->setTransform(gfx::AffineTransform::makeRotation(SubMenuRing::slotDegrees(k) * kPi / 180.0));
    mMenuItems[static_cast<size_t>(k)] = slot;
    addSubview(slot);
  }
}

void SubMenuWheel::rotateSubMenuWheel(const core::Notification& notification) {
  const core::Value* info = std::any_cast<core::Value>(&notification.object);
  if (!info) return;
  const float angle = (*info)["angle"].floatValue();
  mCurrentItem = (*info)["currentItem"].intValue();
  std::array<SubMenuRing::Fill, SubMenuRing::kFilledSlots> fills;
  // An unusable angle leaves the icons and the turn as they were, though the current item has
  // already been taken over.
  if (!SubMenuRing::fillsForAngle(angle, mCurrentItem, fills)) return;
  ui::Transaction::Scope still(true);
  for (const auto& f : fills) {
    mMenuItems[static_cast<size_t>(f.slot)]->setImage(ui::StretchableImage(mMenuItemImages[static_cast<size_t>(f.item)]));
  }
  // For a face angle of 60° the ring turns 8°, so slot 1, laid out at −156°, comes to −148°, where
  // slot 0 stood at angle 0.
  setTransform(gfx::AffineTransform::makeRotation(SubMenuRing::ringAngle(angle)));
}
