// What the keyboard types into: the text input that has the keyboard's focus.
#pragma once

#include <string_view>

namespace ui {

class TextInputClient {
 public:
  virtual ~TextInputClient() = default;
  // UTF-8 text typed (one or more characters, never a line break).
  virtual void insertText(std::string_view text) = 0;
  // Removes the character before the caret.
  virtual void deleteBackward() = 0;
  // The return key.
  virtual void insertNewline() = 0;
  // The keyboard's focus went elsewhere.
  virtual void keyboardFocusLost() {}
};

}  // namespace ui
