// Groups layer changes; can switch their animation off.
#pragma once

namespace ui {

// Groups layer changes: inside a transaction that disables actions, property changes take effect
// without any animation (neither implicit layer animations nor view animations).
class Transaction {
 public:
  // Nested transactions inherit the settings of the one around them.
  static void begin();
  // Unbalanced commits are ignored.
  static void commit();

  static void setDisableActions(bool disable);
  static bool disableActions();
  // Duration of implicit layer animations (0.25 s unless set).
  static void setAnimationDuration(double seconds);
  static double animationDuration();

  // begin() now, commit() at the end of the scope.
  class Scope {
   public:
    explicit Scope(bool disableActions = false) {
      begin();
      if (disableActions) setDisableActions(true);
    }
    ~Scope() { commit(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };
};

}  // namespace ui
