// The shared picture of the camera mode: the photograph as shown, a dark band from the top with
// the frozen reading and its texts laid out as the overlay page shown (0, 1 or 2), and the brand
// line in the bottom-right corner. S × S pixels, S the image-size setting.
#pragma once

#include <string>

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"

struct SonoframeCapture {
  int current = 0, average = 0, peak = 0, max = 0;  // whole dB, truncated toward zero
  std::string timeText;   // page 0's place-and-time text at capture
  std::string dateText;   // page 0's date text at capture
  std::string placeName;  // known when sharing (page 2)
};

struct SonoframeFontSizes {
  float big = 0, unit = 0, small = 0, time = 0, date = 0, brand = 0;  // the dimension values
};

class SonoframeComposer {
 public:
  static constexpr const char* kBrandLine = "created with Sonoframe";

  // `screenScale` k: margins and fonts are k times their points, as the picture has S pixels.
  SonoframeComposer(float imageSize, float screenScale, float margin, SonoframeFontSizes sizes);

  // The band's height for a page (any page but 0 and 1 counts as 2).
  float bandHeight(int page, const SonoframeCapture& capture) const;
  // wRef of page 0's column of small values: the width of "88" in the reading's font below 100, else "888".
  float smallColumnReference(int current) const;
  // The picture: `base` drawn over S × S points at scale 1, band, texts and brand line.
  gfx::Image compose(const gfx::Image& base, int page, const SonoframeCapture& capture) const;

  gfx::Font bigFont() const { return mBig; }

 private:
  // A text's drawn size (0 for none) and the reading's height Hb.
  gfx::Size sizeOf(const std::string& text, const gfx::Font& font) const;
  float lineHeight(const std::string& text, const gfx::Font& font) const;
  float readingHeight(const SonoframeCapture& capture) const;

  float mS, mK, mM;
  gfx::Font mBig, mUnit, mSmall, mTime, mDate, mBrand;
};
