// Hex parsing and pixel conversions of colours.
#include "Platform/Graphics/Color.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

// Converts hex text and premultiplied ARGB pixels to float colours, and float colours back to
// bytes. Parsing ends in fromRGBA8(), while every byte written out goes through to8(), which
// clamps and rounds. No state is kept between calls.
int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

std::uint8_t to8(float v) {
  if (!(v > 0)) return 0;  // also NaN
  if (v >= 1) return 255;
  return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

}  // namespace

std::optional<Color> Color::fromHex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 3 && text.size() != 6 && text.size() != 8) return std::nullopt;
  int digits[8] = {};
  for (std::size_t i = 0; i < text.size(); ++i) {
    digits[i] = hexDigit(text[i]);
    if (digits[i] < 0) return std::nullopt;
  }
  // A short digit stands for itself doubled: 8 gives 8 × 17 = 136, which is hex 88, and f gives
  // 255.
  if (text.size() == 3) {
    return fromRGBA8(digits[0] * 17, digits[1] * 17, digits[2] * 17);
  }
  int r = digits[0] * 16 + digits[1];
  int g = digits[2] * 16 + digits[3];
  int b = digits[4] * 16 + digits[5];
  int a = text.size() == 8 ? digits[6] * 16 + digits[7] : 255;
  return fromRGBA8(r, g, b, a);
}

Color Color::fromPremultipliedARGB(std::uint32_t p) {
  int a = static_cast<int>(p >> 24);
  // Zero alpha leaves no colour to recover and would be the divisor below.
  if (a == 0) return clear();
  // Adding a / 2 rounds to nearest: v = 64 with a = 128 gives (16320 + 64) / 128 = 128. The cap
  // handles channels larger than their alpha.
  auto un = [a](std::uint32_t v) { return std::min(255, static_cast<int>((v * 255 + a / 2) / a)); };
  return fromRGBA8(un((p >> 16) & 0xff), un((p >> 8) & 0xff), un(p & 0xff), a);
}

std::uint32_t Color::premultipliedARGB() const {
  float ca = std::clamp(std::isnan(a) ? 0.0f : a, 0.0f, 1.0f);
  // Multiplies by the unrounded alpha and rounds once, so no channel exceeds the alpha byte.
  auto pm = [ca](float v) { return to8((std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f)) * ca); };
  return (static_cast<std::uint32_t>(to8(ca)) << 24) | (static_cast<std::uint32_t>(pm(r)) << 16) |
         (static_cast<std::uint32_t>(pm(g)) << 8) | pm(b);
}

std::uint8_t Color::red8() const { return to8(r); }
std::uint8_t Color::green8() const { return to8(g); }
std::uint8_t Color::blue8() const { return to8(b); }
std::uint8_t Color::alpha8() const { return to8(a); }

}  // namespace gfx
