// The self-drawn time-signature digits.
#include "TimeTools/FractionGlyphs.h"

#include <cmath>

#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Font.h"

namespace {

// In ems: the cells, the line box and where each half's digits stand.
constexpr float kOneDigitCell = 0.62f;
// Wide enough for numerators 10 to 13. A note value drawn under one of them uses the same width,
// so the two labels line up.
constexpr float kTwoDigitCell = 1.16f;
constexpr float kLineHeight = 1.0f;
constexpr float kDigitSize = 0.64f;       // the face size of one half's digits
// Baselines are measured down from the top of the line box: at 100 points the upper digits stand
// at 47 and the lower ones at 97.
constexpr float kUpperBaseline = 0.47f;
constexpr float kLowerBaseline = 0.97f;
constexpr const char* kDigitFamily = "DejaVu Sans";

float cellWidth(const FractionGlyphs::Figure& f) { return f.twoDigitCell ? kTwoDigitCell : kOneDigitCell; }

}  // namespace

FractionGlyphs::Figure FractionGlyphs::figure(char32_t c) {
  // The characters from '1' to '=' are consecutive in ASCII, so subtracting '0' gives 1 to 13: ':'
  // is 10 and '=' is 13. '0' itself falls through to the blank cell.
  if (c >= U'1' && c <= U'=') {
    const int n = static_cast<int>(c - U'0');
    return {n, false, n > 9};
  }
  switch (c) {
    case U'A': return {2, true, false};
    case U'B': return {4, true, false};
    case U'C': return {8, true, false};
    case U'D': return {2, true, true};
    case U'E': return {4, true, true};
    case U'F': return {8, true, true};
    default: return {0, false, true};
  }
}

std::string FractionGlyphs::readAs(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    const Figure f = figure(c);
    if (f.number > 0) out += std::to_string(f.number);
  }
  return out;
}

gfx::FontMetrics FractionGlyphs::metrics(float pointSize) const {
  gfx::FontMetrics m;
  m.ascender = kLineHeight * pointSize;
  // The ascender takes the whole line height, so nothing is left below; draw() places both halves
  // inside that box.
  m.descender = 0;
  m.lineHeight = kLineHeight * pointSize;
  m.capHeight = kUpperBaseline * pointSize;
  m.xHeight = kUpperBaseline * pointSize / 2;
  return m;
}

gfx::Size FractionGlyphs::measure(std::u32string_view text, float pointSize) const {
  float width = 0;
  for (char32_t c : text) width += cellWidth(figure(c));
  // Rounded up so that the cells always fit: '<' at 20 points is 23.2 wide and measures 24 by 20.
  return {std::ceil(width * pointSize), std::ceil(kLineHeight * pointSize)};
}

void FractionGlyphs::draw(gfx::Canvas& canvas, std::u32string_view text, gfx::Point topLeft, float pointSize) const {
  const gfx::Font digits(kDigitFamily, kDigitSize * pointSize, gfx::Font::kBold);
  float x = topLeft.x;
  for (char32_t c : text) {
    const Figure f = figure(c);
    const float cell = cellWidth(f) * pointSize;
    if (f.number > 0) {
      const std::string s = std::to_string(f.number);
      const float w = digits.measure(s).width;
      const float baseline = topLeft.y + (f.lowerHalf ? kLowerBaseline : kUpperBaseline) * pointSize;
      // Centred by its measured width, so a narrow digit and a wide one share the same axis within
      // the cell.
      canvas.drawTextAtBaseline(s, {x + (cell - w) / 2, baseline}, digits);
    }
    // Blank cells advance as well, which keeps draw() in step with the widths summed in measure().
    x += cell;
  }
}
