// Image operations the views lean on: tiling with partial tiles, crops at the screen's scale,
// rotation into the turned bounding box, and the upside-down see-through copy.
#include <gtest/gtest.h>

#include <cmath>

#include "Common/Extensions/ImageExtensions.h"
#include "ShellTestSupport.h"

namespace {

using shelltest::at;
using shelltest::kBlue;
using shelltest::kClear;
using shelltest::kGreen;
using shelltest::kRed;
using shelltest::kYellow;
using RGBA8 = gfx::Image::RGBA8;

class ImageOperations : public ::testing::Test {
 protected:
  shelltest::TempDir none;
  shelltest::LoaderScope scope{none.path(), "iPhone7,2", 2};
};

// A 10 × 10 point tile at 2×: red top left, blue top right, green bottom left, yellow bottom right.
gfx::Image quadrants() {
  return shelltest::pixels(20, 20, 2, [](int x, int y) {
    if (y < 10) return x < 10 ? kRed : kBlue;
    return x < 10 ? kGreen : kYellow;
  });
}

struct Probe {
  float x, y;
  RGBA8 colour;
};

TEST_F(ImageOperations, TilingRepeatsWholeTilesAndCutsTopLeftPieces) {
  const struct {
    const char* what;
    gfx::Size rect;
    std::vector<Probe> probes;
  } cases[] = {
      // Two whole tiles and one 5-point-wide piece: the tile's left half.
      {"25 x 10", {25, 10},
       {{2, 2, kRed}, {7, 2, kBlue}, {12, 2, kRed}, {17, 7, kYellow}, {22, 2, kRed}, {22, 7, kGreen}, {27, 5, kClear}}},
      // Four whole tiles and no pieces.
      {"20 x 20", {20, 20},
       {{2, 2, kRed}, {17, 2, kBlue}, {2, 17, kGreen}, {17, 17, kYellow}, {12, 12, kRed}, {22, 5, kClear}, {5, 22, kClear}}},
      // A partial row and column meet in a partial corner: each the tile's top-left part.
      {"15 x 15", {15, 15}, {{7, 12, kBlue}, {12, 7, kGreen}, {12, 12, kRed}, {2, 12, kRed}, {17, 17, kClear}}},
      // Smaller than one tile: only the corner piece.
      {"4 x 4", {4, 4}, {{2, 2, kRed}, {6, 2, kClear}}},
  };
  const gfx::Image tile = quadrants();
  for (const auto& c : cases) {
    gfx::Image out = renderImage({30, 30}, [&](gfx::Canvas& canvas) {
      drawWithPatternBitmap(canvas, tile, gfx::Rect{{0, 0}, c.rect});
    });
    for (const auto& p : c.probes) EXPECT_EQ(at(out, p.x, p.y), p.colour) << c.what << " at " << p.x << ", " << p.y;
  }
}

TEST_F(ImageOperations, TilingWithNothingToTileDrawsNothing) {
  gfx::Image out = renderImage({10, 10}, [&](gfx::Canvas& canvas) {
    drawWithPatternBitmap(canvas, gfx::Image(), {0, 0, 10, 10});
    drawWithPatternBitmap(canvas, quadrants(), {0, 0, 0, 10});
    drawWithPatternBitmap(canvas, quadrants(), {0, 0, 10, -3});
  });
  EXPECT_EQ(at(out, 5, 5), kClear);
}

TEST_F(ImageOperations, CropIsInPointsAtTheScreensScale) {
  // A scale-1 receiver: 20 × 20 pixels are 20 points.
  gfx::Image receiver = quadrants().withScale(1);
  gfx::Image piece = imageInRect(receiver, {8, 8, 4, 6});
  ASSERT_FALSE(piece.isNull());
  EXPECT_EQ(piece.size(), gfx::Size(4, 6));
  EXPECT_FLOAT_EQ(piece.scale(), 2);
  EXPECT_EQ(at(piece, 0.5f, 0.5f), kRed);
  EXPECT_EQ(at(piece, 3.5f, 0.5f), kBlue);
  EXPECT_EQ(at(piece, 0.5f, 5.5f), kGreen);
  EXPECT_TRUE(imageInRect(gfx::Image(), {0, 0, 4, 4}).isNull());
}

TEST_F(ImageOperations, RotationGivesTheTurnedBoundingBox) {
  // 40 × 20 points: red on the left half, blue on the right.
  gfx::Image wide = shelltest::pixels(80, 40, 2, [](int x, int) { return x < 40 ? kRed : kBlue; });
  const struct {
    float degrees;
    gfx::Size size;
  } cases[] = {{0, {40, 20}}, {90, {20, 40}}, {-90, {20, 40}}, {180, {40, 20}}, {270, {20, 40}}};
  for (const auto& c : cases) {
    gfx::Image turned = imageRotatedByDegrees(wide, c.degrees);
    ASSERT_FALSE(turned.isNull()) << c.degrees;
    EXPECT_NEAR(turned.size().width, c.size.width, 1e-3) << c.degrees;
    EXPECT_NEAR(turned.size().height, c.size.height, 1e-3) << c.degrees;
  }
  // A square turned by 45 degrees needs its diagonal both ways, in whole pixels of the screen.
  gfx::Image diamond = imageRotatedByDegrees(shelltest::solid({10, 10}, gfx::Color::white()), 45);
  const float diagonal = 10 * std::sqrt(2.0f);
  EXPECT_GE(diamond.size().width, diagonal);
  EXPECT_LT(diamond.size().width, diagonal + 0.5f);
  EXPECT_FLOAT_EQ(diamond.size().width, diamond.size().height);
  // Clockwise on screen: the left half ends up on top.
  gfx::Image quarter = imageRotatedByDegrees(wide, 90);
  EXPECT_EQ(at(quarter, 10, 5), kRed);
  EXPECT_EQ(at(quarter, 10, 35), kBlue);
  gfx::Image same = imageRotatedByDegrees(wide, 0);
  EXPECT_EQ(at(same, 5, 10), kRed);
  EXPECT_EQ(at(same, 35, 10), kBlue);
}

TEST_F(ImageOperations, AlphaCopyIsUpsideDownWithScaledCoverage) {
  // Red above, blue below.
  gfx::Image picture = shelltest::pixels(20, 20, 2, [](int, int y) { return y < 10 ? kRed : kBlue; });
  gfx::Image pressed = imageByApplyingAlpha(picture, 0.4f);
  ASSERT_FALSE(pressed.isNull());
  EXPECT_EQ(pressed.size(), gfx::Size(10, 10));
  const RGBA8 top = at(pressed, 5, 2), bottom = at(pressed, 5, 8);
  EXPECT_NEAR(top.a, 102, 2);
  EXPECT_NEAR(bottom.a, 102, 2);
  // Colours kept (unpremultiplied), rows reversed.
  EXPECT_LT(top.r, 10);
  EXPECT_GT(top.b, 245);
  EXPECT_GT(bottom.r, 245);
  EXPECT_LT(bottom.b, 10);
  EXPECT_TRUE(imageByApplyingAlpha(gfx::Image(), 0.4f).isNull());
}

TEST_F(ImageOperations, MirrorSwapsLeftAndRight) {
  gfx::Image picture = shelltest::pixels(20, 10, 2, [](int x, int) { return x < 10 ? kRed : kGreen; });
  gfx::Image mirrored = imageByHFlipping(picture);
  EXPECT_EQ(at(mirrored, 2, 2), kGreen);
  EXPECT_EQ(at(mirrored, 8, 2), kRed);
}

}  // namespace
