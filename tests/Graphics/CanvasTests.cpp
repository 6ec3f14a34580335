// Canvas: exact pixels of fills, gradients, blending, clipping, masks, layers, images and transforms.
#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Graphics/Canvas.h"

using namespace gfx;

namespace {

// Draws small scenes on an OffscreenCanvas and reads the bitmap back through image(). Drawing
// calls take points and pixel reads take device pixels, so at scale 2 a read coordinate is twice
// the drawn one. Exact checks compare the packed premultiplied word, while blended or interpolated
// results compare the unpacked channels of pixel() within a tolerance. Paint, clip, alpha and
// transform are state of the canvas that lasts from one drawing call to the next, so the order of
// calls within a test matters.
bool isRed(std::uint32_t p) { return p == 0xffff0000u; }

// The row stride is in bytes, hence w * 4. The scale changes the size in points only, not the
// number of pixels.
Image solid(int w, int h, std::uint32_t pixel, float scale = 1) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h, pixel);
  return Image::fromPremultipliedARGB(w, h, px.data(), w * 4, scale);
}

}  // namespace

TEST(Canvas, FilledRectHitsExactPixelsAtScale) {
  OffscreenCanvas c({10, 10}, 2);
  ASSERT_EQ(c.pixelWidth(), 20);
  c.setFillColor(Color(1, 0, 0));
  c.fillRect({2, 2, 3, 3});
  Image img = c.image();
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      // From 2 × 2 = 4 up to but not including (2 + 3) × 2 = 10, in both directions.
      bool inside = x >= 4 && x < 10 && y >= 4 && y < 10;
      ASSERT_EQ(isRed(img.premultipliedPixel(x, y)), inside) << x << "," << y;
      if (!inside) {
        // Pixels outside must be exactly zero, so even a faint fringe along the edge fails.
        ASSERT_EQ(img.premultipliedPixel(x, y), 0u) << x << "," << y;
      }
    }
  }
}

TEST(Canvas, AntialiasOffGivesHardEdges) {
  auto alphas = [](bool antialias) {
    OffscreenCanvas c({20, 20}, 1);
    c.setAntialias(antialias);
    c.setFillColor(Color::black());
    // The bounds are fractional and the outline is curved, so it cuts through pixels instead of
    // following their borders.
    c.fillEllipse({1.3f, 2.7f, 16.1f, 13.4f});
    Image img = c.image();
    int partial = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        std::uint8_t a = img.pixel(x, y).a;
        // The bool adds 0 or 1, which counts the pixels that are neither empty nor fully covered.
        partial += (a != 0 && a != 255);
      }
    return partial;
  };
  EXPECT_EQ(alphas(false), 0);
  // Guards the check above: a canvas that drew nothing would also have no partial pixels.
  EXPECT_GT(alphas(true), 0);
}

TEST(Canvas, LinearGradientEndsAndExtends) {
  auto row = [](unsigned extend) {
    OffscreenCanvas c({100, 1}, 1);
    // The ramp covers x = 25 to 75 and leaves 25 pixels on either side, where the extend flags
    // alone decide what is painted.
    c.drawLinearGradient(Gradient(Color::white(), Color::black()), {25, 0}, {75, 0}, extend);
    return c.image();
  };
  Image both = row(ExtendBoth);
  EXPECT_EQ(both.premultipliedPixel(10, 0), 0xffffffffu);
  EXPECT_EQ(both.premultipliedPixel(90, 0), 0xff000000u);
  // Colours are those at pixel centres: 25.5 is 1% along the ramp, about 252, and 50.5 is 51%
  // along, about 125.
  EXPECT_NEAR(both.pixel(25, 0).r, 254, 2);
  EXPECT_NEAR(both.pixel(74, 0).r, 2, 3);
  EXPECT_NEAR(both.pixel(50, 0).r, 125, 4);
  Image none = row(ExtendNone);
  EXPECT_EQ(none.pixel(10, 0).a, 0);
  EXPECT_EQ(none.pixel(90, 0).a, 0);
  EXPECT_EQ(none.pixel(50, 0).a, 255);
  Image before = row(ExtendBeforeStart);
  EXPECT_EQ(before.premultipliedPixel(10, 0), 0xffffffffu);
  EXPECT_EQ(before.pixel(90, 0).a, 0);
  Image after = row(ExtendAfterEnd);
  EXPECT_EQ(after.pixel(10, 0).a, 0);
  EXPECT_EQ(after.premultipliedPixel(90, 0), 0xff000000u);
}

TEST(Canvas, BlendModes) {
  struct Case {
    BlendMode mode;
    Color top;
    // Not premultiplied: the Copy row wants full blue, 255, beside an alpha of 128.
    Image::RGBA8 want;
  };
  // Over an opaque mid grey (128).
  const Case cases[] = {
      {BlendMode::Normal, Color(1, 0.5f, 0), {255, 128, 0, 255}},
      {BlendMode::Multiply, Color(1, 0.5f, 0), {128, 64, 0, 255}},
      {BlendMode::Screen, Color(1, 0.5f, 0), {255, 192, 128, 255}},
      {BlendMode::PlusLighter, Color(0.5f, 0.25f, 0), {255, 192, 128, 255}},
      {BlendMode::Copy, Color(0, 0, 1, 0.5f), {0, 0, 255, 128}},
      {BlendMode::Clear, Color(1, 1, 1), {0, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    OffscreenCanvas c({4, 4}, 1);
    c.setFillColor(Color::gray(128 / 255.0f));
    // The backdrop goes down before the blend mode is set, because a mode set earlier would act on
    // the empty canvas instead of on the grey.
    c.fillRect({0, 0, 4, 4});
    c.setBlendMode(k.mode);
    c.setFillColor(k.top);
    c.fillRect({0, 0, 4, 4});
    Image::RGBA8 got = c.image().pixel(2, 2);
    // One step of tolerance covers rounding. Multiply gives 128 × 128 / 255 = 64, Screen gives 255
    // − 127 × 127 / 255 = 192, and PlusLighter adds 128 + 64 = 192 and stops at 255.
    EXPECT_NEAR(got.r, k.want.r, 1) << static_cast<int>(k.mode);
    EXPECT_NEAR(got.g, k.want.g, 1) << static_cast<int>(k.mode);
    EXPECT_NEAR(got.b, k.want.b, 1) << static_cast<int>(k.mode);
    EXPECT_NEAR(got.a, k.want.a, 1) << static_cast<int>(k.mode);
  }
}

TEST(Canvas, ClipAndRestore) {
  OffscreenCanvas c({10, 10}, 1);
  c.setFillColor(Color(1, 0, 0));
  // The colour is set before the save, so the restore brings the same red back along with the
  // unclipped state.
  c.save();
  // Leaves columns 2 to 5 and rows 3 to 4. The checks below read the two opposite corners inside
  // and the first column and row outside.
  c.clipToRect({2, 3, 4, 2});
  c.fillRect({0, 0, 10, 10});
  c.restore();
  Image clipped = c.image();
  EXPECT_TRUE(isRed(clipped.premultipliedPixel(2, 3)));
  EXPECT_TRUE(isRed(clipped.premultipliedPixel(5, 4)));
  EXPECT_EQ(clipped.premultipliedPixel(6, 4), 0u);
  EXPECT_EQ(clipped.premultipliedPixel(2, 5), 0u);
  // The restore lifted the clip, the fill colour survived it.
  c.fillRect({0, 0, 1, 1});
  EXPECT_TRUE(isRed(c.image().premultipliedPixel(0, 0)));
  c.restore();  // unbalanced: ignored
  c.fillRect({9, 9, 1, 1});
  EXPECT_TRUE(isRed(c.image().premultipliedPixel(9, 9)));
  // An even-odd ring leaves its hole.
  OffscreenCanvas ring({10, 10}, 1);
  // Both rectangles join one path. Pixel (5, 5) lies inside two of them, an even count, so it
  // stays empty; (1, 1) lies inside one and is filled.
  ring.addRect({0, 0, 10, 10});
  ring.addRect({3, 3, 4, 4});
  ring.fill(FillRule::EvenOdd);
  EXPECT_EQ(ring.image().pixel(5, 5).a, 0);
  EXPECT_EQ(ring.image().pixel(1, 1).a, 255);
}

TEST(Canvas, GlobalAlphaAppliesToEveryPaint) {
  for (int kind = 0; kind < 3; ++kind) {
    OffscreenCanvas c({4, 4}, 1);
    c.setAlpha(0.5f);
    if (kind == 0) c.setFillColor(Color::white());
    // Both stops are white, so the gradient is constant and only the alpha can vary the result.
    if (kind == 1) c.setFillPaint(Paint::linear(Gradient(Color::white(), Color::white()), {0, 0}, {4, 0}));
    if (kind == 2) c.setFillPaint(Paint::pattern(solid(2, 2, 0xffffffffu)));
    c.fillRect({0, 0, 4, 4});
    EXPECT_NEAR(c.image().pixel(1, 1).a, 128, 1) << kind;
    // Wipes the pixels but leaves the alpha at 0.5. Without the wipe the image would land on the
    // earlier fill and give about 191 instead of 128.
    c.clear();
    c.drawImage(solid(4, 4, 0xffffffffu), Point{0, 0});
    EXPECT_NEAR(c.image().pixel(1, 1).a, 128, 1) << kind;
  }
}

TEST(Canvas, TransparencyLayerComposesOnce) {
  OffscreenCanvas c({10, 10}, 1);
  c.setFillColor(Color::black());
  // The fills inside the layer are opaque; the 0.5 is applied once, when the layer ends. Two
  // separate half-transparent fills would reach about 191 where they overlap.
  c.beginTransparencyLayer(0.5f);
  c.fillRect({0, 0, 6, 6});
  c.fillRect({3, 3, 6, 6});
  c.endTransparencyLayer();
  Image img = c.image();
  // The overlap is not darker than the rest: the layer was composed as one.
  EXPECT_NEAR(img.pixel(4, 4).a, 128, 1);
  EXPECT_NEAR(img.pixel(1, 1).a, 128, 1);
  // Beginning and ending a layer must balance, leaving no saved state behind.
  EXPECT_EQ(c.saveDepth(), 0);
}

TEST(Canvas, MaskTakesAnImagesAlpha) {
  std::vector<std::uint32_t> px = {0xff000000u, 0u};  // left opaque, right transparent
  Image mask = Image::fromPremultipliedARGB(2, 1, px.data(), 8);
  OffscreenCanvas c({10, 10}, 1);
  c.setFillColor(Color(1, 0, 0));
  c.save();
  // The two mask pixels are stretched to five columns each. The checks read columns 1 and 8, well
  // away from the seam at 5.
  c.clipToMask(mask, {0, 0, 10, 10});
  c.fillRect({0, 0, 10, 10});
  c.restore();
  Image img = c.image();
  EXPECT_TRUE(isRed(img.premultipliedPixel(1, 5)));
  EXPECT_EQ(img.pixel(8, 5).a, 0);
  c.fillRect({0, 0, 10, 10});  // the mask went with the restore
  EXPECT_TRUE(isRed(c.image().premultipliedPixel(8, 5)));
}

TEST(Canvas, ImagesBlitExactlyAndPartsDoNotBleed) {
  std::vector<std::uint32_t> px(8 * 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) px[y * 8 + x] = x < 4 ? 0xffff0000u : 0xff0000ffu;
  Image img = Image::fromPremultipliedARGB(8, 4, px.data(), 32, 2);  // 4 × 2 points
  OffscreenCanvas c({4, 2}, 2);
  // The canvas is 8 × 4 pixels, like the image, so one image pixel falls on one device pixel and
  // nothing is resampled.
  c.drawImage(img, Point{0, 0});
  EXPECT_TRUE(c.image().samePixels(img));

  // The red half blown up eight times: no blue creeps in at the seam.
  OffscreenCanvas big({16, 16}, 2);
  // The source rectangle is in points: 2 points at scale 2 are the 4 red pixels, which become 32
  // on the canvas.
  big.drawImagePart(img, {0, 0, 2, 2}, {0, 0, 16, 16});
  Image out = big.image();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_TRUE(isRed(out.premultipliedPixel(x, y))) << x << "," << y;
}

TEST(Canvas, TiledPatternRepeatsAtItsScale) {
  std::vector<std::uint32_t> px = {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffffffu};
  Image tile = Image::fromPremultipliedARGB(2, 2, px.data(), 8, 2);  // 1 × 1 point
  OffscreenCanvas c({3, 3}, 2);
  c.drawTiledImage(tile, {0, 0, 3, 3});
  Image img = c.image();
  // The tile repeats every two pixels both ways: (3, 4) reads px[0 * 2 + 1], the green one.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) ASSERT_EQ(img.premultipliedPixel(x, y), px[(y % 2) * 2 + x % 2]) << x << "," << y;
}

TEST(Canvas, TransformsExcludeTheBaseScale) {
  OffscreenCanvas c({10, 10}, 2);
  EXPECT_TRUE(c.currentTransform().isIdentity());
  c.translate(3, 4);
  c.rotate(M_PI / 2);
  // The rotation acts first and turns (1, 0) into (0, 1); the translation then gives (3, 5).
  Point p = c.currentTransform().apply(Point(1, 0));
  EXPECT_NEAR(p.x, 3, 1e-5);
  EXPECT_NEAR(p.y, 5, 1e-5);
  // The device transform adds the base scale of 2, so (3, 5) becomes (6, 10).
  Point d = c.deviceTransform().apply(Point(1, 0));
  EXPECT_NEAR(d.x, 6, 1e-5);
  EXPECT_NEAR(d.y, 10, 1e-5);
  c.scale(0, 1);  // singular: ignored rather than breaking the context
  // Replaces the translation and rotation but not the base scale, so the unit square at (1, 1)
  // covers pixels 2 and 3.
  c.setTransform(AffineTransform::makeTranslation(1, 1));
  c.setFillColor(Color(1, 0, 0));
  c.fillRect({0, 0, 1, 1});
  Image img = c.image();
  EXPECT_TRUE(isRed(img.premultipliedPixel(2, 2)));
  EXPECT_TRUE(isRed(img.premultipliedPixel(3, 3)));
  EXPECT_EQ(img.premultipliedPixel(4, 4), 0u);
}

TEST(Canvas, StrokesDashesAndClear) {
  OffscreenCanvas c({20, 4}, 1);
  // Without antialiasing the alphas are 0 or 255, so they can be compared exactly.
  c.setAntialias(false);
  c.setStrokeColor(Color::black());
  c.setLineWidth(2);
  c.setLineDash({4, 4});
  c.strokeLine({0, 2}, {20, 2});
  Image img = c.image();
  EXPECT_EQ(img.pixel(1, 1).a, 255);
  EXPECT_EQ(img.pixel(5, 1).a, 0);
  EXPECT_EQ(img.pixel(9, 1).a, 255);
  c.setLineDash({-1, 2});  // refused: solid again
  c.strokeLine({0, 2}, {20, 2});
  EXPECT_EQ(c.image().pixel(5, 1).a, 255);
  c.clearRect({0, 0, 10, 4});
  EXPECT_EQ(c.image().pixel(5, 1).a, 0);
  // Column 15 was a gap in the dashed line, so its ink comes from the solid stroke and lies beyond
  // the cleared part.
  EXPECT_EQ(c.image().pixel(15, 1).a, 255);
  c.clear(Color(1, 0, 0));
  EXPECT_TRUE(isRed(c.image().premultipliedPixel(0, 0)));
}

TEST(Canvas, TakeImageHandsOverThePixels) {
  OffscreenCanvas c({2, 2}, 1);
  c.setFillColor(Color(1, 0, 0));
  c.fillRect({0, 0, 2, 2});
  Image taken = c.takeImage();
  ASSERT_FALSE(taken.isNull());
  c.clear();  // draws nowhere now
  EXPECT_TRUE(isRed(taken.premultipliedPixel(1, 1)));
  // Once its pixels are taken the canvas has no image to give, while the taken one keeps its red.
  EXPECT_TRUE(c.image().isNull());
  // A canvas without width accepts drawing calls and yields a null image.
  OffscreenCanvas empty({0, 5}, 2);
  empty.fillRect({0, 0, 5, 5});
  EXPECT_TRUE(empty.image().isNull());
}
