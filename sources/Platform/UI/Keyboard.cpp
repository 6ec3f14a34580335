// Keyboard focus and key delivery.
#include "Platform/UI/Keyboard.h"

namespace ui {

// Routes typed text and key presses to the one focused client of a shared keyboard. The focus is a
// weak pointer, so it keeps no client alive, and keys without a live client are dropped.
Keyboard& Keyboard::shared() {
  static Keyboard keyboard;
  return keyboard;
}

void Keyboard::setFocus(std::weak_ptr<TextInputClient> client) {
  auto next = client.lock();
  auto old = mFocus.lock();
  if (next == old) return;
  const bool wasShown = old != nullptr;
  mFocus = std::move(client);
  // Told after mFocus has changed, so the old client already sees the new focus. Moving between
  // two live clients leaves the keyboard shown and sends no onShownChanged.
  if (old) old->keyboardFocusLost();
  const bool shown = isShown();
  if (shown != wasShown && onShownChanged) onShownChanged(shown);
}

void Keyboard::resignFocus(const TextInputClient* client) {
  auto old = mFocus.lock();
  if (!old || old.get() != client) return;
  mFocus.reset();
  old->keyboardFocusLost();
  if (onShownChanged) onShownChanged(false);
}

void Keyboard::typeText(std::string_view utf8) {
  std::size_t start = 0;
  while (start <= utf8.size()) {
    const std::size_t nl = utf8.find_first_of("\r\n", start);
    const std::string_view piece = utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!piece.empty()) {
      // Locked again for each piece, because handling a return may move the focus.
      if (auto c = mFocus.lock()) c->insertText(piece);
    }
    if (nl == std::string_view::npos) break;
    pressReturn();
    // "\r\n" is one press.
    start = nl + ((utf8[nl] == '\r' && nl + 1 < utf8.size() && utf8[nl + 1] == '\n') ? 2 : 1);
  }
}

void Keyboard::pressBackspace() {
  if (auto c = mFocus.lock()) c->deleteBackward();
}

void Keyboard::pressReturn() {
  if (auto c = mFocus.lock()) c->insertNewline();
}

}  // namespace ui
