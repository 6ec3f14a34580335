// The framed screens: what lies where, and which layer ends up in front of which.
#include <filesystem>
#include <memory>
#include <string>

#include "Common/DotHoleScreenView.h"
#include "Common/HoleScreenView.h"
#include "Common/LedScreenView.h"
#include "KitTestSupport.h"

namespace {

// Builds the framed screens over small pictures made by the fixture and checks the order and
// frames of their subviews. The helpers tell a screen's own layers apart by type, pattern or
// colour: layers() turns the stack into a readable string, and frameOf() finds one layer's frame.
// The plain hole screen has glare and frame, the dotted one adds dots at the back, and the led one
// uses the smaller frame picture and lets ordinary subviews lie in front of it.
class ScreenFramesTest : public kittest::KitTest {
 protected:
  ScreenFramesTest() {
    // The last four numbers are the content insets in pixels; at scale 2 they become 6 and 5
    // points.
    kittest::writeNinePatch(bundle.path(), "led_screen_hole_ninepatch", 40, 40, {14, 14, 14, 14}, {12, 10, 12, 10});
    kittest::writeNinePatch(bundle.path(), "led_screen_hole_small_ninepatch", 30, 30, {10, 10, 10, 10},
                            {8, 6, 8, 6});
    kittest::writePicture(bundle.path(), "tile_dot", 3, 3, 0xff202020u);
  }
};

// The role of each subview, back to front: frame, glare, dots or content.
std::string layers(const ui::View& screen, const ui::View* content) {
  std::string out;
  for (const auto& v : screen.subviews()) {
    if (!out.empty()) out += ", ";
    // Compared by identity before the other roles, so the added view is named content whatever it
    // looks like. An unknown layer becomes "?" and fails the comparison instead of going
    // unnoticed.
    if (v.get() == content) out += "content";
    else if (dynamic_cast<const NinePatchImageView*>(v.get())) out += "frame";
    else if (!v->backgroundPattern().isNull()) out += "dots";
    else if (v->backgroundColor() == gfx::Color(0.502f, 0.502f, 0.502f, 0.1f)) out += "glare";
    else out += "?";
  }
  return out;
}

template <class Screen>
std::string orderAfterAdding(bool belowFrame) {
  auto screen = ui::make<Screen>(gfx::Rect(0, 0, 200, 100));
  auto content = ui::make<ui::View>(gfx::Rect(10, 10, 50, 20));
  if (belowFrame) screen->addSubviewBelowHoleFrame(content);
  else screen->addSubview(content);
  return layers(*screen, content.get());
}

TEST_F(ScreenFramesTest, LayerOrderByScreenAndWayOfAdding) {
  struct Case {
    const char* screen;
    std::string plain;
    std::string belowFrame;
  };
  // Only the led screen tells the two ways of adding apart. The others put the content under glare
  // and frame in both cases.
  const Case cases[] = {
      {"hole", "content, glare, frame", "content, glare, frame"},
      {"dots", "dots, content, glare, frame", "dots, content, glare, frame"},
      {"led", "dots, glare, frame, content", "dots, glare, content, frame"},
  };
  for (const auto& c : cases) {
    std::string plain, below;
    if (std::string(c.screen) == "hole") {
      plain = orderAfterAdding<HoleScreenView>(false);
      below = orderAfterAdding<HoleScreenView>(true);
    } else if (std::string(c.screen) == "dots") {
      plain = orderAfterAdding<DotHoleScreenView>(false);
      below = orderAfterAdding<DotHoleScreenView>(true);
    } else {
      plain = orderAfterAdding<LedScreenView>(false);
      below = orderAfterAdding<LedScreenView>(true);
    }
    EXPECT_EQ(plain, c.plain) << c.screen;
    EXPECT_EQ(below, c.belowFrame) << c.screen;
  }
}

TEST_F(ScreenFramesTest, LaterAdditionsKeepTheOrder) {
  auto screen = ui::make<DotHoleScreenView>(gfx::Rect(0, 0, 200, 100));
  auto first = ui::make<ui::View>(gfx::Rect(0, 0, 5, 5));
  auto second = ui::make<ui::View>(gfx::Rect(0, 0, 5, 5));
  screen->addSubview(first);
  screen->insertSubview(second, 0);  // even at the very back
  // Dots, two contents, glare and frame. Index 0 asks for the very back, yet the dots stay there
  // and the new view lands at 1, behind the first.
  ASSERT_EQ(screen->subviews().size(), 5u);
  EXPECT_FALSE(screen->subviews().front()->backgroundPattern().isNull());
  EXPECT_EQ(screen->subviews()[1].get(), second.get());
  EXPECT_NE(dynamic_cast<NinePatchImageView*>(screen->subviews().back().get()), nullptr);
}

// The role's frame in the screen.
gfx::Rect frameOf(const ui::View& screen, const std::string& role) {
  // Glare is whatever is neither frame nor dots, so this works only on a screen without added
  // content. A missing role gives the null rectangle.
  for (const auto& v : screen.subviews()) {
    bool isFrame = dynamic_cast<const NinePatchImageView*>(v.get()) != nullptr;
    bool isDots = !v->backgroundPattern().isNull();
    if ((role == "frame" && isFrame) || (role == "dots" && isDots) || (role == "glare" && !isFrame && !isDots)) {
      return v->frame();
    }
  }
  return gfx::Rect::null();
}

TEST_F(ScreenFramesTest, DotsAndGlareSitInsideTheFramesInsets) {
  auto screen = ui::make<DotHoleScreenView>(gfx::Rect(0, 0, 200, 100));
  ASSERT_TRUE(screen->getContentSizes().has_value());
  EXPECT_EQ(*screen->getContentSizes(), (std::array<float, 4>{12, 10, 12, 10}));
  EXPECT_EQ(*screen->getCapSizes(), (std::array<float, 4>{14, 14, 14, 14}));
  EXPECT_EQ(frameOf(*screen, "frame"), gfx::Rect(0, 0, 200, 100));
  // Insets of 6 and 5 points on each side leave 200 - 12 = 188 by 100 - 10 = 90. The glare covers
  // the upper half, 45.
  EXPECT_EQ(frameOf(*screen, "dots"), gfx::Rect(6, 5, 188, 90));
  EXPECT_EQ(frameOf(*screen, "glare"), gfx::Rect(6, 5, 188, 45));

  // A screen that changes size keeps frame, glare and dots in step.
  screen->setFrame({0, 0, 300, 60});
  // The layers are measured after this layout pass, which follows the new size: 300 - 12 = 288 by
  // 60 - 10 = 50.
  screen->layoutIfNeeded();
  EXPECT_EQ(frameOf(*screen, "frame"), gfx::Rect(0, 0, 300, 60));
  EXPECT_EQ(frameOf(*screen, "dots"), gfx::Rect(6, 5, 288, 50));
  EXPECT_EQ(frameOf(*screen, "glare"), gfx::Rect(6, 5, 288, 25));

  auto led = ui::make<LedScreenView>(gfx::Rect(0, 0, 117, 40));
  // The small frame's insets of 8 and 6 pixels are 4 and 3 points, so 117 x 40 leaves 109 x 34,
  // and the glare gets 17.
  EXPECT_EQ(frameOf(*led, "dots"), gfx::Rect(4, 3, 109, 34));
  EXPECT_EQ(frameOf(*led, "glare"), gfx::Rect(4, 3, 109, 17));
}

TEST_F(ScreenFramesTest, MissingFramePictureCoversTheWholeBounds) {
  auto bare = ui::make<HoleScreenView>(gfx::Rect(0, 0, 200, 100), std::string("no_such_frame.png"));
  EXPECT_FALSE(bare->getContentSizes().has_value());
  // Without a picture there are no insets, so the glare takes half of the full height, 50 of 100.
  EXPECT_EQ(frameOf(*bare, "glare"), gfx::Rect(0, 0, 200, 50));

  std::filesystem::remove(bundle.file("led_screen_hole_ninepatch_2x.png"));
  // Has to follow the removal, so that the next screen doesn't get a picture loaded earlier.
  reloadPictures();
  auto dotted = ui::make<DotHoleScreenView>(gfx::Rect(0, 0, 200, 100));
  EXPECT_FALSE(dotted->getContentSizes().has_value());
  EXPECT_EQ(frameOf(*dotted, "dots"), gfx::Rect(0, 0, 200, 100));
  EXPECT_EQ(frameOf(*dotted, "glare"), gfx::Rect(0, 0, 200, 50));
}

TEST_F(ScreenFramesTest, TouchesPassThroughFrameGlareAndDotsToTheScreen) {
  auto screen = ui::make<LedScreenView>(gfx::Rect(0, 0, 117, 40));
  // Only the screen's own layers lie at this point, and none of them may take the touch. Added
  // content still does, as the button shows.
  EXPECT_EQ(screen->hitTest({50, 20}, nullptr), screen.get());
  auto button = ui::make<ui::View>(gfx::Rect(10, 10, 20, 20));
  screen->addSubview(button);
  EXPECT_EQ(screen->hitTest({15, 15}, nullptr), button.get());
  EXPECT_TRUE(screen->clipsToBounds());
  EXPECT_EQ(screen->backgroundColor(), gfx::Color::clear());
}

}  // namespace
