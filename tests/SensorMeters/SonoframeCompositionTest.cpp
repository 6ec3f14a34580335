// The shared picture: its size, the band per page, the reading's rounding on screen and in the
// picture, the column of small values, and what each page draws where.
#include <gtest/gtest.h>

#include "Platform/Graphics/FontRegistry.h"
#include "SensorMeters/SonoframeComposer.h"

namespace {

class SonoframeCompositionTest : public ::testing::Test {
 protected:
  SonoframeCompositionTest() {
    auto& fonts = gfx::FontRegistry::shared();
    if (!fonts.isLoaded()) fonts.loadFromSources(std::string(ORVANTA_SOURCE_DIR) + "/resources/fonts.plist");
  }
  // 750 pixels at scale 2 with a 10-point margin, as the 375-point phones have it.
  SonoframeComposer composer{750, 2, 10, {64, 24, 14, 15, 12, 10}};
  SonoframeCapture capture() const {
    SonoframeCapture c;
    c.current = 99;
    c.average = 60;
    c.peak = 80;
    c.max = 104;
    c.timeText = "Paris, 9:05\u202fPM";
    c.dateText = "Thursday, March 4, 2027";
    c.placeName = "Paris";
    return c;
  }
  // A plain grey photograph.
  gfx::Image photo() const {
    std::vector<std::uint32_t> px(750 * 750, 0xff808080u);
    return gfx::Image::fromPremultipliedARGB(750, 750, px.data(), 750 * 4);
  }
};

TEST_F(SonoframeCompositionTest, BandHeightsFollowThePage) {
  const SonoframeCapture c = capture();
  const float M = 20;
  const gfx::Font big("OstrichSans-Bold", 128), time("iCielSimplifica", 30), date("iCielSimplifica", 24);
  const float Hb = big.measure("99").height + big.descender();
  const float line8t = time.measure("8").height + time.descender(), line8d = date.measure("8").height + date.descender();
  struct Case {
    int page;
    float expected;
  };
  const Case cases[] = {
      {0, 5 * M + Hb + line8t + line8d},
      {1, 4 * M + Hb + (time.measure(c.timeText).height + time.descender()) +
              (date.measure(c.dateText).height + date.descender())},
      {2, 2 * M + Hb},
      {7, 2 * M + Hb},  // any other page composes as page 2
  };
  for (const auto& k : cases) EXPECT_NEAR(composer.bandHeight(k.page, c), k.expected, 1e-3) << k.page;
  EXPECT_LT(composer.bandHeight(2, c), composer.bandHeight(1, c));
  // Page 1's band grows with its real texts: no date, no date line.
  SonoframeCapture noDate = c;
  noDate.dateText.clear();
  EXPECT_LT(composer.bandHeight(1, noDate), composer.bandHeight(1, c));
}

TEST_F(SonoframeCompositionTest, SmallColumnReferenceWidensAtOneHundred) {
  const gfx::Font big("OstrichSans-Bold", 128);
  EXPECT_NEAR(composer.smallColumnReference(99), big.measure("88").width, 1e-3);
  EXPECT_NEAR(composer.smallColumnReference(100), big.measure("888").width, 1e-3);
  EXPECT_GT(composer.smallColumnReference(100), composer.smallColumnReference(99));
}

TEST_F(SonoframeCompositionTest, PictureIsSquareDarkOnTopAndUntouchedBelow) {
  const SonoframeCapture c = capture();
  for (int page : {0, 1, 2}) {
    const gfx::Image out = composer.compose(photo(), page, c);
    ASSERT_EQ(out.pixelWidth(), 750) << page;
    ASSERT_EQ(out.pixelHeight(), 750) << page;
    EXPECT_EQ(out.scale(), 1);
    const int band = static_cast<int>(composer.bandHeight(page, c));
    // The band's right half on page 0 and 2 holds no text at its bottom row: 128 at half black = 64.
    EXPECT_NEAR(out.pixel(740, band - 2).r, 64, 2) << page;
    EXPECT_NEAR(out.pixel(375, band + 20).r, 128, 1) << page << ": below the band the photo";
    // Some pixel of the band is white text.
    bool white = false;
    for (int y = 0; y < band && !white; y += 2) {
      for (int x = 0; x < 750 && !white; x += 2) white = out.pixel(x, y).r > 240;
    }
    EXPECT_TRUE(white) << page;
    const std::vector<std::uint8_t> jpeg = out.encode(gfx::ImageFormat::Jpeg, 80);
    const gfx::Image decoded = gfx::Image::decode(jpeg);
    EXPECT_EQ(decoded.pixelWidth(), 750);
    EXPECT_EQ(decoded.pixelHeight(), 750);
  }
  // The brand line sits on the bottom-right corner, half white.
  const gfx::Image out = composer.compose(photo(), 0, c);
  bool brand = false;
  for (int y = 700; y < 750 && !brand; ++y) {
    for (int x = 600; x < 750 && !brand; ++x) brand = out.pixel(x, y).r > 170;
  }
  EXPECT_TRUE(brand);
}

TEST_F(SonoframeCompositionTest, AMissingTextIsLeftOut) {
  SonoframeCapture c = capture();
  c.placeName.clear();
  const gfx::Image out = composer.compose(photo(), 2, c);
  // Page 2 draws the place at the right of the band; with none the band's right stays dark.
  const int band = static_cast<int>(composer.bandHeight(2, c));
  for (int y = 20; y < band - 2; y += 3) EXPECT_NEAR(out.pixel(700, y).r, 64, 2) << y;
  EXPECT_TRUE(composer.compose(gfx::Image(), 0, c).pixelWidth() == 750) << "no photograph: the band on clear";
}

}  // namespace
