// Text edits the keyboard makes, on UTF-8 strings.
#pragma once

#include <string>
#include <string_view>

namespace ui {

// The text without its last character (a whole UTF-8 sequence).
std::string withoutLastCharacter(std::string_view text);

}  // namespace ui
