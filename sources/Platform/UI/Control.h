// A view that turns touches into control events for its targets.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Platform/UI/View.h"

namespace ui {

using ControlEvents = unsigned;
namespace ControlEvent {
inline constexpr ControlEvents TouchDown = 1u << 0;
inline constexpr ControlEvents TouchDownRepeat = 1u << 1;
inline constexpr ControlEvents TouchDragInside = 1u << 2;
inline constexpr ControlEvents TouchDragOutside = 1u << 3;
inline constexpr ControlEvents TouchDragEnter = 1u << 4;
inline constexpr ControlEvents TouchDragExit = 1u << 5;
inline constexpr ControlEvents TouchUpInside = 1u << 6;
inline constexpr ControlEvents TouchUpOutside = 1u << 7;
inline constexpr ControlEvents TouchCancel = 1u << 8;
inline constexpr ControlEvents ValueChanged = 1u << 12;
inline constexpr ControlEvents AllTouchEvents = 0x0FFFu;
inline constexpr ControlEvents AllEvents = 0xFFFFFFFFu;
}  // namespace ControlEvent

using ControlState = unsigned;
namespace ControlStates {
inline constexpr ControlState Normal = 0;
inline constexpr ControlState Highlighted = 1u << 0;
inline constexpr ControlState Disabled = 1u << 1;
inline constexpr ControlState Selected = 1u << 2;
}  // namespace ControlStates

// A view that turns touches into control events (touch down, drags, touch up inside or outside,
// value changed) and sends them to its targets; it keeps highlighted, selected and enabled states.
class Control : public View {
 public:
  // How far outside its bounds a dragged finger still counts as inside.
  static constexpr float kTrackingSlop = 70;

  using Action = std::function<void(Control& sender)>;

  bool isEnabled() const { return mEnabled; }
  void setEnabled(bool enabled);
  bool isSelected() const { return mSelected; }
  void setSelected(bool selected);
  bool isHighlighted() const { return mHighlighted; }
  void setHighlighted(bool highlighted);
  ControlState state() const;
  bool isTracking() const { return mTracking; }
  bool isTouchInside() const { return mTouchInside; }

  // The action runs for the events only while the target lives (it is held weakly). A null target,
  // or one no shared_ptr holds, is not watched and must outlive the control. Actions run in the
  // order they were added.
  void addTarget(std::weak_ptr<const void> target, Action action, ControlEvents events);
  template <class T>
  void addTarget(T* target, void (T::*method)(), ControlEvents events) {
    addTargetWithKey(weakOf(target), target, [target, method](Control&) { (target->*method)(); }, events);
  }
  template <class T>
  void addTarget(T* target, void (T::*method)(Control&), ControlEvents events) {
    addTargetWithKey(weakOf(target), target, [target, method](Control& c) { (target->*method)(c); }, events);
  }
  // An action without a target (it runs as long as the control has it).
  void addAction(Action action, ControlEvents events) { addTargetWithKey({}, nullptr, std::move(action), events); }
  // Drops the target's actions for those events (nullptr: every target's).
  void removeTarget(const void* target, ControlEvents events);
  ControlEvents eventsForTarget(const void* target) const;
  void sendActionsForControlEvents(ControlEvents events);

  // Tracking hooks; returning false from begin/continue stops tracking.
  virtual bool beginTracking(const Touch& touch, const Event& event) { return true; }
  virtual bool continueTracking(const Touch& touch, const Event& event) { return true; }
  virtual void endTracking(const Touch* touch, const Event* event) {}
  virtual void cancelTracking(const Event* event) {}

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;

 protected:
  // After highlighted, selected or enabled changed.
  virtual void stateChanged() {}

 private:
  template <class T>
  static std::weak_ptr<const void> weakOf(T* target) {
    if (!target) return {};
    return std::weak_ptr<const void>(target->weak_from_this());
  }
  bool insideWithSlop(const Touch& touch) const;
  void addTargetWithKey(std::weak_ptr<const void> owner, const void* key, Action action, ControlEvents events);

  struct Target {
    std::weak_ptr<const void> owner;
    const void* key = nullptr;
    bool unowned = false;
    Action action;
    ControlEvents events = 0;
  };
  std::vector<Target> mTargets;
  bool mEnabled = true;
  bool mSelected = false;
  bool mHighlighted = false;
  bool mTracking = false;
  bool mTouchInside = false;
};

}  // namespace ui
