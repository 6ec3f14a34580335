// UTF-8 decoding and encoding of code points.
#include "Platform/Graphics/Utf32.h"

#include "Platform/Core/Utf8.h"

namespace gfx {

// Decoding reads a lead byte, folds in its continuation bytes and pushes one code point, or U+FFFD
// when the sequence breaks a rule; encoding appends the bytes of each code point in turn. Neither
// keeps state or reports failure, so callers see bad input just as U+FFFD in the result.
std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1f) : extra == 2 ? (c & 0x0f) : (c & 0x07);
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) ok = false;
      else cp = (cp << 6) | (cc & 0x3f);
    }
    // The smallest code point each length may carry: C0 80 decodes to 0, below 0x80, so it is
    // refused as overlong.
    static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kMin[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))) ok = false;
    if (!ok) {
      out.push_back(0xfffd);
      // Steps over one byte, not the whole sequence, so a good character after a cut one survives:
      // E2 41 gives U+FFFD, then A.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::string encodeUtf8(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t c : s) core::appendUtf8(out, c);
  return out;
}

}  // namespace gfx
