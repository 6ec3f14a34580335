// Label layout and drawing.
#include "Platform/UI/Label.h"

#include <algorithm>
#include <cmath>

namespace ui {

// Measures and draws a label's text, keeping the laid-out text from one draw to the next. Setters
// that go through changed() drop the kept layout and ask for a redraw; the colour and shadow
// setters only ask for the redraw. drawRect gets the place of the text from textRectForBounds and
// hands it to drawTextInRect, and both take their font from fittedFont, so that measuring and
// drawing agree.
void Label::initWithFrame(const gfx::Rect& frame) {
  View::initWithFrame(frame);
  setUserInteractionEnabled(false);
}

void Label::changed() {
  mLayoutValid = false;
  setNeedsDisplay();
}

void Label::setText(std::string text) {
  if (text == mText) return;
  mText = std::move(text);
  changed();
}
void Label::setFont(const gfx::Font& font) {
  if (font == mFont) return;
  mFont = font;
  changed();
}
void Label::setTextColor(const gfx::Paint& color) {
  mTextColor = color;
  setNeedsDisplay();
}
void Label::setTextAlignment(gfx::TextAlignment alignment) {
  if (alignment == mAlignment) return;
  mAlignment = alignment;
  changed();
}
void Label::setNumberOfLines(int lines) {
  lines = std::max(0, lines);
  if (lines == mLines) return;
  mLines = lines;
  changed();
}
void Label::setLineBreakMode(gfx::LineBreakMode mode) {
  if (mode == mBreakMode) return;
  mBreakMode = mode;
  changed();
}
void Label::setAdjustsFontSizeToFitWidth(bool adjusts) {
  if (adjusts == mAdjusts) return;
  mAdjusts = adjusts;
  changed();
}
void Label::setMinimumScaleFactor(float factor) {
  // Clamping cannot bring a NaN into the range, so it is refused first.
  if (!std::isfinite(factor)) return;
  mMinimumScale = std::clamp(factor, 0.0f, 1.0f);
  changed();
}
void Label::setShadowColor(std::optional<gfx::Color> color) {
  mShadowColor = color;
  setNeedsDisplay();
}
void Label::setShadowOffset(gfx::Size offset) {
  mShadowOffset = offset;
  setNeedsDisplay();
}

gfx::Font Label::fittedFont() const {
  if (!mAdjusts || mLines != 1 || mText.empty()) return mFont;
  const float width = bounds().size.width;
  const float natural = mFont.measure(mText).width;
  if (natural <= width || natural <= 0) return mFont;
  // At least half a point, so that a minimum scale of 0 does not lead to a font of size 0.
  const float smallest = std::max(mFont.pointSize() * mMinimumScale, 0.5f);
  // First guess in proportion: at 20 points, a natural width of 200 in bounds 100 wide gives 10
  // points, unless the smallest size is larger.
  float size = std::max(smallest, mFont.pointSize() * width / natural);
  // Text does not scale exactly with its size: step down until it fits.
  for (int i = 0; i < 100 && size > smallest && mFont.withSize(size).measure(mText).width > width; ++i) {
    size = std::max(smallest, size - 0.5f);
  }
  return mFont.withSize(size);
}

gfx::Size Label::sizeThatFits(gfx::Size size) const {
  if (mText.empty()) return {};
  // Measured in the full font, not the shrunk one, so the answer is the size at which no shrinking
  // is needed.
  gfx::Size s = mLines == 1 ? mFont.measure(mText) : mFont.measure(mText, size.width > 0 ? size.width : 0, mLines, mBreakMode);
  return {std::ceil(s.width), std::ceil(s.height)};
}

gfx::Rect Label::textRectForBounds(const gfx::Rect& b, int lines) const {
  const gfx::Font font = fittedFont();
  gfx::Size s = lines == 1 ? font.measure(mText) : font.measure(mText, b.size.width, lines, mBreakMode);
  // Several lines keep only those that fit the height; one line may overflow it (centred).
  float h = (lines != 1 && s.height > b.size.height) ? b.size.height : s.height;
  return {b.origin.x, b.origin.y + (b.size.height - h) / 2, b.size.width, h};
}

void Label::drawTextInRect(gfx::Canvas& canvas, const gfx::Rect& rect) {
  if (mText.empty()) return;
  const gfx::Font font = fittedFont();
  // The bounds can change without a setter of the label being called, so the flag alone is not
  // enough: the font and the size of the rect are compared too.
  if (!mLayoutValid || !(mLayout.font() == font) || mLayoutWidth != rect.size.width ||
      mLayoutHeight != rect.size.height) {
    mLayout = gfx::TextLayout(mText, font, rect.size.width, mLines, mBreakMode);
    if (mLines != 1) mLayout.setMaxHeight(rect.size.height);
    mLayoutValid = true;
    mLayoutWidth = rect.size.width;
    mLayoutHeight = rect.size.height;
  }
  mLayout.setAlignment(mAlignment);
  // Drawn first, so that the text lies over its shadow.
  if (mShadowColor) {
    canvas.setFillColor(*mShadowColor);
    mLayout.draw(canvas, {rect.origin.x + mShadowOffset.width, rect.origin.y + mShadowOffset.height});
  }
  canvas.setFillPaint(mTextColor);
  mLayout.draw(canvas, rect.origin);
}

void Label::drawRect(gfx::Canvas& canvas, const gfx::Rect&) {
  drawTextInRect(canvas, textRectForBounds(bounds(), mLines));
}

}  // namespace ui
