// Text placement by vertical alignment and margins.
#include "Common/UILabel_VerticalAlignmentSupported.h"

#include <algorithm>
#include <cmath>

// Decides where a label's text is placed. Each setter stores its value and requests a redraw, and
// textRectForBounds combines those values with the base label's text height and a width it
// measures itself.
void UILabel_VerticalAlignmentSupported::setVerticalAlignment(std::int32_t alignment) {
  _verticalAlignment = alignment;
  setNeedsDisplay();
}

void UILabel_VerticalAlignmentSupported::setBottomMargin(std::int32_t margin) {
  _bottomMargin = margin;
  setNeedsDisplay();
}

void UILabel_VerticalAlignmentSupported::setLeftMargin(std::int32_t margin) {
  _leftMargin = margin;
  setNeedsDisplay();
}

gfx::Rect UILabel_VerticalAlignmentSupported::textRectForBounds(const gfx::Rect& b, int lines) const {
  const gfx::Rect platform = ui::Label::textRectForBounds(b, lines);
  const gfx::Font font = fittedFont();
  const float natural = lines == 1 ? font.measure(text()).width : font.measure(text(), b.size.width, lines, lineBreakMode()).width;
  // Rounded up so the last glyph keeps its room, but never wider than the bounds: 50.3 becomes 51.
  const float tw = std::min(std::ceil(natural), b.size.width);
  const float th = platform.size.height;
  float x = b.origin.x;
  if (textAlignment() == gfx::TextAlignment::Left) x = b.origin.x + static_cast<float>(_leftMargin);
  if (textAlignment() == gfx::TextAlignment::Right) x = b.maxX() - tw;
  x = std::trunc(x);
  switch (_verticalAlignment) {
    case kAlignTop: return {x, b.origin.y, tw, th};
    case kAlignMiddle: return {x, b.origin.y + (b.size.height - th) / 2, tw, th};
    // The margin lifts the text: height 40, text 16 and margin 4 give y 20.
    case kAlignBottom: return {x, b.origin.y + b.size.height - th - static_cast<float>(_bottomMargin), tw, th};
    // An unknown alignment yields the whole bounds, without margins.
    default: return b;
  }
}
