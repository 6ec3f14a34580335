// A view that shows text.
#pragma once

#include <optional>
#include <string>

#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/View.h"

namespace ui {

// Text in a font and colour (a pattern colour too), aligned and wrapped over a number of lines,
// optionally shrunk to fit its width, with an optional drop shadow. A glow is a layer shadow.
// Takes no touches by default; the text is centred vertically in the bounds.
class Label : public View {
 public:
  void initWithFrame(const gfx::Rect& frame) override;

  const std::string& text() const { return mText; }
  std::optional<std::string> shownText() const override { return mText; }
  // A label shows text, not a picture.
  std::optional<std::string> shownPicture() const override { return std::nullopt; }
  void setText(std::string text);
  const gfx::Font& font() const { return mFont; }
  void setFont(const gfx::Font& font);
  const gfx::Paint& textColor() const { return mTextColor; }
  void setTextColor(const gfx::Paint& color);
  gfx::TextAlignment textAlignment() const { return mAlignment; }
  void setTextAlignment(gfx::TextAlignment alignment);
  // 0: as many as needed.
  int numberOfLines() const { return mLines; }
  void setNumberOfLines(int lines);
  gfx::LineBreakMode lineBreakMode() const { return mBreakMode; }
  void setLineBreakMode(gfx::LineBreakMode mode);
  // One-line text wider than the bounds is drawn smaller, down to the minimum scale factor.
  bool adjustsFontSizeToFitWidth() const { return mAdjusts; }
  void setAdjustsFontSizeToFitWidth(bool adjusts);
  float minimumScaleFactor() const { return mMinimumScale; }
  void setMinimumScaleFactor(float factor);
  // Drawn under the text at the offset.
  std::optional<gfx::Color> shadowColor() const { return mShadowColor; }
  void setShadowColor(std::optional<gfx::Color> color);
  gfx::Size shadowOffset() const { return mShadowOffset; }
  void setShadowOffset(gfx::Size offset);

  // The size of the text for the width (whole points): one line ignores the width.
  gfx::Size sizeThatFits(gfx::Size size) const override;
  // The font the text is drawn in at the current width (smaller when shrunk to fit).
  gfx::Font fittedFont() const;

  // Where the text goes within the bounds (subclasses move it, e.g. to the top).
  virtual gfx::Rect textRectForBounds(const gfx::Rect& bounds, int numberOfLines) const;
  virtual void drawTextInRect(gfx::Canvas& canvas, const gfx::Rect& rect);
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;

 private:
  void changed();

  std::string mText;
  gfx::Font mFont = gfx::Font::systemFont(17);
  gfx::Paint mTextColor{gfx::Color::black()};
  gfx::TextAlignment mAlignment = gfx::TextAlignment::Left;
  int mLines = 1;
  gfx::LineBreakMode mBreakMode = gfx::LineBreakMode::TruncateTail;
  bool mAdjusts = false;
  float mMinimumScale = 0;
  std::optional<gfx::Color> mShadowColor;
  gfx::Size mShadowOffset{0, -1};
  // Kept until the text, font or width changes.
  mutable gfx::TextLayout mLayout;
  mutable bool mLayoutValid = false;
  mutable float mLayoutWidth = -1;
  mutable float mLayoutHeight = -1;
};

}  // namespace ui
