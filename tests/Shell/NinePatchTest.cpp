// Nine-patch pictures: caps and content insets read from the marker ring, and the drawing that
// keeps the caps at their whole-point size and repeats the middle.
#include <gtest/gtest.h>

#include "Common/Extensions/ImageExtensions.h"
#include "Common/NinePatchImageView.h"
#include "ShellTestSupport.h"

namespace {

using shelltest::kBlue;
using shelltest::kClear;
using shelltest::kGreen;
using shelltest::kRed;
using shelltest::Runs;

void expectSizes(const NinePatchSizes& got, const NinePatchSizes& want, const std::string& what) {
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << what << " [" << i << "]";
}

struct CapCase {
  const char* what;
  int width, height;
  float scale;
  Runs runs;
  NinePatchSizes caps, content;
};

TEST(NinePatch, CapsAndContentFromTheMarkerRing) {
  const CapCase cases[] = {
      // A _2x picture whose top row is first marked at x = 11: ten pixels, five points.
      {"first mark at 11 on _2x", 42, 42, 2, {{{11, 31}}, {{11, 31}}, {}, {}}, {5, 5, 5, 5}, {0, 0, 0, 0}},
      // Marked from the first pixel after the corner to the last one before the other corner.
      {"marks over the whole side", 20, 20, 1, {{{1, 19}}, {{1, 19}}, {{1, 19}}, {{1, 19}}}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      // No marks on the left column: top and bottom caps 0; the others as marked.
      {"unmarked left column", 30, 30, 1, {{{6, 20}}, {}, {{3, 25}}, {{4, 24}}}, {5, 0, 9, 0}, {2, 3, 4, 5}},
      // Several runs: the first and the last marked pixel count.
      {"split runs", 40, 20, 2, {{{5, 9}, {20, 31}}, {{3, 5}, {9, 15}}, {}, {}}, {2, 1, 4, 2}, {0, 0, 0, 0}},
      // Content marks on the bottom row and the right column.
      {"content only", 24, 16, 1, {{}, {}, {{3, 19}}, {{5, 13}}}, {0, 0, 0, 0}, {2, 4, 4, 2}},
  };
  for (const auto& c : cases) {
    gfx::Image picture = shelltest::ninePatch(c.width, c.height, c.scale, c.runs);
    expectSizes(getNinePatchCapSizes(picture), c.caps, std::string(c.what) + " caps");
    expectSizes(getNinePatchContentSizes(picture), c.content, std::string(c.what) + " content");
  }
}

TEST(NinePatch, NullAndTinyPicturesGiveNothing) {
  expectSizes(getNinePatchCapSizes(gfx::Image()), {0, 0, 0, 0}, "null caps");
  expectSizes(getNinePatchContentSizes(gfx::Image()), {0, 0, 0, 0}, "null content");
  // Nothing is left inside the ring of a picture two pixels wide.
  EXPECT_TRUE(imageByTrim1PixelBorder(shelltest::pixels(2, 5, 1, [](int, int) { return kRed; })).isNull());
  EXPECT_TRUE(imageByTrim1PixelBorder(gfx::Image()).isNull());
}

// A _2x picture 20 × 10 points inside its ring: red left of x = 5 points, green right of x = 15,
// blue between. Top marks from `firstMark` to the pixel before the green part.
gfx::Image striped(int firstMark) {
  Runs runs{{{firstMark, 31}}, {{1, 21}}, {}, {}};
  return shelltest::ninePatch(42, 22, 2, runs, [](int x, int) {
    if (x < 10) return kRed;
    if (x >= 30) return kGreen;
    return kBlue;
  });
}

gfx::Image drawn(const gfx::Image& picture, gfx::Size size) {
  return renderImage(size, [&](gfx::Canvas& c) { drawWith9PatchBitmap(c, picture, gfx::Rect{{0, 0}, size}); });
}

TEST(NinePatch, CapsKeepTheirSizeAndTheMiddleRepeats) {
  shelltest::TempDir none;
  shelltest::LoaderScope scope(none.path(), "iPhone7,2", 2);
  gfx::Image picture = striped(11);
  expectSizes(getNinePatchCapSizes(picture), {5, 0, 5, 0}, "caps");
  gfx::Image out = drawn(picture, {40, 10});
  const std::pair<float, gfx::Image::RGBA8> probes[] = {
      {0.25f, kRed}, {4.75f, kRed}, {5.25f, kBlue}, {34.75f, kBlue}, {35.25f, kGreen}, {39.75f, kGreen}};
  for (auto [x, colour] : probes) EXPECT_EQ(shelltest::at(out, x, 5), colour) << "x " << x;
}

TEST(NinePatch, DrawingTruncatesCapsToWholePoints) {
  shelltest::TempDir none;
  shelltest::LoaderScope scope(none.path(), "iPhone7,2", 2);
  // First mark at x = 12: a left cap of 5.5 points, drawn as 5.
  gfx::Image picture = striped(12);
  EXPECT_FLOAT_EQ(getNinePatchCapSizes(picture)[0], 5.5f);
  gfx::Image out = drawn(picture, {40, 10});
  EXPECT_EQ(shelltest::at(out, 4.75f, 5), kRed);
  EXPECT_EQ(shelltest::at(out, 5.25f, 5), kBlue);
}

TEST(NinePatch, NullPictureDrawsNothingAndRendersTransparent) {
  shelltest::TempDir none;
  shelltest::LoaderScope scope(none.path(), "iPhone7,2", 2);
  gfx::Image out = createBitmapFrom9PatchBitmap(gfx::Image(), {8, 6});
  ASSERT_FALSE(out.isNull());
  EXPECT_EQ(out.size(), gfx::Size(8, 6));
  EXPECT_EQ(shelltest::at(out, 4, 3), kClear);
}

TEST(NinePatchImageView, KeepsSizesOfAFoundPictureOnly) {
  shelltest::TempDir bundle;
  shelltest::save(shelltest::ninePatch(42, 42, 2, {{{11, 31}}, {{7, 35}}, {{5, 37}}, {{9, 33}}}),
                  bundle.path() / "frame_ninepatch_2x.png");
  shelltest::LoaderScope scope(bundle.path(), "iPhone7,2", 2);
  auto view = ui::make<NinePatchImageView>(gfx::Rect{0, 0, 50, 50});
  EXPECT_FALSE(view->getContentSizes());
  view->setImageName("frame_ninepatch.png");
  ASSERT_TRUE(view->getContentSizes());
  expectSizes(*view->getContentSizes(), {2, 4, 2, 4}, "content");
  expectSizes(*view->getCapSizes(), {5, 3, 5, 3}, "caps");
  // A missing picture leaves what was read before.
  view->setImageName("missing_ninepatch.png");
  ASSERT_TRUE(view->getContentSizes());
  expectSizes(*view->getContentSizes(), {2, 4, 2, 4}, "content kept");
}

}  // namespace
