// Labels (fitting, shrinking, wrapping, drawing) and image views (images, highlight, frame
// animation, stretching).
#include "Platform/Graphics/Canvas.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "UiTestSupport.h"

namespace {

using gfx::Rect;

// Checks label and image view behaviour by measuring results or reading pixels back, with no
// stored reference pictures. The label tests compare sizes and fonts with the font's own
// measurements, or take a snapshot and search it for inked rows. The image view tests feed in flat
// one-colour pictures, so a single pixel tells which picture is showing. Layer contents are read
// only after displaySubtreeIfNeeded has brought them up to date.
gfx::Image solid(gfx::Size size, gfx::Color c, float scale = 2) {
  gfx::OffscreenCanvas canvas(size, scale);
  canvas.setFillColor(c);
  canvas.fillRect({0, 0, size.width, size.height});
  return canvas.takeImage();
}

// Rows of a picture that hold something not transparent.
std::pair<int, int> inkRows(const gfx::Image& img) {
  // Both stay -1 for a wholly transparent picture, so callers can tell "nothing drawn" from ink in
  // row 0.
  int first = -1, last = -1;
  for (int y = 0; y < img.pixelHeight(); ++y) {
    for (int x = 0; x < img.pixelWidth(); ++x) {
      if (img.pixel(x, y).a > 0) {
        if (first < 0) first = y;
        last = y;
        // One inked pixel settles the row. The last row is inclusive.
        break;
      }
    }
  }
  return {first, last};
}

class LabelTest : public uitest::UiTest {};

TEST_F(LabelTest, SizeToFitTakesTheTextsWholePointSize) {
  auto l = ui::make<ui::Label>(Rect(0, 0, 500, 10));
  l->setFont(gfx::Font::systemFont(20));
  l->setText("Spirit Level");
  l->sizeToFit();
  gfx::Size natural = l->font().measure("Spirit Level");
  // Each side is rounded up on its own, so the text never gets less room than it measures.
  EXPECT_EQ(l->bounds().size, gfx::Size(std::ceil(natural.width), std::ceil(natural.height)));
  EXPECT_FALSE(l->isUserInteractionEnabled());
  l->setText("");
  l->sizeToFit();
  // Empty text collapses to nothing in both directions; no line height is kept.
  EXPECT_EQ(l->bounds().size, gfx::Size(0, 0));
}

TEST_F(LabelTest, ShrinksToFitItsWidthButNotBelowTheMinimumScale) {
  auto l = ui::make<ui::Label>(Rect(0, 0, 60, 30));
  l->setFont(gfx::Font::systemFont(30));
  l->setText("12.345");
  l->setAdjustsFontSizeToFitWidth(true);
  // The minimum is a fraction of the set font size: 10/30 of 30 points gives a floor of 10 points.
  l->setMinimumScaleFactor(10.0f / 30);
  gfx::Font fitted = l->fittedFont();
  EXPECT_LT(fitted.pointSize(), 30);
  EXPECT_GE(fitted.pointSize(), 10);
  // Half a point of slack over the 60-point width.
  EXPECT_LE(fitted.measure("12.345").width, 60.5f);
  l->setText("123456789012345678901234567890");
  // Thirty digits do not fit even at the floor, so the size stops at exactly 10 and the text stays
  // too wide.
  EXPECT_FLOAT_EQ(l->fittedFont().pointSize(), 10);
  l->setAdjustsFontSizeToFitWidth(false);
  EXPECT_FLOAT_EQ(l->fittedFont().pointSize(), 30);
}

TEST_F(LabelTest, SeveralLinesWrapAtTheWidth) {
  auto l = ui::make<ui::Label>(Rect(0, 0, 80, 10));
  // Zero means no limit on the number of lines.
  l->setNumberOfLines(0);
  l->setText("a few words that cannot stand on one short line");
  gfx::Size s = l->sizeThatFits({80, 1000});
  EXPECT_LE(s.width, 80);
  // More than 2.5 line heights means at least three lines, without tying the test to exact break
  // positions.
  EXPECT_GT(s.height, 2.5f * l->font().lineHeight());
}

TEST_F(LabelTest, TextIsDrawnCentredVertically) {
  auto l = ui::make<ui::Label>(Rect(0, 0, 100, 60));
  l->setText("Hx");
  l->setTextColor(gfx::Paint(gfx::Color::black()));
  // At scale 1 a pixel row is one point, so rows compare directly with the 60-point height and its
  // middle at 30.
  gfx::Image img = l->snapshot(1);
  auto [first, last] = inkRows(img);
  ASSERT_GE(first, 0);
  // The line box is centred; the ink of "Hx" sits in it, clear of both edges.
  EXPECT_GT(first, 10);
  EXPECT_LT(last, 50);
  EXPECT_NEAR((first + last) / 2.0, 30, 6);
}

TEST_F(LabelTest, ShadowIsDrawnAtItsOffset) {
  auto l = ui::make<ui::Label>(Rect(0, 0, 100, 60));
  l->setText("Hx");
  // With clear text the shadow is the only ink, so inkRows finds the shadow alone.
  l->setTextColor(gfx::Paint(gfx::Color::clear()));
  l->setShadowColor(gfx::Color::black());
  l->setShadowOffset({0, 10});
  auto shifted = inkRows(l->snapshot(1));
  l->setShadowOffset({0, 0});
  auto plain = inkRows(l->snapshot(1));
  // Both pictures hold the same glyphs, so their first rows differ by the offset alone. Had no
  // shadow been drawn, both would be -1 and the difference 0.
  EXPECT_EQ(shifted.first - plain.first, 10);
}

class ImageViewTest : public uitest::UiTest {};

TEST_F(ImageViewTest, TakesItsImagesSizeAndSwapsToTheHighlightedImage) {
  auto red = solid({12, 8}, {1, 0, 0});
  auto v = ui::allocate<ui::ImageView>();
  v->initWithImage(red);
  EXPECT_EQ(v->frame(), Rect(0, 0, 12, 8));
  EXPECT_FALSE(v->isUserInteractionEnabled());
  v->displaySubtreeIfNeeded(2);
  EXPECT_TRUE(v->layer().contents().samePixels(red));
  v->setHighlightedImage(solid({12, 8}, {0, 1, 0}));
  v->setHighlighted(true);
  // The contents must be displayed again before the highlighted picture can be read from the
  // layer.
  v->displaySubtreeIfNeeded(2);
  EXPECT_EQ(v->layer().contents().pixel(1, 1).g, 255);
}

TEST_F(ImageViewTest, FrameAnimationStepsThroughItsImagesAndStopsAfterItsRepeats) {
  auto v = ui::make<ui::ImageView>(Rect(0, 0, 4, 4));
  v->setImage(solid({4, 4}, {0, 0, 0}));
  v->setAnimationImages({solid({4, 4}, {1, 0, 0}), solid({4, 4}, {0, 1, 0}), solid({4, 4}, {0, 0, 1})});
  // The duration covers one pass over all three images, 0.1 s each, so two repeats last 0.6 s.
  v->setAnimationDuration(0.3);
  v->setAnimationRepeatCount(2);
  v->startAnimating();
  std::vector<int> frames;
  for (int i = 0; i < 7; ++i) {
    // Read before the clock moves, so the samples fall at 0, 0.1 and so on up to 0.6 s. The
    // seventh lies at the end, where -1 means no frame is running.
    frames.push_back(v->currentAnimationFrame());
    advance(0.1);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 0, 1, 2, -1}));
  EXPECT_FALSE(v->isAnimating());
  v->displaySubtreeIfNeeded(2);
  EXPECT_EQ(v->layer().contents().pixel(1, 1).a, 255);
  EXPECT_EQ(v->layer().contents().pixel(1, 1).r, 0);
}

TEST_F(ImageViewTest, StretchableImageKeepsItsCapsAndStretchesTheMiddle) {
  // 10 × 4 points: a red left cap of 4 points, then blue.
  gfx::OffscreenCanvas c({10, 4}, 2);
  c.setFillColor({1, 0, 0});
  c.fillRect({0, 0, 4, 4});
  c.setFillColor({0, 0, 1});
  c.fillRect({4, 0, 6, 4});
  auto v = ui::make<ui::ImageView>(Rect(0, 0, 40, 4));
  // A left cap of 4 points and no top cap.
  v->setImage(ui::StretchableImage(c.takeImage(), 4, 0));
  v->displaySubtreeIfNeeded(2);
  const gfx::Image& shown = v->layer().contents();
  // 40 points at scale 2 give 80 pixels. The cap keeps its 4 points, pixels 0 to 7, and blue fills
  // 8 to 79.
  ASSERT_EQ(shown.pixelWidth(), 80);
  EXPECT_EQ(shown.pixel(6, 4).r, 255);   // the cap
  EXPECT_EQ(shown.pixel(40, 4).b, 255);  // the stretched middle
  EXPECT_EQ(shown.pixel(78, 4).b, 255);  // the right part
}

}  // namespace
