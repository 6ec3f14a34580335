// UTF-8 checks and conversions for text that arrives from files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view s);
// The text with every invalid sequence replaced by U+FFFD, so a writer never emits bytes a strict
// reader would refuse.
std::string sanitizeUtf8(std::string_view s);
void appendUtf8(std::string& out, char32_t codePoint);
// UTF-16 code units (big- or little-endian bytes) to UTF-8; nullopt on an odd byte count or an
// unpaired surrogate.
std::optional<std::string> utf16ToUtf8(std::string_view bytes, bool bigEndian);

}  // namespace core
