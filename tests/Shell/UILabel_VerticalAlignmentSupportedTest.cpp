// The label that puts its text at the top, middle or bottom with margins: the rectangle its text
// goes into, and where the drawn text lands.
#include <gtest/gtest.h>

#include <cmath>

#include "Common/UILabel_VerticalAlignmentSupported.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/FontRegistry.h"

namespace {

class AlignedLabel : public ::testing::Test {
 protected:
  AlignedLabel() {
    auto& fonts = gfx::FontRegistry::shared();
    if (!fonts.isLoaded()) fonts.loadFromSources(std::string(ORVANTA_SOURCE_DIR) + "/resources/fonts.plist");
  }
  // A label of the given height whose text is `th` high, th measured by the platform label.
  std::shared_ptr<UILabel_VerticalAlignmentSupported> label(float width, float heightAboveText) {
    auto l = ui::make<UILabel_VerticalAlignmentSupported>(gfx::Rect{0, 0, width, 10});
    l->setFont(gfx::Font::systemFont(12.5f));
    l->setText("Section");
    th = l->ui::Label::textRectForBounds({0, 0, width, 100}, 1).size.height;
    tw = std::ceil(l->font().measure("Section").width);
    l->setFrame({0, 0, width, th + heightAboveText});
    return l;
  }
  float th = 0, tw = 0;
};

TEST_F(AlignedLabel, BottomAlignedTextSitsAboveTheBottomMargin) {
  // 16 points more than the text: with a bottom margin of 4 the text starts at y = 12, as a label
  // 30 high with text 14 high does.
  auto l = label(200, 16);
  l->setVerticalAlignment(UILabel_VerticalAlignmentSupported::kAlignBottom);
  l->setBottomMargin(4);
  const gfx::Rect r = l->textRectForBounds(l->bounds(), 1);
  EXPECT_FLOAT_EQ(r.origin.y, 12);
  EXPECT_FLOAT_EQ(r.size.height, th);
}

TEST_F(AlignedLabel, PlacementByAlignmentAndMargins) {
  const float H = 30 - 14;  // room above the text, as in a 30-point label with 14-point text
  const struct {
    const char* what;
    std::int32_t vertical;
    gfx::TextAlignment horizontal;
    std::int32_t leftMargin, bottomMargin;
    // x: 0 left edge plus margin, 1 flush right; y as a function of the room above the text
    bool flushRight;
    float y;
    bool wholeBounds;
  } cases[] = {
      {"top left", 0, gfx::TextAlignment::Left, 6, 4, false, 0, false},
      {"middle left", 1, gfx::TextAlignment::Left, 6, 4, false, H / 2, false},
      {"bottom left", 2, gfx::TextAlignment::Left, 6, 4, false, H - 4, false},
      {"bottom right ignores the left margin", 2, gfx::TextAlignment::Right, 6, 0, true, H, false},
      {"top right", 0, gfx::TextAlignment::Right, 0, 0, true, 0, false},
      {"unknown alignment fills the bounds", 3, gfx::TextAlignment::Left, 6, 4, false, 0, true},
      {"negative alignment fills the bounds", -1, gfx::TextAlignment::Right, 6, 4, false, 0, true},
  };
  for (const auto& c : cases) {
    auto l = label(201.5f, H);
    l->setTextAlignment(c.horizontal);
    l->setVerticalAlignment(c.vertical);
    l->setLeftMargin(c.leftMargin);
    l->setBottomMargin(c.bottomMargin);
    const gfx::Rect b = l->bounds();
    const gfx::Rect r = l->textRectForBounds(b, 1);
    if (c.wholeBounds) {
      EXPECT_EQ(r, b) << c.what;
      continue;
    }
    const float x = c.flushRight ? std::trunc(b.maxX() - tw) : static_cast<float>(c.leftMargin);
    EXPECT_FLOAT_EQ(r.origin.x, x) << c.what;
    EXPECT_FLOAT_EQ(r.origin.y, c.y) << c.what;
    EXPECT_FLOAT_EQ(r.size.width, tw) << c.what;
    EXPECT_FLOAT_EQ(r.size.height, th) << c.what;
  }
}

TEST_F(AlignedLabel, DrawnTextLandsInThatRectangle) {
  auto l = label(200, 16);
  l->setTextColor(gfx::Color::black());
  l->setVerticalAlignment(UILabel_VerticalAlignmentSupported::kAlignBottom);
  l->setBottomMargin(4);
  gfx::OffscreenCanvas canvas(l->bounds().size, 2);
  l->drawRect(canvas, l->bounds());
  gfx::Image out = canvas.takeImage();
  int first = -1, last = -1;
  for (int y = 0; y < out.pixelHeight(); ++y) {
    for (int x = 0; x < out.pixelWidth(); ++x) {
      if (out.pixel(x, y).a > 0) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  ASSERT_GE(first, 0);
  EXPECT_GE(first / 2.0f, 12);
  EXPECT_LE((last + 1) / 2.0f, 12 + th);
  // The ink sits in the lower part: a top-aligned label would start at 0.
  EXPECT_GT(first / 2.0f, 12);
}

}  // namespace
