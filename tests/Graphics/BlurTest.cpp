// The glow blur: coverage spreads symmetrically without gaining or losing ink, takes the tint's
// colour and alpha, and leaves a picture alone below a third of a pixel.
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Graphics/Blur.h"

namespace {

gfx::Image dot(int size) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(size) * size, 0);
  px[static_cast<std::size_t>(size / 2) * size + size / 2] = 0xffffffffu;
  return gfx::Image::fromPremultipliedARGB(size, size, px.data(), size * 4, 2);
}

double coverage(const gfx::Image& image) {
  double sum = 0;
  for (int y = 0; y < image.pixelHeight(); ++y) {
    for (int x = 0; x < image.pixelWidth(); ++x) sum += image.pixel(x, y).a / 255.0;
  }
  return sum;
}

TEST(Blur, SpreadsASingleDotEvenlyAndKeepsItsInk) {
  const gfx::Image blurred = gfx::blurredTint(dot(41), 3, gfx::Color(1, 0, 0, 1));
  ASSERT_EQ(blurred.pixelWidth(), 41);
  EXPECT_EQ(blurred.scale(), 2);
  EXPECT_NEAR(coverage(blurred), 1.0, 0.08);  // the faintest edge rounds to nothing at 8 bits
  const auto centre = blurred.pixel(20, 20);
  EXPECT_GT(centre.a, 0);
  EXPECT_LT(centre.a, 255);
  EXPECT_EQ(centre.r, 255);  // the tint, unpremultiplied
  EXPECT_EQ(centre.g, 0);
  for (int d : {1, 3, 6}) {
    EXPECT_EQ(blurred.pixel(20 - d, 20).a, blurred.pixel(20 + d, 20).a) << d;
    EXPECT_EQ(blurred.pixel(20, 20 - d).a, blurred.pixel(20 + d, 20).a) << d;
    EXPECT_GE(blurred.pixel(20 + d - 1, 20).a, blurred.pixel(20 + d, 20).a) << d;
  }
}

TEST(Blur, TinyRadiiOnlyTintAndTheTintsAlphaScales) {
  const struct {
    double sigma;
    float alpha;
    int centreAlpha;
  } cases[] = {{0, 1, 255}, {0.2, 1, 255}, {0.2, 0.5f, 128}};
  for (const auto& c : cases) {
    const gfx::Image out = gfx::blurredTint(dot(5), c.sigma, gfx::Color(0, 0, 1, c.alpha));
    EXPECT_EQ(out.pixel(2, 2).a, c.centreAlpha) << c.sigma << "/" << c.alpha;
    EXPECT_EQ(out.pixel(1, 2).a, 0) << c.sigma;
  }
  EXPECT_TRUE(gfx::blurredTint(gfx::Image(), 3, gfx::Color(1, 1, 1, 1)).isNull());
}

}  // namespace
