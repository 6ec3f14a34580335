// A paragraph of text laid out in a font and width, kept until its text, font or width changes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/TextAttributes.h"

namespace gfx {

class Canvas;

// Laying out is done lazily and cached; only changing the text, font, width, line limits or mode
// discards the layout. Alignment applies within the width (no width: within the widest line).
// Not thread-safe: text is laid out on the main thread.
class TextLayout {
 public:
  TextLayout();
  TextLayout(std::string_view text, const Font& font, float width = 0, int maxLines = 0,
             LineBreakMode mode = LineBreakMode::WordWrap);
  ~TextLayout();
  TextLayout(const TextLayout& o);
  TextLayout& operator=(const TextLayout& o);
  TextLayout(TextLayout&&) noexcept;
  TextLayout& operator=(TextLayout&&) noexcept;

  void setText(std::string_view text);
  void setFont(const Font& font);
  // ≤ 0 or infinite: one line per line of the text, no wrapping.
  void setWidth(float width);
  // 0: no limit.
  void setMaxLines(int lines);
  // ≤ 0 or infinite: no limit; otherwise only whole lines that fit are kept.
  void setMaxHeight(float height);
  void setLineBreakMode(LineBreakMode mode);
  void setAlignment(TextAlignment alignment);

  const std::string& text() const { return mText; }
  const Font& font() const { return mFont; }
  float width() const { return mWidth; }
  int maxLines() const { return mMaxLines; }
  LineBreakMode lineBreakMode() const { return mMode; }
  TextAlignment alignment() const { return mAlignment; }

  // Width of the widest kept line (at most the width when one is set) and height of the kept lines.
  Size size() const;
  int lineCount() const;
  // Distance from the top to the first line's baseline.
  float firstBaseline() const;
  // True when lines were dropped or a line was shortened with "…".
  bool isTruncated() const;

  // Draws with the canvas's fill paint, the box's top-left corner at the point; under the canvas's
  // transform. With a width, alignment places lines within [x, x + width].
  void draw(Canvas& canvas, Point topLeft) const;

  // Lays out once more from scratch (after fonts were loaded into the registry).
  void invalidate();

 private:
  struct Impl;
  Impl& impl() const;

  std::string mText;
  Font mFont;
  float mWidth = 0;
  int mMaxLines = 0;
  float mMaxHeight = 0;
  LineBreakMode mMode = LineBreakMode::WordWrap;
  TextAlignment mAlignment = TextAlignment::Left;
  mutable std::unique_ptr<Impl> mImpl;
};

}  // namespace gfx
