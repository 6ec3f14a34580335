// The keyboard: the one text input it types into and the entry points the host calls for keys.
// Stands in for the phone's on-screen keyboard; the desktop host feeds it from its key events.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "Platform/UI/TextInputClient.h"

namespace ui {

class Keyboard {
 public:
  static Keyboard& shared();

  // The input that receives typing; a previous one loses the focus first. Held weakly.
  void setFocus(std::weak_ptr<TextInputClient> client);
  // Drops the focus if `client` has it.
  void resignFocus(const TextInputClient* client);
  TextInputClient* focus() const { return mFocus.lock().get(); }
  bool isShown() const { return focus() != nullptr; }

  // ---- host side ----
  // Text typed; line breaks in it count as presses of the return key.
  void typeText(std::string_view utf8);
  void pressBackspace();
  void pressReturn();
  // Told when the keyboard comes up or goes away (the host starts and stops text input).
  std::function<void(bool shown)> onShownChanged;

 private:
  std::weak_ptr<TextInputClient> mFocus;
};

}  // namespace ui
