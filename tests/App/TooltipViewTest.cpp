// The bubble frame and the help bubbles: marks read from the picture, the drawing's arrow, the
// bubble's size and place, and hideHelp's sweep of the tooltip tags.
#include <filesystem>
#include <memory>

#include "Common/TooltipView.h"
#include "Common/UIBorderView.h"
#include "Platform/Graphics/Canvas.h"
#include "PopupTestSupport.h"

namespace {

class TooltipViewTest : public kittest::PopupTest {};

TEST_F(TooltipViewTest, BorderReadsTheBubblePicture) {
  auto border = ui::make<UIBorderView>(gfx::Rect(0, 0, 100, 60), kBorderAnchorTop, 0.5f);
  EXPECT_FLOAT_EQ(border->getCornerCapSize(), 10);
  EXPECT_FLOAT_EQ(border->getArrowCapSize(), 12);
  EXPECT_FLOAT_EQ(border->getContentCapSize(), 12);
  EXPECT_EQ(border->getAnchorType(), kBorderAnchorTop);
  EXPECT_EQ(border->backgroundColor(), gfx::Color::clear());

  // Without the picture there is nothing to measure or draw.
  std::filesystem::remove(bundle.file("tooltip_background_2x.png"));
  reloadPictures();
  auto bare = ui::make<UIBorderView>(gfx::Rect(0, 0, 100, 60), kBorderAnchorTop, 0.5f);
  EXPECT_FLOAT_EQ(bare->getCornerCapSize(), 0);
  EXPECT_TRUE(bare->snapshot(2).isNull() || bare->snapshot(2).pixel(100, 60).a == 0);
}

TEST_F(TooltipViewTest, ArrowIsDrawnWhereTheFractionPutsIt) {
  // A picture whose top band is blue except for a red arrow zone: the arrow run, 36 to 60 pixels
  // inside the ring, lies at 38 to 62 of the file once the cut of one point (two pixels) is added.
  const int w = 80, h = 80;
  std::vector<std::uint32_t> px(static_cast<size_t>(w + 2) * (h + 2), 0);
  for (int y = 1; y <= h; ++y) {
    for (int x = 1; x <= w; ++x) {
      const bool topBand = y <= 24;
      const bool arrowZone = x >= 38 && x < 62;
      px[static_cast<size_t>(y) * (w + 2) + x] = topBand && arrowZone ? 0xffff0000u : 0xff0000ffu;
    }
  }
  for (int x = 21; x < 37; ++x) px[static_cast<size_t>(x)] = 0xff000000u;
  for (int x = 61; x < 77; ++x) px[static_cast<size_t>(x)] = 0xff000000u;
  for (int x = 25; x < 57; ++x) px[static_cast<size_t>(h + 1) * (w + 2) + x] = 0xff000000u;
  ASSERT_TRUE(gfx::Image::fromPremultipliedARGB(w + 2, h + 2, px.data(), (w + 2) * 4, 2)
                  .saveFile(bundle.file("tooltip_background_2x.png"), gfx::ImageFormat::Png));
  reloadPictures();

  struct Case {
    std::int32_t type;
    float pos;
    float arrowMiddle;  // x of the arrow's middle in the 200-point-wide bubble
  };
  // Free length 200 - 20 - 12 = 168.
  const Case cases[] = {{kBorderAnchorTop, 0.5f, 10 + 84 + 6}, {kBorderAnchorTop, 0, 16}, {kBorderAnchorTop, 1, 184}};
  for (const auto& c : cases) {
    auto border = ui::make<UIBorderView>(gfx::Rect(0, 0, 200, 60), c.type, c.pos);
    gfx::Image shot = border->snapshot(2);
    ASSERT_FALSE(shot.isNull());
    auto at = [&](float x) { return shot.pixel(static_cast<int>(x * 2), 4); };
    EXPECT_GT(at(c.arrowMiddle).r, 200) << c.pos;
    EXPECT_LT(at(c.arrowMiddle).b, 50) << c.pos;
    // Ten points beside the arrow the edge is filler again.
    const float beside = c.arrowMiddle > 100 ? c.arrowMiddle - 16 : c.arrowMiddle + 16;
    EXPECT_GT(at(beside).b, 200) << c.pos;
  }
  // Without an arrow side the top edge is filler all along.
  auto plain = ui::make<UIBorderView>(gfx::Rect(0, 0, 200, 60), 0, 0.5f);
  EXPECT_GT(plain->snapshot(2).pixel(200, 4).b, 200);
}

TEST_F(TooltipViewTest, BubbleFitsItsMessageAndTouchesThePoint) {
  auto one = std::make_shared<TooltipView>();
  one->initWithMessage("Tap to lock", kBorderAnchorTop, 0.5f, {150, 200});
  auto two = std::make_shared<TooltipView>();
  two->initWithMessage("Tap to lock\nthe reading", kBorderAnchorTop, 0.5f, {150, 200});

  const gfx::Size label1 = one->messageLabel().bounds().size;
  const gfx::Size label2 = two->messageLabel().bounds().size;
  EXPECT_GT(label1.width, 0);
  EXPECT_NEAR(label2.height, 2 * label1.height, 2);
  EXPECT_EQ(one->messageLabel().frame().origin, gfx::Point(12, 12));
  EXPECT_EQ(one->bounds().size, gfx::Size(label1.width + 24, label1.height + 24));
  EXPECT_EQ(two->bounds().size, gfx::Size(label2.width + 24, label2.height + 24));

  // Arrow on top: its middle lies on the point at the bubble's top edge.
  const gfx::Rect f = one->frame();
  const float free = f.width() - 20 - 12;
  EXPECT_FLOAT_EQ(f.y(), 200);
  EXPECT_FLOAT_EQ(f.x() + 10 + free * 0.5f + 6, 150);
  EXPECT_EQ(one->getAnchorPosition(), gfx::Point(150, 200));

  // Re-placed by its owner, e.g. after a turn: the size stays.
  one->setAnchorPosition({300, 100});
  EXPECT_EQ(one->bounds().size, gfx::Size(label1.width + 24, label1.height + 24));
  EXPECT_FLOAT_EQ(one->frame().x() + 10 + free * 0.5f + 6, 300);

  // Other sides: bottom hangs above the point, right stands left of it.
  auto above = std::make_shared<TooltipView>();
  above->initWithMessage("Lock", kBorderAnchorBottom, 0.5f, {100, 300});
  EXPECT_FLOAT_EQ(above->frame().maxY(), 300);
  auto left = std::make_shared<TooltipView>();
  left->initWithMessage("Lock", kBorderAnchorRight, 0.5f, {100, 300});
  EXPECT_FLOAT_EQ(left->frame().maxX(), 100);
}

TEST_F(TooltipViewTest, TooltipsLetTouchesThrough) {
  auto control = ui::make<ui::View>(gfx::Rect(0, 0, 375, 667));
  rootView().addSubview(control);
  auto tip = std::make_shared<TooltipView>();
  tip->initWithMessage("Help", kBorderAnchorTop, 0.5f, {100, 100});
  rootView().addSubview(tip);
  EXPECT_EQ(window->hitTest(middleOf(*tip), nullptr), control.get());
}

TEST_F(TooltipViewTest, HideHelpRemovesEveryTooltipInTheTagRange) {
  auto tool = ui::make<ui::View>(gfx::Rect(0, 0, 375, 667));
  auto layout = ui::make<ui::View>(gfx::Rect(0, 0, 375, 667));
  tool->addSubview(layout);
  auto makeTip = [](int tag) {
    auto t = std::make_shared<TooltipView>();
    t->initWithMessage("Help", kBorderAnchorTop, 0.5f, {50, 50});
    t->setTag(tag);
    return t;
  };
  // A plain view carrying a tooltip tag comes first in the search, a tag is used twice, and one
  // bubble lies deeper down.
  auto plain = ui::make<ui::View>(gfx::Rect(0, 0, 10, 10));
  plain->setTag(9982);
  tool->insertSubview(plain, 0);
  layout->addSubview(makeTip(9981));
  layout->addSubview(makeTip(9982));
  layout->addSubview(makeTip(9982));
  auto deep = ui::make<ui::View>(gfx::Rect(0, 0, 100, 100));
  layout->addSubview(deep);
  deep->addSubview(makeTip(9990));
  auto outside = makeTip(9991);
  layout->addSubview(outside);

  TooltipView::removeTooltips(*tool);

  EXPECT_EQ(plain->superview(), tool.get());
  EXPECT_EQ(outside->superview(), layout.get());
  EXPECT_EQ(layout->subviews().size(), 2u);  // deep and the bubble tagged 9991
  EXPECT_TRUE(deep->subviews().empty());
}

}  // namespace
