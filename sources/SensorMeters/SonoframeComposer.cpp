// Measured layout of the shared picture, per page.
#include "SensorMeters/SonoframeComposer.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Format.h"
#include "Platform/Graphics/Canvas.h"

// Paints one square picture in layers: photograph, dark band, the page's texts, brand line. The
// constructor turns points into pixels by scaling the margin and the font sizes once, so a margin
// of 10 at scale 3 becomes 30, and later sums need no scale. compose and bandHeight take the
// reading's height from the same helper, which keeps the band and the texts in step.
SonoframeComposer::SonoframeComposer(float imageSize, float screenScale, float margin, SonoframeFontSizes s)
    : mS(imageSize), mK(screenScale), mM(screenScale * margin),
      mBig("OstrichSans-Bold", screenScale * s.big), mUnit("OstrichSans-Medium", screenScale * s.unit),
      mSmall("OstrichSans-Medium", screenScale * s.small), mTime("iCielSimplifica", screenScale * s.time),
      mDate("iCielSimplifica", screenScale * s.date), mBrand("OstrichSans-Black", screenScale * s.brand) {}

gfx::Size SonoframeComposer::sizeOf(const std::string& text, const gfx::Font& font) const {
  if (text.empty()) return {0, 0};
  return font.measure(text);
}

// A line's height: the text's height plus the font's (negative) descender.
float SonoframeComposer::lineHeight(const std::string& text, const gfx::Font& font) const {
  if (text.empty()) return 0;
  return sizeOf(text, font).height + font.descender();
}

float SonoframeComposer::readingHeight(const SonoframeCapture& c) const {
  return lineHeight(core::format("%d", c.current), mBig);
}

// Measuring fixed digits keeps the small column at the same x for 41 and 88 alike; it moves only
// when the reading reaches 100.
float SonoframeComposer::smallColumnReference(int current) const {
  return sizeOf(current < 100 ? "88" : "888", mBig).width;
}

// Must mirror the y positions in compose. On page 0 the five margins lie above the reading, on
// both sides of the rule, between time and date, and below the date. Page 0 measures "8", so an
// empty text keeps its line, while on page 1 an empty text adds no height.
float SonoframeComposer::bandHeight(int page, const SonoframeCapture& c) const {
  const float Hb = readingHeight(c);
  if (page == 0) return 5 * mM + Hb + lineHeight("8", mTime) + lineHeight("8", mDate);
  if (page == 1) return 4 * mM + Hb + lineHeight(c.timeText, mTime) + lineHeight(c.dateText, mDate);
  return 2 * mM + Hb;
}

gfx::Image SonoframeComposer::compose(const gfx::Image& base, int page, const SonoframeCapture& c) const {
  // Written as a negation so that a NaN size also ends here with an empty image.
  if (!(mS > 0)) return {};
  gfx::OffscreenCanvas canvas({mS, mS}, 1);
  if (base) canvas.drawImage(base, gfx::Rect{0, 0, mS, mS});
  const float S = mS, M = mM;
  const float Hb = readingHeight(c);
  canvas.setFillColor(gfx::Color::gray(0, 0.5f));
  canvas.fillRect({0, 0, S, bandHeight(page, c)});
  canvas.setFillColor(gfx::Color::white());
  auto draw = [&](const std::string& text, float x, float y, const gfx::Font& font) {
    if (!text.empty()) canvas.drawText(text, gfx::Point{x, y}, font);
  };
  const std::string reading = core::format("%d", c.current);
  const float readingW = sizeOf(reading, mBig).width, unitW = sizeOf("dB", mUnit).width;
  if (page == 0) {
    draw(reading, M, M, mBig);
    draw("dB", M + readingW, M, mUnit);
    canvas.fillRect({M, 2 * M + Hb, S - 2 * M, 2});
    const float Hs = lineHeight("8", mSmall);
    const float x = 2 * M + smallColumnReference(c.current) + unitW;
    const std::string small[3] = {core::format("AVG: %d", c.average), core::format("PEAK: %d", c.peak),
                                  core::format("MAX: %d", c.max)};
    // Spreads three lines over the reading's height: with Hb = 200 and Hs = 50 the gap is 25, the
    // offsets are 0, 75 and 150, and the last line ends level with the reading.
    for (int i = 0; i < 3; ++i) draw(small[i], x, M + i * (Hs + (Hb - 3 * Hs) / 2), mSmall);
    draw(c.timeText, M, 3 * M + Hb, mTime);
    draw(c.dateText, M, 4 * M + Hb + lineHeight("8", mTime), mDate);
  } else if (page == 1) {
    draw(reading, S - M - unitW - readingW, M, mBig);
    draw("dB", S - M - unitW, M, mUnit);
    const float Ht = lineHeight(c.timeText, mTime);
    draw(c.timeText, S - M - sizeOf(c.timeText, mTime).width, 2 * M + Hb, mTime);
    draw(c.dateText, S - M - sizeOf(c.dateText, mDate).width, 3 * M + Hb + Ht, mDate);
  } else {
    draw(reading, M, M, mBig);
    draw("dB", M + readingW, M, mUnit);
    // Subtracting the line height sets the place name's bottom level with the reading's.
    draw(c.placeName, S - M - sizeOf(c.placeName, mTime).width, M + Hb - lineHeight("8", mTime), mTime);
  }
  const gfx::Size brand = sizeOf(kBrandLine, mBrand);
  canvas.setFillColor(gfx::Color::gray(1, 0.5f));
  draw(kBrandLine, S - brand.width, S - brand.height, mBrand);
  return canvas.takeImage();
}
