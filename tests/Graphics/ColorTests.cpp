// Hex colour parsing (good and bad input) and pixel conversions.
#include <gtest/gtest.h>

#include <optional>

#include "Platform/Graphics/Color.h"

using gfx::Color;

// Checks hex parsing against a table and premultiplied packing against worked values. The parser
// takes 3, 6 or 8 digits with an optional '#', and the three-digit form doubles its digits, so 8
// becomes 0x88 = 136.
TEST(Color, FromHex) {
  struct Case {
    const char* text;
    std::optional<Color> want;
  };
  const Case cases[] = {
      {"#FF8000", Color::fromRGBA8(255, 128, 0)},
      {"99c0ff", Color::fromRGBA8(0x99, 0xc0, 0xff)},
      {"#f80", Color::fromRGBA8(255, 136, 0)},
      {"#FF800080", Color::fromRGBA8(255, 128, 0, 128)},
      {"00000000", Color::fromRGBA8(0, 0, 0, 0)},
      {"", std::nullopt},
      {"#", std::nullopt},
      {"#12", std::nullopt},
      {"#12345", std::nullopt},
      {"#1234567", std::nullopt},
      {"GG0000", std::nullopt},
      {" #fff", std::nullopt},
      {"#fff ", std::nullopt},
      {"0x1234", std::nullopt},
      {"##ffffff", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<Color> got = Color::fromHex(c.text);
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.text;
    if (got) {
      EXPECT_EQ(*got, *c.want) << c.text;
    }
  }
}

TEST(Color, PremultipliedPixels) {
  // Red is scaled by the alpha, so both bytes become 0x80.
  EXPECT_EQ(Color(1, 0, 0, 0.5f).premultipliedARGB(), 0x80800000u);
  EXPECT_EQ(Color::white().premultipliedARGB(), 0xffffffffu);
  EXPECT_EQ(Color(2, -1, 0.5f, 1).premultipliedARGB(), 0xffff0080u);  // clamped
  Color back = Color::fromPremultipliedARGB(0x80400000u);
  // Dividing the alpha out again: 64 × 255 / 128 = 127.5, rounded to 128.
  EXPECT_EQ(back.red8(), 128);
  EXPECT_EQ(back.alpha8(), 128);
  // With zero alpha there is nothing to divide by, and the result is the clear colour.
  EXPECT_EQ(Color::fromPremultipliedARGB(0), Color::clear());
  EXPECT_EQ(Color::white().withAlpha(0.25f).a, 0.25f);
}
