// The note figures of the "MusiSync" face, drawn by the program: one to four notes per beat
// ('q' a quarter, 'n' two beamed eighths, 'T' a triplet of eighths, 'y' four beamed sixteenths).
// The font table maps those letters to music characters for the fallback family; both spellings
// draw the same figure.
#pragma once

#include <string_view>
#include <vector>

#include "Platform/Graphics/GlyphSet.h"

class MusiSyncGlyphs : public gfx::GlyphSet {
 public:
  static constexpr const char* kName = "MusiSync";

  // How many notes each figure of a text shows, in order (1 to 4); unknown characters are left out.
  static std::vector<int> figures(std::u32string_view text);

  gfx::FontMetrics metrics(float pointSize) const override;
  gfx::Size measure(std::u32string_view text, float pointSize) const override;
  void draw(gfx::Canvas& canvas, std::u32string_view text, gfx::Point topLeft, float pointSize) const override;
};
