// UTF-8 to UTF-32 and back for character maps and self-drawn glyphs (internal).
#pragma once

#include <string>
#include <string_view>

namespace gfx {

// Invalid sequences become U+FFFD, one per bad byte.
std::u32string decodeUtf8(std::string_view s);
std::string encodeUtf8(std::u32string_view s);

}  // namespace gfx
