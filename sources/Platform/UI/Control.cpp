// Control tracking and target/action dispatch.
#include "Platform/UI/Control.h"

namespace ui {

// Turns a view's touches into control events and runs the matching actions. Each touch method
// updates the tracking, inside and highlighted flags first and sends events afterwards, so actions
// see the new state. Subclasses steer this through the tracking hooks and stateChanged(), which
// the setters call only on a real change. Actions may release the control or edit its target list,
// so sending works on a copy and the touch methods hold a strong reference while they run.
void Control::setEnabled(bool enabled) {
  if (mEnabled == enabled) return;
  mEnabled = enabled;
  if (!enabled && mTracking) {
    mTracking = false;
    mHighlighted = false;
  }
  stateChanged();
}

void Control::setSelected(bool selected) {
  if (mSelected == selected) return;
  mSelected = selected;
  stateChanged();
}

void Control::setHighlighted(bool highlighted) {
  if (mHighlighted == highlighted) return;
  mHighlighted = highlighted;
  stateChanged();
}

// Combines independent bits: highlighted and selected together give 1 | 4 = 5, and Normal is
// simply no bit set.
ControlState Control::state() const {
  ControlState s = ControlStates::Normal;
  if (mHighlighted) s |= ControlStates::Highlighted;
  if (!mEnabled) s |= ControlStates::Disabled;
  if (mSelected) s |= ControlStates::Selected;
  return s;
}

void Control::addTarget(std::weak_ptr<const void> target, Action action, ControlEvents events) {
  // The raw address serves only as identity for removeTarget() and eventsForTarget(); it is null
  // when the target is empty or already gone.
  const void* key = target.lock().get();
  addTargetWithKey(std::move(target), key, std::move(action), events);
}

void Control::addTargetWithKey(std::weak_ptr<const void> owner, const void* key, Action action,
                               ControlEvents events) {
  if (!action || events == 0) return;
  Target t;
  t.key = key;
  // A target that no shared_ptr holds cannot be watched: it must outlive the control.
  t.unowned = key == nullptr || owner.expired();
  t.owner = std::move(owner);
  t.action = std::move(action);
  t.events = events;
  mTargets.push_back(std::move(t));
}

void Control::removeTarget(const void* target, ControlEvents events) {
  for (auto& t : mTargets) {
    // Clears only the given bits: an entry for TouchDown and TouchUpInside (1 | 64 = 65) keeps 64
    // when TouchDown is removed. Entries left with no bits are erased below.
    if (target == nullptr || t.key == target) t.events &= ~events;
  }
  std::erase_if(mTargets, [](const Target& t) { return t.events == 0; });
}

// Here nullptr matches only actions added without a target, unlike in removeTarget(), where it
// matches every entry.
ControlEvents Control::eventsForTarget(const void* target) const {
  ControlEvents e = 0;
  for (auto& t : mTargets) {
    if (t.key == target) e |= t.events;
  }
  return e;
}

void Control::sendActionsForControlEvents(ControlEvents events) {
  auto keep = weak_from_this().lock();  // an action may release the control
  const auto targets = mTargets;        // and may add or remove targets
  for (const auto& t : targets) {
    if ((t.events & events) == 0) continue;
    // The strong reference keeps a watched target alive until its action returns; one that has
    // already died is skipped.
    std::shared_ptr<const void> owner = t.owner.lock();
    if (!owner && !t.unowned) continue;
    t.action(*this);
  }
}

bool Control::insideWithSlop(const Touch& touch) const {
  gfx::Point p = touch.locationInView(this);
  // Negative insets grow the rectangle: bounds 44 points wide accept x from -70 to 114.
  return bounds().inset(-kTrackingSlop, -kTrackingSlop).contains(p);
}

void Control::touchesBegan(const TouchSet& touches, const Event& event) {
  const Touch* touch = touches.anyObject();
  if (!mEnabled || !touch) {
    View::touchesBegan(touches, event);
    return;
  }
  auto keep = weak_from_this().lock();
  mTracking = beginTracking(*touch, event);
  mTouchInside = true;
  setHighlighted(true);
  ControlEvents e = ControlEvent::TouchDown;
  // Both bits go out in one send, so an action registered for both runs once.
  if (touch->tapCount() > 1) e |= ControlEvent::TouchDownRepeat;
  sendActionsForControlEvents(e);
}

void Control::touchesMoved(const TouchSet& touches, const Event& event) {
  const Touch* touch = touches.anyObject();
  if (!mEnabled || !touch) {
    View::touchesMoved(touches, event);
    return;
  }
  if (!mTracking) return;
  auto keep = weak_from_this().lock();
  const bool inside = insideWithSlop(*touch);
  const bool crossed = inside != mTouchInside;
  mTouchInside = inside;
  setHighlighted(inside);
  // Crossing the edge is told first, then where the finger is.
  if (crossed) sendActionsForControlEvents(inside ? ControlEvent::TouchDragEnter : ControlEvent::TouchDragExit);
  sendActionsForControlEvents(inside ? ControlEvent::TouchDragInside : ControlEvent::TouchDragOutside);
  // Tracking is checked again because an action above may have disabled the control. Once it
  // stops, later moves are ignored and lifting the finger sends no touch-up event.
  if (mTracking && !continueTracking(*touch, event)) mTracking = false;
}

void Control::touchesEnded(const TouchSet& touches, const Event& event) {
  const Touch* touch = touches.anyObject();
  if (!mEnabled || !touch) {
    View::touchesEnded(touches, event);
    return;
  }
  auto keep = weak_from_this().lock();
  // Remembered because mTracking is cleared before endTracking() runs, while the touch-up event
  // still depends on it.
  const bool wasTracking = mTracking;
  const bool inside = insideWithSlop(*touch);
  mTracking = false;
  mTouchInside = inside;
  setHighlighted(false);
  endTracking(touch, &event);
  if (wasTracking) sendActionsForControlEvents(inside ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void Control::touchesCancelled(const TouchSet& touches, const Event& event) {
  auto keep = weak_from_this().lock();
  mTracking = false;
  setHighlighted(false);
  cancelTracking(&event);
  sendActionsForControlEvents(ControlEvent::TouchCancel);
}

}  // namespace ui
