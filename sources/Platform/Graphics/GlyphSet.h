// A face whose glyphs the program draws itself (music note values, stacked digits, ...).
#pragma once

#include <string_view>

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Geometry.h"

namespace gfx {

class Canvas;

// Registered under a name with FontRegistry; a font table alias with a `glyphSet` entry draws its
// text through it as written (the alias's characters are for its family), one line,
// no wrapping. Draws with the canvas's current fill paint.
class GlyphSet {
 public:
  virtual ~GlyphSet() = default;
  virtual FontMetrics metrics(float pointSize) const = 0;
  // Advance width and line height of a text (UTF-32) at a size.
  virtual Size measure(std::u32string_view text, float pointSize) const = 0;
  // `topLeft` is the top-left corner of the line box; the baseline is metrics().ascender below it.
  virtual void draw(Canvas& canvas, std::u32string_view text, Point topLeft, float pointSize) const = 0;
};

}  // namespace gfx
