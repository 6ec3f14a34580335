// Pango layouts with the phone's wrapping, line limits and truncation; self-drawn glyph sets.
#include "Platform/Graphics/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "Platform/Core/Utf8.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/FontRegistry.h"
#include "Platform/Graphics/GlyphSet.h"
#include "Platform/Graphics/TextEngine.h"
#include "Platform/Graphics/Utf32.h"

namespace gfx {

// Lays out a paragraph on first use and keeps the result until a setting or the font registry's
// generation changes. The setters store normalised values and drop the cached state; the measuring
// getters and draw() go through impl(), which rebuilds it when stale. Fonts with a glyph set are
// measured as a single line, while others get a Pango layout that wraps, ellipsizes and is then
// cut to the line and height limits. Drawing reuses the same measurements, so what is shown agrees
// with the reported size.
struct TextLayout::Impl {
  unsigned generation = 0;  // registry generation the layout was made for; 0 = stale
  ResolvedFont font;
  PangoLayout* layout = nullptr;
  std::u32string glyphText;  // for glyph sets
  Size size;
  int lineCount = 0;       // lines kept
  float keptHeight = 0;    // height of the lines kept
  float baseline = 0;
  bool truncated = false;
  bool clipLines = false;  // lines past the kept ones must not show

  ~Impl() {
    if (layout) g_object_unref(layout);
  }
  // Zeroing the generation is what makes impl() rebuild; the measurements stay behind until it
  // resets them.
  void drop() {
    if (layout) g_object_unref(layout);
    layout = nullptr;
    generation = 0;
  }
};

namespace {

// Also used for heights. NaN, infinity, zero and negatives fail and are stored as 0, meaning no
// limit.
bool hasWidth(float w) { return std::isfinite(w) && w > 0; }

constexpr float fromPango(int v) { return static_cast<float>(v) / PANGO_SCALE; }

// Returns valid UTF-8 either way, which Pango needs. An alias may replace one character with
// several, and the replacements are not looked up again.
std::string displayText(std::string_view text, const FontAlias* alias) {
  if (!alias || alias->characters.empty()) {
    return core::isValidUtf8(text) ? std::string(text) : core::sanitizeUtf8(text);
  }
  std::u32string in = decodeUtf8(text), out;
  out.reserve(in.size());
  for (char32_t c : in) {
    auto it = alias->characters.find(c);
    if (it == alias->characters.end()) out.push_back(c);
    else out += it->second;
  }
  return encodeUtf8(out);
}

}  // namespace

TextLayout::TextLayout() = default;

TextLayout::TextLayout(std::string_view text, const Font& font, float width, int maxLines, LineBreakMode mode)
    : mText(text), mFont(font), mWidth(hasWidth(width) ? width : 0), mMaxLines(std::max(0, maxLines)), mMode(mode) {}

// Defined here, where Impl is complete, because destroying the unique_ptr needs its full type; the
// moves below are here for the same reason.
TextLayout::~TextLayout() = default;

// The cached layout is not shared with the copy, which lays itself out when first asked.
TextLayout::TextLayout(const TextLayout& o)
    : mText(o.mText), mFont(o.mFont), mWidth(o.mWidth), mMaxLines(o.mMaxLines), mMaxHeight(o.mMaxHeight),
      mMode(o.mMode), mAlignment(o.mAlignment) {}

TextLayout& TextLayout::operator=(const TextLayout& o) {
  if (this == &o) return *this;
  mText = o.mText;
  mFont = o.mFont;
  mWidth = o.mWidth;
  mMaxLines = o.mMaxLines;
  mMaxHeight = o.mMaxHeight;
  mMode = o.mMode;
  mAlignment = o.mAlignment;
  // The Impl object is kept for reuse; its layout belongs to the old text and has to go.
  invalidate();
  return *this;
}

TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;

void TextLayout::invalidate() {
  if (mImpl) mImpl->drop();
}

void TextLayout::setText(std::string_view text) {
  if (text == mText) return;
  mText = text;
  invalidate();
}

void TextLayout::setFont(const Font& font) {
  if (font == mFont) return;
  mFont = font;
  invalidate();
}

void TextLayout::setWidth(float width) {
  float w = hasWidth(width) ? width : 0;
  // Compares the normalised value, so going from 0 to -5 or infinity keeps the layout.
  if (w == mWidth) return;
  mWidth = w;
  invalidate();
}

void TextLayout::setMaxLines(int lines) {
  lines = std::max(0, lines);
  if (lines == mMaxLines) return;
  mMaxLines = lines;
  invalidate();
}

void TextLayout::setMaxHeight(float height) {
  float h = hasWidth(height) ? height : 0;
  if (h == mMaxHeight) return;
  mMaxHeight = h;
  invalidate();
}

void TextLayout::setLineBreakMode(LineBreakMode mode) {
  if (mode == mMode) return;
  mMode = mode;
  invalidate();
}

void TextLayout::setAlignment(TextAlignment alignment) {
  if (alignment == mAlignment) return;
  mAlignment = alignment;
  // Glyph sets have no Pango layout; draw() reads mAlignment for them each time.
  if (mImpl && mImpl->layout) {
    // Alignment moves lines within the width; the line breaks stay.
    pango_layout_set_alignment(mImpl->layout, alignment == TextAlignment::Center  ? PANGO_ALIGN_CENTER
                                              : alignment == TextAlignment::Right ? PANGO_ALIGN_RIGHT
                                                                                  : PANGO_ALIGN_LEFT);
  }
}

// Const callers rebuild through the mutable mImpl. The reference is good until the next setter or
// invalidate(), and a change of registry generation makes the next call lay out again.
TextLayout::Impl& TextLayout::impl() const {
  FontRegistry& registry = FontRegistry::shared();
  if (!mImpl) mImpl = std::make_unique<Impl>();
  Impl& d = *mImpl;
  // A stored 0 marks dropped state and never counts as current, whatever the registry reports.
  if (d.generation == registry.generation() && d.generation != 0) return d;
  d.drop();
  d.generation = registry.generation();
  d.font = registry.resolve(mFont);
  d.size = {};
  d.lineCount = 0;
  d.keptHeight = 0;
  d.truncated = false;
  d.clipLines = false;
  const float pointSize = mFont.pointSize();
  if (d.font.glyphSet) {
    // Self-drawn faces are one line, no wrapping. They see the text as written: the table's
    // characters stand in for the family, and a set may tell apart what they would merge.
    d.glyphText = decodeUtf8(core::isValidUtf8(mText) ? mText : core::sanitizeUtf8(mText));
    FontMetrics m = d.font.glyphSet->metrics(pointSize);
    // Set before the test for empty text, so an empty layout still reports where its baseline
    // would be.
    d.baseline = m.ascender;
    if (!d.glyphText.empty()) {
      d.size = d.font.glyphSet->measure(d.glyphText, pointSize);
      d.lineCount = 1;
      d.keptHeight = d.size.height;
    }
    return d;
  }

  const std::string text = displayText(mText, d.font.alias);
  TextEngine& engine = registry.engine();
  d.layout = pango_layout_new(engine.context());
  pango_layout_set_font_description(d.layout, engine.description(d.font.family, pointSize, d.font.weight, d.font.style));
  pango_layout_set_text(d.layout, text.data(), static_cast<int>(text.size()));
  pango_layout_set_alignment(d.layout, mAlignment == TextAlignment::Center  ? PANGO_ALIGN_CENTER
                                       : mAlignment == TextAlignment::Right ? PANGO_ALIGN_RIGHT
                                                                            : PANGO_ALIGN_LEFT);
  const bool truncating = mMode == LineBreakMode::TruncateHead || mMode == LineBreakMode::TruncateMiddle ||
                          mMode == LineBreakMode::TruncateTail;
  if (mWidth > 0) {
    // Pango takes its own units, 1024 to the point: a width of 100.5 becomes 102912.
    pango_layout_set_width(d.layout, static_cast<int>(std::lround(mWidth * PANGO_SCALE)));
    pango_layout_set_wrap(d.layout, mMode == LineBreakMode::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    // Ellipsizing without a height would make Pango shorten each paragraph to one line. With no
    // limit set, the truncating modes therefore wrap like WordWrap.
    if (truncating && (mMaxLines > 0 || mMaxHeight > 0)) {
      pango_layout_set_ellipsize(d.layout, mMode == LineBreakMode::TruncateHead     ? PANGO_ELLIPSIZE_START
                                           : mMode == LineBreakMode::TruncateMiddle ? PANGO_ELLIPSIZE_MIDDLE
                                                                                    : PANGO_ELLIPSIZE_END);
      // Negative heights count lines; with both limits the line count is the stricter one below.
      if (mMaxLines > 0) pango_layout_set_height(d.layout, -mMaxLines);
      else pango_layout_set_height(d.layout, static_cast<int>(mMaxHeight * PANGO_SCALE));
    }
  }
  d.baseline = fromPango(pango_layout_get_baseline(d.layout));
  // Pango gives even empty text one line; returning here leaves the count and size at zero, and
  // draw() then does nothing.
  if (mText.empty()) return d;

  const int total = pango_layout_get_line_count(d.layout);
  int kept = total;
  if (mMaxLines > 0) kept = std::min(kept, mMaxLines);
  // Walk the lines: widths, and how many whole lines fit the height limit (at least one).
  PangoLayoutIter* iter = pango_layout_get_iter(d.layout);
  int index = 0;
  float width = 0, bottom = 0;
  do {
    if (index >= kept) break;
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    float lineBottom = fromPango(logical.y + logical.height);
    // The index test keeps the first line even when it is too tall, and the 0.01 absorbs rounding.
    // With line bottoms at 14.5, 29 and 43.5 and a limit of 40, the third line fails, leaving two
    // lines and a height of 29.
    if (mMaxHeight > 0 && index > 0 && lineBottom > mMaxHeight + 0.01f) {
      kept = index;
      break;
    }
    width = std::max(width, fromPango(logical.width));
    bottom = lineBottom;
    ++index;
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  kept = std::min(kept, index);

  d.lineCount = kept;
  d.keptHeight = bottom;
  d.clipLines = kept < total;
  // Two separate cases: whole lines dropped here, or a line shortened by Pango, which needs no
  // clipping.
  d.truncated = kept < total || pango_layout_is_ellipsized(d.layout);
  // A line can come out wider than asked, for instance when one character exceeds the width; the
  // reported size stays within it.
  if (mWidth > 0) width = std::min(width, mWidth);
  d.size = {width, bottom};
  return d;
}

Size TextLayout::size() const { return impl().size; }
int TextLayout::lineCount() const { return impl().lineCount; }
float TextLayout::firstBaseline() const { return impl().baseline; }
bool TextLayout::isTruncated() const { return impl().truncated; }

void TextLayout::draw(Canvas& canvas, Point topLeft) const {
  Impl& d = impl();
  if (d.lineCount == 0) return;
  if (d.font.glyphSet) {
    float x = topLeft.x;
    // With width 200 and text 80 wide, centring shifts by 60 and right alignment by 120. Pango
    // does this itself for its own layouts.
    if (mWidth > 0 && mAlignment == TextAlignment::Center) x += (mWidth - d.size.width) / 2;
    if (mWidth > 0 && mAlignment == TextAlignment::Right) x += mWidth - d.size.width;
    Canvas::SavedState keep(canvas);
    d.font.glyphSet->draw(canvas, d.glyphText, {x, topLeft.y}, mFont.pointSize());
    return;
  }
  PangoLayout* layout = d.layout;
  const bool clipLines = d.clipLines;
  const float keptHeight = d.keptHeight;
  canvas.paintWith([&](cairo_t* cr) {
    cairo_save(cr);
    if (clipLines) {
      // Lines past the limit stay laid out but are not drawn.
      double x0, y0, x1, y1;
      // The horizontal span comes from the existing clip, so glyphs that overhang the text box
      // sideways are not cut; the new limit is vertical.
      cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
      cairo_new_path(cr);
      cairo_rectangle(cr, x0, topLeft.y, x1 - x0, keptHeight);
      cairo_clip(cr);
    }
    cairo_new_path(cr);
    // Pango draws with the layout's top-left corner at the current point, not its baseline.
    cairo_move_to(cr, topLeft.x, topLeft.y);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
  });
}

}  // namespace gfx
