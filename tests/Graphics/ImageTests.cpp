// Images: codec round trips, damaged files, and exact pixel operations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Core/TempDir.h"
#include "Platform/Graphics/Image.h"

using gfx::Image;
using gfx::ImageFormat;

namespace {

// A w×h image whose every pixel is distinct and opaque.
Image numbered(int w, int h, float scale = 1) {
  // Red is x × 20 and green is y × 20, so a misplaced pixel shows in its colour: (2, 1) is
  // 0xff281407. Both stay within their byte up to a coordinate of 12, which gives 240.
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[y * w + x] = 0xff000000u | (static_cast<std::uint32_t>(x * 20) << 16) | (y * 20u << 8) | 7u;
  return Image::fromPremultipliedARGB(w, h, px.data(), w * 4, scale);
}

}  // namespace

TEST(Image, PngRoundTripKeepsPixelsAndAlpha) {
  std::vector<std::uint8_t> rgba = {255, 0, 0, 255,   0, 255, 0, 0,     0, 0, 255, 255,
                                    10, 20, 30, 255,  255, 255, 255, 255, 0, 0, 0, 255};
  Image img = Image::fromRGBA(3, 2, rgba.data(), 12, 2);
  std::vector<std::uint8_t> png = img.encode(ImageFormat::Png);
  ASSERT_FALSE(png.empty());
  // The scale is passed to the decoder again; with 2, the 3 pixels measure 1.5 points.
  Image back = Image::decode(png, 2);
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back.pixelWidth(), 3);
  EXPECT_EQ(back.pixelHeight(), 2);
  EXPECT_FLOAT_EQ(back.size().width, 1.5f);
  EXPECT_TRUE(back.samePixels(img));
  EXPECT_EQ(back.pixel(1, 0).a, 0);  // the nine-patch marker test reads alpha
  EXPECT_EQ(back.pixel(0, 1), (Image::RGBA8{10, 20, 30, 255}));
}

TEST(Image, JpegRoundTripIsClose) {
  std::vector<std::uint32_t> px(32 * 16);
  // Two flat halves that meet at x = 16, a multiple of the 8-pixel JPEG block, so no block mixes
  // the colours. The samples at 4 and 28 lie well inside their halves.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) px[y * 32 + x] = x < 16 ? 0xffc04020u : 0xff2080e0u;
  Image img = Image::fromPremultipliedARGB(32, 16, px.data(), 32 * 4);
  std::vector<std::uint8_t> jpeg = img.encode(ImageFormat::Jpeg, 95);
  // Stops here on a failed encode, before the first byte is read.
  ASSERT_GT(jpeg.size(), 3u);
  EXPECT_EQ(jpeg[0], 0xff);
  Image back = Image::decode(jpeg);
  ASSERT_FALSE(back.isNull());
  ASSERT_EQ(back.pixelWidth(), 32);
  ASSERT_EQ(back.pixelHeight(), 16);
  Image::RGBA8 left = back.pixel(4, 8), right = back.pixel(28, 8);
  EXPECT_NEAR(left.r, 0xc0, 4);
  EXPECT_NEAR(left.g, 0x40, 4);
  EXPECT_NEAR(left.b, 0x20, 4);
  EXPECT_NEAR(right.b, 0xe0, 4);
  // JPEG stores no alpha, so decoded pixels must be opaque.
  EXPECT_EQ(left.a, 255);
}

TEST(Image, DamagedInputGivesNullImage) {
  std::vector<std::uint8_t> png = numbered(8, 8).encode(ImageFormat::Png);
  std::vector<std::uint8_t> jpeg = numbered(8, 8).encode(ImageFormat::Jpeg);
  std::vector<std::uint8_t> hugePng = png;
  // IHDR width and height → 100000 × 100000.
  for (int i : {16, 20}) {
    // PNG stores sizes with the highest byte first, and 0x000186a0 is 100000. The width starts at
    // byte 16, after the 8-byte signature and the chunk's 4-byte length and 4-byte type; the
    // height follows at 20.
    hugePng[i] = 0x00; hugePng[i + 1] = 0x01; hugePng[i + 2] = 0x86; hugePng[i + 3] = 0xa0;
  }
  std::vector<std::uint8_t> garbledPng = png;
  // The header chunk ends at byte 33, so signature and size stay readable and the damage falls in
  // what follows.
  for (std::size_t i = 40; i < garbledPng.size(); i += 3) garbledPng[i] ^= 0x5a;
  const std::vector<std::vector<std::uint8_t>> inputs = {
      {},
      {0x89, 'P', 'N', 'G'},
      std::vector<std::uint8_t>(png.begin(), png.begin() + 40),
      hugePng,
      garbledPng,
      std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 20),
      {0xff, 0xd8, 0xff, 0xe0, 0, 0, 0, 0},
      std::vector<std::uint8_t>(1000, 0xab),
  };
  for (std::size_t i = 0; i < inputs.size(); ++i) EXPECT_TRUE(Image::decode(inputs[i]).isNull()) << "input " << i;
  EXPECT_TRUE(Image::loadFile("/nonexistent/file.png").isNull());
  EXPECT_TRUE(Image::blank(0, 5).isNull());
  // At 4 bytes a pixel this would need 40 GB; the request must end in a null image.
  EXPECT_TRUE(Image::blank(100000, 100000).isNull());
}

TEST(Image, SaveAndLoadFile) {
  TempDir dir;
  Image img = numbered(5, 4, 2);
  std::string path = dir.file("a.png");
  ASSERT_TRUE(img.saveFile(path, ImageFormat::Png));
  Image back = Image::loadFile(path, 2);
  EXPECT_TRUE(back.samePixels(img));
  // The folder "missing" does not exist, so the save has to report failure.
  EXPECT_FALSE(img.saveFile(dir.file("missing/b.png"), ImageFormat::Png));
  // Nothing half-written is left beside the target.
  int files = 0;
  // Counts regular files by adding bools. Only a.png may be there after one good and one failed
  // save.
  for (auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(Image, QuarterTurnsAreExact) {
  // Width and height differ, so a turn that forgot to swap them would show.
  Image img = numbered(3, 2);
  Image r90 = img.rotatedByDegrees(90);
  ASSERT_EQ(r90.pixelWidth(), 2);
  ASSERT_EQ(r90.pixelHeight(), 3);
  // Clockwise: the top-left pixel goes to the top-right corner.
  EXPECT_EQ(r90.premultipliedPixel(1, 0), img.premultipliedPixel(0, 0));
  // A pixel (x, y) moves to (height − 1 − y, x): (0, 1) goes to (0, 0), and (2, 0) goes to (1, 2).
  EXPECT_EQ(r90.premultipliedPixel(0, 0), img.premultipliedPixel(0, 1));
  EXPECT_EQ(r90.premultipliedPixel(1, 2), img.premultipliedPixel(2, 0));
  // 90 + 90 + 180 makes a full turn, which must restore the pixels exactly.
  EXPECT_TRUE(r90.rotatedByDegrees(90).rotatedByDegrees(180).samePixels(img));
  EXPECT_TRUE(img.rotatedByDegrees(-90).samePixels(img.rotatedByDegrees(270)));
  EXPECT_TRUE(img.rotatedByDegrees(720).samePixels(img));
  Image r180 = img.rotatedByDegrees(180);
  EXPECT_EQ(r180.premultipliedPixel(2, 1), img.premultipliedPixel(0, 0));
}

TEST(Image, AnyAngleGrowsToTheBoundingBox) {
  // An eighth turn does not map pixels onto pixels, so only the size and the alpha are checked.
  Image turned = numbered(40, 20).rotatedByDegrees(45);
  EXPECT_EQ(turned.pixelWidth(), 43);  // (40 + 20) / √2 = 42.4
  EXPECT_EQ(turned.pixelHeight(), 43);
  EXPECT_EQ(turned.pixel(0, 0).a, 0);     // corners are transparent
  EXPECT_EQ(turned.pixel(21, 21).a, 255);  // the middle is covered
}

TEST(Image, FlipCropAlphaScale) {
  Image img = numbered(4, 3, 2);
  Image flipped = img.flippedHorizontally();
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(flipped.premultipliedPixel(x, y), img.premultipliedPixel(3 - x, y));
  EXPECT_EQ(img.flippedVertically().premultipliedPixel(1, 0), img.premultipliedPixel(1, 2));

  // The rectangle is in pixels, even at scale 2. From (1, 1) a 4 × 3 image has 3 × 2 pixels left.
  Image part = img.cropped(1, 1, 10, 10);  // clipped to the image
  ASSERT_EQ(part.pixelWidth(), 3);
  ASSERT_EQ(part.pixelHeight(), 2);
  EXPECT_EQ(part.scale(), 2);
  EXPECT_EQ(part.premultipliedPixel(0, 0), img.premultipliedPixel(1, 1));
  // Starts at the width, one past the last column, so nothing is left to crop.
  EXPECT_TRUE(img.cropped(4, 0, 1, 1).isNull());
  EXPECT_TRUE(img.cropped(0, 0, 0, 3).isNull());

  std::uint32_t p = 0xff804020u;
  Image one = Image::fromPremultipliedARGB(1, 1, &p, 4);
  // The pixels are premultiplied, so colours are halved along with alpha: 0xff becomes 0x80 and
  // 0x40 becomes 0x20.
  EXPECT_EQ(one.multipliedAlpha(0.5f).premultipliedPixel(0, 0), 0x80402010u);
  EXPECT_EQ(one.multipliedAlpha(0).premultipliedPixel(0, 0), 0u);
  EXPECT_EQ(one.pixel(5, 5).a, 0);  // out of range reads transparent

  // Growing a solid image keeps every pixel, edges included, solid.
  Image big = one.scaledTo(5, 7);
  ASSERT_EQ(big.pixelWidth(), 5);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(big.premultipliedPixel(x, y), p);
  Image half = numbered(4, 4).scaledTo(2, 2, gfx::FilterQuality::Nearest);
  EXPECT_EQ(half.pixelWidth(), 2);
}

TEST(Image, MutatedFilesNeverCrash) {
  // Deterministic byte flips and cuts over both codecs; a decoded image must be well-formed.
  const std::vector<std::vector<std::uint8_t>> seeds = {numbered(9, 7).encode(ImageFormat::Png),
                                                        numbered(9, 7).encode(ImageFormat::Jpeg)};
  // A fixed start makes each run produce the same mutations, so a failing round can be repeated.
  std::uint32_t state = 12345;
  // Unsigned arithmetic wraps at 32 bits by definition. The state is captured by reference and
  // runs on from the first codec to the second, so adding a draw changes all later mutations.
  auto next = [&state] { return state = state * 1664525u + 1013904223u; };
  for (const auto& seed : seeds) {
    for (int round = 0; round < 150; ++round) {
      std::vector<std::uint8_t> bytes = seed;
      int flips = 1 + static_cast<int>(next() % 4);
      // The right side of an assignment is evaluated first, so the new byte value is drawn before
      // its position. Two flips may hit the same byte.
      for (int f = 0; f < flips; ++f) bytes[next() % bytes.size()] = static_cast<std::uint8_t>(next());
      // One round in five also cuts the file, to anything from zero bytes up to one less than its
      // full length.
      if (round % 5 == 0) bytes.resize(next() % bytes.size());
      Image img = Image::decode(bytes);
      // A null image is a valid outcome here; only an image that did decode has to be consistent.
      if (!img.isNull()) {
        EXPECT_GT(img.pixelWidth(), 0);
        EXPECT_GE(img.stride(), img.pixelWidth() * 4);
        (void)img.pixel(img.pixelWidth() - 1, img.pixelHeight() - 1);
      }
    }
  }
}
