// The open-in panel and its hand-over to the desktop.
#include "Platform/UI/OpenInSheet.h"

#include "Platform/UI/Screen.h"

namespace ui {

// Shows a panel that offers to open a file elsewhere or cancel. presentOpenInMenu turns down an
// unlisted type or an empty path before any callback runs; otherwise the sheet presents itself and
// loadView builds the panel with its two buttons. These lead to open and cancel, which share mDone
// so that only the first of them takes effect. Both end by dismissing the sheet, and the closing
// callbacks wait for that dismissal.
bool OpenInSheet::canOpenType(const std::string& type) {
  return type == "public.image" || type == "public.jpeg" || type == "public.png" || type == "public.data";
}

bool OpenInSheet::presentOpenInMenu(ViewController& presenter, bool animated) {
  if (!canOpenType(typeIdentifier) || path.empty()) return false;
  if (willPresentOpenInMenu) willPresentOpenInMenu();
  // shared_from_this needs the sheet to be owned by a shared_ptr already.
  presenter.presentViewController(std::static_pointer_cast<OpenInSheet>(shared_from_this()), animated);
  return true;
}

void OpenInSheet::loadView() {
  const gfx::Rect screen = Screen::main().bounds();
  auto root = make<View>(screen);
  root->setBackgroundColor(gfx::Color::gray(0, 0.4f));
  const float w = screen.size.width - 20;
  auto panel = make<View>();
  panel->setBackgroundColor(gfx::Color::fromRGBA8(248, 248, 248, 245));
  panel->layer().setCornerRadius(12);
  auto name = make<Label>(gfx::Rect{10, 10, w - 20, 22});
  name->setFont(gfx::Font::boldSystemFont(15));
  name->setTextColor(gfx::Color::fromRGBA8(60, 60, 60));
  name->setTextAlignment(gfx::TextAlignment::Center);
  // "/a/b/c.png" is shown as "c.png"; a path without a slash is shown whole.
  const std::size_t slash = path.rfind('/');
  name->setText("Open \"" + (slash == std::string::npos ? path : path.substr(slash + 1)) + "\" in");
  panel->addSubview(name);
  float y = 42;
  auto button = [&](const char* title, void (OpenInSheet::*action)()) {
    auto b = make<Button>(gfx::Rect{10, y, w - 20, 44});
    b->setTitle(title, ControlStates::Normal);
    b->setTitleColor(gfx::Color::fromRGBA8(0, 122, 255), ControlStates::Normal);
    b->titleLabel().setFont(gfx::Font::boldSystemFont(17));
    b->setBackgroundColor(gfx::Color::white());
    b->layer().setCornerRadius(8);
    b->addTarget(this, action, ControlEvent::TouchUpInside);
    panel->addSubview(b);
    y += 54;
    return b;
  };
  mOpen = button("Open", &OpenInSheet::open);
  mCancel = button("Cancel", &OpenInSheet::cancel);
  // Placed last because y is now the panel's height: 42 plus two buttons of 54 gives 150, ending
  // 10 above the screen's bottom.
  panel->setFrame({10, screen.size.height - 10 - y, w, y});
  root->addSubview(panel);
  setView(root);
}

void OpenInSheet::open() {
  if (mDone) return;
  mDone = true;
  // Keeps the sheet alive to the end of this method, even if a callback drops its last other
  // owner.
  auto keep = shared_from_this();
  if (willBeginSendingToApplication) willBeginSendingToApplication();
  // A program that does not start takes nothing; the hand-over ends all the same.
  if (openFile) openFile(path);
  // Copied out so that the completion does not need the sheet to exist any more.
  auto ended = didEndSendingToApplication;
  auto dismissed = didDismissOpenInMenu;
  dismissViewController(true, [ended, dismissed] {
    if (dismissed) dismissed();
    if (ended) ended();
  });
}

void OpenInSheet::cancel() {
  if (mDone) return;
  mDone = true;
  auto keep = shared_from_this();
  auto dismissed = didDismissOpenInMenu;
  dismissViewController(true, [dismissed] {
    if (dismissed) dismissed();
  });
}

}  // namespace ui
