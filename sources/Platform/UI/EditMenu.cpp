// The edit menu's buttons and placement.
#include "Platform/UI/EditMenu.h"

#include <algorithm>

#include "Platform/UI/Button.h"
#include "Platform/UI/Window.h"

namespace ui {

// Builds a row of equally wide buttons, one per requested action, and adds it to the target's
// window above the target. A tap removes the menu and then reports the chosen action to the
// caller's function. No menu appears when the target has no window or no actions are given.
const std::vector<EditAction>& EditMenu::allActions() {
  static const std::vector<EditAction> all{EditAction::Cut, EditAction::Copy, EditAction::Paste, EditAction::Select,
                                           EditAction::SelectAll};
  return all;
}

const char* EditMenu::titleOf(EditAction action) {
  switch (action) {
    case EditAction::Cut: return "Cut";
    case EditAction::Copy: return "Copy";
    case EditAction::Paste: return "Paste";
    case EditAction::Select: return "Select";
    case EditAction::SelectAll: return "Select All";
  }
  return "";
}

std::shared_ptr<EditMenu> EditMenu::showFor(View& target, const std::vector<EditAction>& actions,
                                            std::function<void(EditAction)> perform) {
  Window* window = target.window();
  if (!window || actions.empty()) return nullptr;
  const float width = kButtonWidth * static_cast<float>(actions.size());
  const gfx::Rect anchor = target.convertRectToView(target.bounds(), nullptr);
  // Centred on the target but kept within the window: a 300-point menu in a 320-point window has x
  // between 0 and 20. The inner max keeps the clamp range valid when the menu is wider than the
  // window.
  const float x = std::clamp(anchor.midX() - width / 2, 0.0f, std::max(0.0f, window->bounds().size.width - width));
  const float y = std::max(0.0f, anchor.minY() - kHeight - 4);
  auto menu = make<EditMenu>(gfx::Rect{x, y, width, kHeight});
  menu->mActions = actions;
  menu->mPerform = std::move(perform);
  menu->setBackgroundColor(gfx::Color::gray(0.1f, 0.92f));
  menu->layer().setCornerRadius(6);
  // The buttons' actions hold the menu weakly, since the menu owns the buttons and a strong
  // reference would form a cycle.
  std::weak_ptr<EditMenu> weak = menu;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    auto b = make<Button>(gfx::Rect{kButtonWidth * static_cast<float>(i), 0, kButtonWidth, kHeight});
    b->setTitle(titleOf(actions[i]), ControlStates::Normal);
    b->setTitleColor(gfx::Color::white(), ControlStates::Normal);
    b->setTitleColor(gfx::Color::gray(0.6f), ControlStates::Highlighted);
    b->titleLabel().setFont(gfx::Font::systemFont(14));
    const EditAction action = actions[i];
    b->addTarget(weak, [weak, action](Control&) {
      auto m = weak.lock();
      if (!m) return;
      // Copied first because dismissing may destroy the menu along with mPerform.
      auto fn = m->mPerform;
      m->dismiss();
      if (fn) fn(action);
    }, ControlEvent::TouchUpInside);
    menu->addSubview(b);
  }
  window->addSubview(menu);
  return menu;
}

void EditMenu::dismiss() { removeFromSuperview(); }

}  // namespace ui
