// The flip transition: pictures before and after, the edge-on middle, the end report, and the
// perspective projection.
#include <numbers>

#include "Platform/UI/FlipTransition.h"
#include "Platform/UI/GradientLayer.h"
#include "Platform/UI/Transaction.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"
#include "UiTestSupport.h"

namespace {

using gfx::Color;
using gfx::Rect;

// Checks the flip transition by stopping the clock at chosen moments and reading single pixels of
// the composed frame. A test starts a flip on the root view, advances part of the duration and
// looks for the old colour, the bare window or the new colour. The end is seen through a
// completion block or through the delegate here, which logs each animation's name and whether it
// ran to its end. The projection is also tested directly on a picture, and a last test covers a
// gradient layer beneath subviews.
class Stops : public ui::AnimationDelegate {
 public:
  std::vector<std::string> log;
  void animationDidStop(const std::string& id, bool finished, void*) override {
    log.push_back(id + (finished ? " finished" : " cut"));
  }
};

// At scale 1 a pixel is a point, so coordinates read the same in both. The window is black, so an
// edge-on flip shows as zero in each channel.
class FlipTest : public uitest::UiTest {
 protected:
  FlipTest() {
    ui::DeviceProfile p = ui::DeviceProfile::defaultProfile();
    p.screenSize = {40, 40};
    p.scale = 1;
    ui::Screen::main().configure(p);
    window = ui::make<ui::Window>(Rect(0, 0, 40, 40));
    window->setBackgroundColor(Color(0, 0, 0));
    window->makeKeyAndVisible();
    root = ui::make<ui::View>(Rect(0, 0, 40, 40));
    window->addSubview(root);
  }
  // Puts the default back because the main screen is shared with tests that run later.
  ~FlipTest() override { ui::Screen::main().configure(ui::DeviceProfile::defaultProfile()); }
  std::shared_ptr<ui::View> colored(Color c) {
    auto v = ui::make<ui::View>(Rect(0, 0, 40, 40));
    v->setBackgroundColor(c);
    return v;
  }
  gfx::Image::RGBA8 at(int x, int y) {
    window->compositor().composeIfNeeded();
    return window->compositor().image().pixel(x, y);
  }
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::View> root;
};

TEST_F(FlipTest, NamedAnimationFlipsFromTheOldSubviewsToTheNew) {
  auto red = colored({1, 0, 0});
  root->addSubview(red);
  EXPECT_EQ(at(20, 20).r, 255);
  auto stops = std::make_shared<Stops>();
  ui::View::beginAnimations("flip");
  ui::View::setAnimationDuration(0.5);
  ui::View::setAnimationDelegate(stops);
  // The transition is set while the red view is still in place, so the flip starts from the old
  // look. The subviews are swapped after it and before the commit, and so belong to the new look.
  ui::View::setAnimationTransition(ui::AnimationTransition::FlipFromLeft, *root, true);
  red->removeFromSuperview();
  root->addSubview(colored({0, 0, 1}));
  ui::View::commitAnimations();
  advance(0.05);
  EXPECT_EQ(at(20, 20).r, 255);  // still the old picture, turning away
  EXPECT_EQ(at(20, 20).b, 0);
  advance(0.2);  // half time: edge-on, the window shows through
  EXPECT_EQ(at(20, 20).r, 0);
  EXPECT_EQ(at(20, 20).b, 0);
  // At half time the picture has already changed sides, but the delegate must not hear of the end
  // yet.
  EXPECT_TRUE(stops->log.empty());
  // The total is now 0.55, past the duration of 0.5.
  advance(0.3);
  EXPECT_EQ(at(20, 20).b, 255);
  EXPECT_EQ(stops->log, (std::vector<std::string>{"flip finished"}));
}

TEST_F(FlipTest, BlockTransitionReportsItsEnd) {
  root->addSubview(colored({1, 0, 0}));
  bool done = false;
  ui::View::transition(*root, 0.4, ui::AnimationOption::TransitionFlipFromRight,
                       [&] { root->subviews().front()->setBackgroundColor({0, 1, 0}); },
                       [&](bool f) { done = f; });
  // A quarter of the 0.4 has passed, before the edge-on middle, so the old red still shows
  // although the block has set green.
  advance(0.1);
  EXPECT_EQ(at(20, 20).r, 255);  // the old look turns away first
  // The total is 0.39, just short of the end; the next step takes it to 0.41, just past it.
  advance(0.29);
  EXPECT_FALSE(done);
  advance(0.02);
  EXPECT_TRUE(done);
  EXPECT_EQ(at(20, 20).g, 255);
}

TEST_F(FlipTest, ProjectionKeepsThePictureFlatOnAndNarrowsItWhenTurned) {
  gfx::OffscreenCanvas c({20, 10}, 1);
  c.setFillColor({1, 1, 1});
  c.fillRect({0, 0, 20, 10});
  gfx::Image flat = c.takeImage();
  gfx::Image same = ui::FlipTransition::project(flat, 0);
  // The result is larger than the 20 × 10 source even without a turn: 5 pixels more each way,
  // which leaves room for an edge that grows as it comes nearer.
  ASSERT_EQ(same.pixelWidth(), 25);
  ASSERT_EQ(same.pixelHeight(), 15);
  auto opaqueColumns = [](const gfx::Image& img, int row) {
    int n = 0;
    // Counts each pixel with any coverage, so half-covered edge pixels are included and the bounds
    // below are looser than the pure geometry.
    for (int x = 0; x < img.pixelWidth(); ++x) n += img.pixel(x, row).a > 0;
    return n;
  };
  auto opaqueRows = [](const gfx::Image& img, int col) {
    int n = 0;
    for (int y = 0; y < img.pixelHeight(); ++y) n += img.pixel(col, y).a > 0;
    return n;
  };
  EXPECT_EQ(opaqueColumns(same, 7), 20);
  // A turn of 60° halves the width, cos 60° = 0.5, so about 10 of the 20 columns remain; the limit
  // of 14 allows for perspective and soft edges. Row 7 is the middle of the 15 rows.
  gfx::Image turned = ui::FlipTransition::project(flat, std::numbers::pi / 3);
  EXPECT_LT(opaqueColumns(turned, 7), 14);
  // Turned by a positive angle, the left edge comes nearer: it stands taller than the right one.
  int leftmost = 0, rightmost = turned.pixelWidth() - 1;
  while (leftmost < turned.pixelWidth() && opaqueRows(turned, leftmost) == 0) ++leftmost;
  while (rightmost > 0 && opaqueRows(turned, rightmost) == 0) --rightmost;
  EXPECT_GT(opaqueRows(turned, leftmost), opaqueRows(turned, rightmost));
  // At a quarter turn the picture is edge-on and must leave no column at all.
  EXPECT_EQ(opaqueColumns(ui::FlipTransition::project(flat, std::numbers::pi / 2), 7), 0);
}

TEST_F(FlipTest, GradientLayerUnderTheSubviews) {
  auto g = ui::GradientLayer::make();
  g->setColors({Color(1, 1, 1), Color(0, 0, 0)});
  {
    // Switches off implicit animation until the end of the block, so the layer has its full frame
    // at once and is not caught on its way there.
    ui::Transaction::Scope noActions(true);
    g->setFrame({0, 0, 40, 40});
  }
  auto cover = ui::make<ui::View>(Rect(0, 30, 40, 10));
  cover->setBackgroundColor({0, 1, 0});
  root->addSubview(cover);
  // Index 0 puts the gradient beneath the cover, which was added earlier, so the cover hides its
  // last 10 rows.
  root->layer().insertSublayer(g, 0);
  auto top = at(20, 1), mid = at(20, 20), bottom = at(20, 35);
  EXPECT_GT(top.r, 240);
  // Row 20 is halfway down the 40, so white to black gives about 128 there.
  EXPECT_NEAR(mid.r, 128, 8);
  EXPECT_EQ(bottom.g, 255);
  EXPECT_EQ(bottom.r, 0);
}

}  // namespace
