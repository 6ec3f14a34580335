// The small black menu of edit actions (cut, copy, paste, select) that a long press on a text
// input brings up above it. The input decides which actions it offers.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Platform/UI/View.h"

namespace ui {

enum class EditAction { Cut, Copy, Paste, Select, SelectAll };

class EditMenu : public View {
 public:
  static constexpr float kHeight = 36;
  static constexpr float kButtonWidth = 64;

  // Every action in the order the menu lists them.
  static const std::vector<EditAction>& allActions();
  static const char* titleOf(EditAction action);

  // A menu of the actions over the target's top edge, in the target's window; nullptr when the
  // target is in no window or no action is offered. The menu goes away after a choice.
  static std::shared_ptr<EditMenu> showFor(View& target, const std::vector<EditAction>& actions,
                                           std::function<void(EditAction)> perform);
  void dismiss();
  const std::vector<EditAction>& actions() const { return mActions; }

 private:
  std::vector<EditAction> mActions;
  std::function<void(EditAction)> mPerform;
};

}  // namespace ui
