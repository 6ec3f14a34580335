// Turning a portrait tool's screen upside down and back.
#include "Common/PortraitTurn.h"

#include <numbers>

#include "Platform/Core/Value.h"
#include "Platform/UI/Device.h"

// Reads an orientation from a notification and turns a view to match it. A notification whose
// object is not a core::Value falls back to the device's current orientation. Non-portrait values
// are rejected before an animation block opens, so begin and commit stay paired.
core::DeviceOrientation PortraitTurn::fromNotification(const core::Notification& notification) {
  if (const auto* value = std::any_cast<core::Value>(&notification.object)) {
    return core::deviceOrientationFromNumber(value->integerValue());
  }
  return ui::Device::current().orientation();
}

bool PortraitTurn::apply(ui::View& view, core::DeviceOrientation orientation, bool animated, const char* animation) {
  if (!core::isPortrait(orientation)) return false;
  if (animated) {
    ui::View::beginAnimations(animation);
    ui::View::setAnimationBeginsFromCurrentState(true);
    ui::View::setAnimationDuration(kDuration);
  }
  // The transform replaces the previous one, so repeating an orientation does not turn the view
  // further.
  view.setTransform(orientation == core::DeviceOrientation::Portrait ? gfx::AffineTransform()
                                                                     : gfx::AffineTransform::makeRotation(std::numbers::pi));
  if (animated) ui::View::commitAnimations();
  return true;
}
