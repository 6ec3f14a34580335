// A font request: family (or alias from the font table), size in points, weight and slant.
#pragma once

#include <string>
#include <string_view>

#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/TextAttributes.h"

namespace gfx {

enum class FontStyle { Normal, Italic };

// Vertical metrics in points. The descender is negative (below the baseline), as on the phone.
struct FontMetrics {
  float ascender = 0;    // baseline to the top of the line box
  float descender = 0;   // baseline to the bottom of the line box, negative
  float lineHeight = 0;  // distance between baselines of wrapped lines
  float capHeight = 0;   // height of a capital letter such as "H"
  float xHeight = 0;
  float leading() const { return lineHeight - (ascender - descender); }
};

// A value type: cheap to copy and compare. The family is resolved at use, first through the font
// table's aliases (FontRegistry), then as a family of the loaded font files.
class Font {
 public:
  static constexpr int kRegular = 400;
  static constexpr int kMedium = 500;
  static constexpr int kSemibold = 600;
  static constexpr int kBold = 700;
  static constexpr int kBlack = 900;
  // The family name the font table gives the platform's own face.
  static constexpr const char* kSystemFamily = "System";

  // The system face at 17 points, the phone's default label font.
  Font();
  // Sizes are clamped to 0.5…2000 points; weights to 100…1000.
  Font(std::string family, float pointSize, int weight = kRegular, FontStyle style = FontStyle::Normal);
  static Font systemFont(float pointSize) { return Font(kSystemFamily, pointSize); }
  static Font boldSystemFont(float pointSize) { return Font(kSystemFamily, pointSize, kBold); }
  static Font italicSystemFont(float pointSize) {
    return Font(kSystemFamily, pointSize, kRegular, FontStyle::Italic);
  }

  const std::string& family() const { return mFamily; }
  float pointSize() const { return mSize; }
  int weight() const { return mWeight; }
  FontStyle style() const { return mStyle; }
  bool isBold() const { return mWeight >= kSemibold; }
  Font withSize(float pointSize) const { return Font(mFamily, pointSize, mWeight, mStyle); }

  FontMetrics metrics() const;
  float ascender() const { return metrics().ascender; }
  float descender() const { return metrics().descender; }
  float lineHeight() const { return metrics().lineHeight; }
  float capHeight() const { return metrics().capHeight; }

  // One line, no wrapping: advance width and line-box height (lines of the text's own line breaks
  // are stacked).
  Size measure(std::string_view text) const;
  // Wrapped to a width (≤ 0: no wrapping), at most maxLines lines (0: no limit). Results are cached.
  Size measure(std::string_view text, float width, int maxLines = 0,
               LineBreakMode mode = LineBreakMode::WordWrap) const;

  bool operator==(const Font& o) const = default;

 private:
  std::string mFamily;
  float mSize = 17;
  int mWeight = kRegular;
  FontStyle mStyle = FontStyle::Normal;
};

}  // namespace gfx
