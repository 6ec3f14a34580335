// The time-signature face "Fraction", drawn by the program: a numerator of 1 to 13 over the upper
// half of the line box ('1'-'9', then ':' ';' '<' '=' for 10 to 13) and a note value under it in
// the lower half ('A' 'B' 'C' for 2, 4 and 8 under one digit, 'D' 'E' 'F' under two). The screen
// draws the two halves as two labels over each other, so each character fills one cell alone.
#pragma once

#include <string>
#include <string_view>

#include "Platform/Graphics/GlyphSet.h"

class FractionGlyphs : public gfx::GlyphSet {
 public:
  static constexpr const char* kName = "Fraction";

  struct Figure {
    int number = 0;         // 0: a blank cell
    bool lowerHalf = false; // the note value, under the numerator
    bool twoDigitCell = false;
  };
  // What a character stands for; anything unknown is a blank two-digit cell (the screen sizes
  // its labels by "x", which must hold the widest numerator).
  static Figure figure(char32_t c);
  // The numbers a text reads as, for the view dump ("12", "8"); blank cells add nothing.
  static std::string readAs(std::u32string_view text);

  gfx::FontMetrics metrics(float pointSize) const override;
  gfx::Size measure(std::u32string_view text, float pointSize) const override;
  void draw(gfx::Canvas& canvas, std::u32string_view text, gfx::Point topLeft, float pointSize) const override;
};
