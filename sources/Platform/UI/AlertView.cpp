// The alert's box: bold title, message, one full-width button per title, stacked.
#include "Platform/UI/AlertView.h"

#include <algorithm>
#include <cmath>

#include "Platform/UI/Application.h"
#include "Platform/UI/Window.h"

namespace ui {

namespace {
// Builds an alert that dims the window, shows it centred, and closes it on the first accepted
// click. make stores the texts and lays the box out once, show puts the alert into the key window,
// and clickButton takes it out and reports the index. The alerts on screen are tracked in this
// shared list of non-owning pointers, which show adds to and both closing and destruction remove
// from.
std::vector<AlertView*>& shownAlerts() {
  static std::vector<AlertView*> list;
  return list;
}
}  // namespace

// The list holds bare pointers, so a destroyed alert has to leave it; erasing one that is absent
// does nothing.
AlertView::~AlertView() { std::erase(shownAlerts(), this); }

std::shared_ptr<AlertView> AlertView::make(std::string title, std::string message, std::vector<std::string> buttons) {
  auto a = ui::make<AlertView>();
  a->mTitle = std::move(title);
  a->mMessage = std::move(message);
  a->mButtonTitles = std::move(buttons);
  // Comes after the texts are stored, since layout reads them.
  a->layout();
  return a;
}

void AlertView::layout() {
  setBackgroundColor(gfx::Color::gray(0, 0.4f));
  mBox = ui::make<View>();
  mBox->setBackgroundColor(gfx::Color::fromRGBA8(245, 245, 245, 250));
  mBox->layer().setCornerRadius(12);
  mBox->setClipsToBounds(true);
  const float inner = kBoxWidth - 32;
  float y = 18;
  auto addLabel = [&](const std::string& text, const gfx::Font& font) {
    if (text.empty()) return;
    auto l = ui::make<Label>(gfx::Rect{16, y, inner, 0});
    l->setFont(font);
    l->setTextColor(gfx::Color::black());
    l->setNumberOfLines(0);
    l->setTextAlignment(gfx::TextAlignment::Center);
    l->setText(text);
    // The label starts with no height; its text is measured at the fixed width and the height
    // rounded up, so `y` stays on whole points.
    const gfx::Size s = l->sizeThatFits({inner, 0});
    l->setFrame({16, y, inner, std::ceil(s.height)});
    mBox->addSubview(l);
    y += std::ceil(s.height) + 6;
  };
  addLabel(mTitle, gfx::Font::boldSystemFont(17));
  addLabel(mMessage, gfx::Font::systemFont(13));
  y += 12;
  for (std::size_t i = 0; i < mButtonTitles.size(); ++i) {
    auto b = ui::make<Button>(gfx::Rect{0, y, kBoxWidth, kButtonHeight});
    b->setTitle(mButtonTitles[i], ControlStates::Normal);
    b->setTitleColor(gfx::Color::fromRGBA8(0, 122, 255), ControlStates::Normal);
    b->setTitleColor(gfx::Color::fromRGBA8(0, 122, 255, 110), ControlStates::Highlighted);
    b->titleLabel().setFont(i == 0 ? gfx::Font::boldSystemFont(17) : gfx::Font::systemFont(17));
    b->setBackgroundColor(gfx::Color::white());
    const int index = static_cast<int>(i);
    // The alert holds its buttons in mButtons, so an owning capture here would form a cycle.
    b->addAction([this, index](Control&) { clickButton(index); }, ControlEvent::TouchUpInside);
    mBox->addSubview(b);
    mButtons.push_back(b);
    // The extra point leaves a strip of the box's grey between buttons as a divider.
    y += kButtonHeight + 1;
  }
  mBox->setFrame({0, 0, kBoxWidth, y});
  addSubview(mBox);
}

Button* AlertView::button(int index) const {
  return index >= 0 && index < static_cast<int>(mButtons.size()) ? mButtons[index].get() : nullptr;
}

void AlertView::show() {
  Application* app = Application::shared();
  Window* window = app ? app->keyWindow() : nullptr;
  // An alert that was answered cannot be shown again, and without a key window the call does
  // nothing.
  if (!window || isVisible() || mDone) return;
  setFrame(window->bounds());
  const gfx::Size box = mBox->frame().size;
  // Rounded to whole points: 105 points of spare width put the box at x = 53.
  mBox->setFrame({std::round((bounds().size.width - box.width) / 2),
                  std::round((bounds().size.height - box.height) / 2), box.width, box.height});
  window->addSubview(shared_from_this());
  shownAlerts().push_back(this);
}

void AlertView::clickButton(int index) {
  if (mDone || index < 0 || index >= static_cast<int>(mButtonTitles.size())) return;
  // Set before the callback, so a second click, even from inside it, is ignored.
  mDone = true;
  // The window may hold the last reference; this one keeps the alert alive through the callback.
  auto keep = shared_from_this();
  std::erase(shownAlerts(), this);
  removeFromSuperview();
  if (onClickedButton) onClickedButton(*this, index);
}

// Returns a copy, so a caller can click alerts away while walking through it. The pointers do not
// keep the alerts alive.
std::vector<AlertView*> AlertView::visibleAlerts() { return shownAlerts(); }

}  // namespace ui
