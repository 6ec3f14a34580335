// An RGBA colour with float components in 0…1 (not premultiplied).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace gfx {

struct Color {
  float r = 0, g = 0, b = 0, a = 0;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // Grey level and alpha.
  static constexpr Color gray(float white, float alpha = 1) { return {white, white, white, alpha}; }
  // Components out of 255.
  static constexpr Color fromRGBA8(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // "#RRGGBB", "RRGGBB", "#RRGGBBAA", "RRGGBBAA", "#RGB", "RGB" (either case). Anything else,
  // including stray characters or white space, gives no colour.
  static std::optional<Color> fromHex(std::string_view text);
  // A premultiplied ARGB32 pixel (alpha in the top byte) back to a plain colour.
  static Color fromPremultipliedARGB(std::uint32_t pixel);

  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Components clamped to 0…1, premultiplied, as an ARGB32 pixel (rounded).
  std::uint32_t premultipliedARGB() const;
  // Components clamped to 0…1 and rounded to 0…255.
  std::uint8_t red8() const;
  std::uint8_t green8() const;
  std::uint8_t blue8() const;
  std::uint8_t alpha8() const;

  constexpr bool operator==(const Color&) const = default;
};

}  // namespace gfx
