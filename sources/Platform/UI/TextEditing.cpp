// UTF-8 aware edits.
#include "Platform/UI/TextEditing.h"

namespace ui {

std::string withoutLastCharacter(std::string_view text) {
  std::size_t end = text.size();
  if (end == 0) return {};
  --end;
  // Step back over continuation bytes to the sequence's first byte (at most three of them).
  for (int i = 0; i < 3 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80; ++i) --end;
  return std::string(text.substr(0, end));
}

}  // namespace ui
