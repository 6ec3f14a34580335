// The compositor: frames only when something changed or animates, and the pixels of composed
// scenes (colours with alpha, quarter turns, clips, rounded clips, masks, glows).
#include <numbers>

#include "Platform/Graphics/Canvas.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/View.h"
#include "Platform/UI/Window.h"
#include "UiTestSupport.h"

namespace {

using gfx::Color;
using gfx::Rect;

// Checks when the compositor makes a frame and which colours end up in it. Each test builds a
// small scene in a red or black window, forces a frame and compares single pixels, frame counts,
// drawing counts or the damaged area. Scenes are laid out in points but read in device pixels, two
// to a point, so point (15, 15) is read at pixel (30, 30). The fixture reshapes the shared main
// screen and puts the default back when it ends. The helper here makes one-colour pictures for
// masks and drawn views.
gfx::Image solid(gfx::Size size, float scale, Color c) {
  gfx::OffscreenCanvas canvas(size, scale);
  canvas.setFillColor(c);
  canvas.fillRect({0, 0, size.width, size.height});
  return canvas.takeImage();
}

// Draws its left half green and its right half blue, and counts its drawings.
class HalvesView : public ui::View {
 public:
  int draws = 0;
  void drawRect(gfx::Canvas& c, const Rect&) override {
    ++draws;
    const Rect b = bounds();
    c.setFillColor({0, 1, 0});
    c.fillRect({b.minX(), b.minY(), b.width() / 2, b.height()});
    c.setFillColor({0, 0, 1});
    c.fillRect({b.midX(), b.minY(), b.width() / 2, b.height()});
  }
};

// The screen is set to 40 × 40 points at scale 2 before the window is made, so a frame is 80 × 80
// pixels. The red background makes any spot that a view leaves uncovered easy to recognise.
class CompositorTest : public uitest::UiTest {
 protected:
  CompositorTest() {
    ui::DeviceProfile p = ui::DeviceProfile::defaultProfile();
    p.screenSize = {40, 40};
    p.scale = 2;
    ui::Screen::main().configure(p);
    window = ui::make<ui::Window>(Rect(0, 0, 40, 40));
    window->setBackgroundColor(Color(1, 0, 0));
    window->makeKeyAndVisible();
  }
  // The main screen is shared by all tests in the process, so a small screen left behind would
  // change the tests that run after this one.
  ~CompositorTest() override { ui::Screen::main().configure(ui::DeviceProfile::defaultProfile()); }

  // The colour at a device pixel of a freshly composed frame.
  gfx::Image::RGBA8 at(int x, int y) {
    // Composes first, so changes made just before the call are in the pixel that is read. Tests
    // also call this with the result ignored, simply to bring the frame up to date.
    window->compositor().composeIfNeeded();
    return window->compositor().image().pixel(x, y);
  }
  static gfx::Image::RGBA8 rgba(int r, int g, int b, int a = 255) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
            static_cast<std::uint8_t>(a)};
  }

  std::shared_ptr<ui::Window> window;
};

// Each argument is evaluated once, which matters because reading a pixel may compose a frame. As a
// macro it reports a failure at the line of the test that uses it, and the loop makes it behave as
// one statement. The tolerance of 2 leaves room for rounding in blending.
#define EXPECT_PIXEL_NEAR(actual, expected)                 \
  do {                                                      \
    auto a_ = (actual);                                     \
    auto e_ = (expected);                                   \
    EXPECT_NEAR(a_.r, e_.r, 2) << "red";                    \
    EXPECT_NEAR(a_.g, e_.g, 2) << "green";                  \
    EXPECT_NEAR(a_.b, e_.b, 2) << "blue";                   \
    EXPECT_NEAR(a_.a, e_.a, 2) << "alpha";                  \
  } while (0)

TEST_F(CompositorTest, IdleScreenComposesNothing) {
  auto& c = window->compositor();
  // A new window has not been drawn yet, so the first call does compose. After that a second
  // passes with no change, and neither the frame count nor the frame timer may move.
  EXPECT_TRUE(c.composeIfNeeded());
  const auto frames = c.frameCount();
  advance(1);
  EXPECT_FALSE(c.needsFrame());
  EXPECT_FALSE(c.composeIfNeeded());
  EXPECT_FALSE(c.isFrameTimerActive());
  EXPECT_EQ(c.frameCount(), frames);
  window->setBackgroundColor(Color(0, 1, 0));
  EXPECT_TRUE(c.needsFrame());
  EXPECT_TRUE(c.composeIfNeeded());
  EXPECT_EQ(c.frameCount(), frames + 1);
}

TEST_F(CompositorTest, FrameTimerTicksOnlyWhileSomethingAnimates) {
  auto& c = window->compositor();
  int ticks = 0;
  c.onFrame = [&] {
    // The callback composes the frame itself, as whoever listens for frames is expected to do
    // here.
    ++ticks;
    c.composeIfNeeded();
  };
  // Lets the frames caused by setting up the window pass before counting starts from zero.
  advance(0.1);
  ticks = 0;
  auto v = ui::make<ui::View>(Rect(0, 0, 10, 10));
  window->addSubview(v);
  ui::View::animate(0.5, [&] { v->setCenter({30, 30}); });
  advance(0.5);
  // Half a second at 60 frames is 30 ticks; the range allows for a frame more or less at either
  // end.
  EXPECT_GE(ticks, 29);
  EXPECT_LE(ticks, 32);  // 60 per second
  // Gives the timer time to stop after the animation ends. The count taken then must still hold
  // two seconds later.
  advance(1);
  const int after = ticks;
  advance(2);
  EXPECT_EQ(ticks, after);
  EXPECT_FALSE(c.isFrameTimerActive());
}

TEST_F(CompositorTest, AFrameKeptStaysAsItWasWhileLaterFramesAreComposed) {
  auto v = ui::make<ui::View>(Rect(10, 10, 10, 10));
  v->setBackgroundColor(Color(0, 0, 1));
  window->addSubview(v);
  window->compositor().composeIfNeeded();
  const gfx::Image kept = window->compositor().image();
  // A second picture is built from the same pixels so that the kept frame can be compared as a
  // whole after each later frame.
  const gfx::Image copy = gfx::Image::fromPremultipliedARGB(kept.pixelWidth(), kept.pixelHeight(),
                                                           reinterpret_cast<const std::uint32_t*>(kept.bytes()),
                                                           kept.stride(), kept.scale());
  for (const Color c : {Color(0, 1, 0), Color(1, 1, 1)}) {
    v->setBackgroundColor(c);
    EXPECT_PIXEL_NEAR(at(30, 30), rgba(static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255)));
    EXPECT_TRUE(kept.samePixels(copy));
    // Checks the kept frame against plain blue as well, so the test does not depend on the
    // comparison picture alone.
    EXPECT_PIXEL_NEAR(kept.pixel(30, 30), rgba(0, 0, 255));
  }
  // A frame nobody keeps is drawn over in place.
  const std::uint8_t* pixels = window->compositor().image().bytes();
  v->setBackgroundColor(Color(0, 0, 0));
  EXPECT_PIXEL_NEAR(at(30, 30), rgba(0, 0, 0));
  // The same address means that the new frame went into the same pixel storage, with no new buffer
  // for it.
  EXPECT_EQ(window->compositor().image().bytes(), pixels);
}

TEST_F(CompositorTest, SubviewWithAlphaBlendsOverTheBackground) {
  auto v = ui::make<ui::View>(Rect(10, 10, 10, 10));
  v->setBackgroundColor(Color(0, 0, 1));
  v->setAlpha(0.5f);
  window->addSubview(v);
  EXPECT_PIXEL_NEAR(at(5, 5), rgba(255, 0, 0));
  // Half of the blue over half of the red gives 127.5 in each channel, hence 128 and 127.
  EXPECT_PIXEL_NEAR(at(30, 30), rgba(128, 0, 127));
  EXPECT_PIXEL_NEAR(at(40, 40), rgba(255, 0, 0));  // 20 points = 40 pixels: just outside
}

TEST_F(CompositorTest, QuarterTurnedViewPutsItsLeftHalfOnTop) {
  auto v = ui::make<HalvesView>(Rect(10, 15, 20, 10));  // centre (20, 20)
  // The y axis points down, so a positive quarter turn takes the left end (-10, 0), measured from
  // the centre, to (0, -10), which is above it.
  v->setTransform(gfx::AffineTransform::makeRotation(std::numbers::pi / 2));
  window->addSubview(v);
  // Turned clockwise about its centre it covers x 15…25, y 10…30; its left half is now on top.
  EXPECT_PIXEL_NEAR(at(40, 25), rgba(0, 255, 0));
  EXPECT_PIXEL_NEAR(at(40, 55), rgba(0, 0, 255));
  // Pixel (28, 40) is point (14, 20): inside the view before the turn, but just left of it
  // afterwards. Pixel (40, 18) is point (20, 9), just above the turned view.
  EXPECT_PIXEL_NEAR(at(28, 40), rgba(255, 0, 0));
  EXPECT_PIXEL_NEAR(at(40, 18), rgba(255, 0, 0));
}

TEST_F(CompositorTest, ClipsToBoundsCutsSubviewsAndRoundsCorners) {
  auto parent = ui::make<ui::View>(Rect(0, 0, 20, 20));
  parent->setClipsToBounds(true);
  // The radius is 8 points, so pixel (0, 0) lies outside the arc and shows the window. Pixel (39,
  // 20) is in the last column but halfway down, where the edge is straight, so it stays blue.
  parent->layer().setCornerRadius(8);
  auto child = ui::make<ui::View>(Rect(0, 0, 40, 40));
  child->setBackgroundColor(Color(0, 0, 1));
  parent->addSubview(child);
  window->addSubview(parent);
  EXPECT_PIXEL_NEAR(at(20, 20), rgba(0, 0, 255));
  EXPECT_PIXEL_NEAR(at(50, 20), rgba(255, 0, 0));  // outside the parent
  EXPECT_PIXEL_NEAR(at(0, 0), rgba(255, 0, 0));    // the rounded corner
  EXPECT_PIXEL_NEAR(at(39, 20), rgba(0, 0, 255));
}

TEST_F(CompositorTest, MaskShowsOnlyWhereItsImageIsOpaque) {
  auto v = ui::make<ui::View>(Rect(0, 0, 40, 40));
  v->setBackgroundColor(Color(0, 0, 1));
  auto mask = ui::Layer::make();
  // The mask covers the left half, 20 of 40 points. Pixel 10 falls under it; pixel 60 lies beyond
  // its frame, which counts as transparent.
  mask->setFrame({0, 0, 20, 40});
  mask->setContents(solid({20, 40}, 2, Color(1, 1, 1)));
  v->layer().setMask(mask);
  window->addSubview(v);
  EXPECT_PIXEL_NEAR(at(10, 40), rgba(0, 0, 255));
  EXPECT_PIXEL_NEAR(at(60, 40), rgba(255, 0, 0));
}

TEST_F(CompositorTest, BackingImageIsRedrawnOnlyAfterSetNeedsDisplay) {
  auto v = ui::make<HalvesView>(Rect(0, 0, 20, 20));
  window->addSubview(v);
  at(0, 0);
  // Moving the view must reuse the picture it has already drawn, so the drawing count stays at 1
  // until a redraw is asked for.
  v->setCenter({20, 20});
  at(0, 0);
  EXPECT_EQ(v->draws, 1);
  v->setNeedsDisplay();
  at(0, 0);
  EXPECT_EQ(v->draws, 2);
}

// Draws a picture at its origin through the kit's offer, then, when asked, a dot over it.
class PictureView : public ui::View {
 public:
  gfx::Image picture;
  bool dot = false;
  void drawRect(gfx::Canvas& c, const Rect&) override {
    drawPictureAtZero(c, picture);
    if (dot) {
      c.setFillColor({1, 1, 1});
      // In pixels the dot covers 2 and 3 on both axes, which is why the test below reads pixel (2,
      // 2).
      c.fillRect({1, 1, 1, 1});
    }
  }
};

// A drawn view keeps no copy it does not need: none when it drew nothing, the picture itself when
// it drew just the picture; its own backing otherwise. The pixels are the same either way.
TEST_F(CompositorTest, BackingIsLeftOutOrSharedWhenItAddsNothing) {
  struct Case {
    const char* what;
    gfx::Size picture;  // none when empty
    bool dot;
    Rect frame;
    // None means a null backing, Shared means the same bytes as the picture, and Own means
    // separate storage.
    enum { None, Shared, Own } backing;
  };
  const Case cases[] = {
      {"nothing drawn", {0, 0}, false, {0, 0, 20, 20}, Case::None},
      {"the picture alone", {20, 20}, false, {0, 0, 20, 20}, Case::Shared},
      {"the picture and a dot", {20, 20}, true, {0, 0, 20, 20}, Case::Own},
      {"a picture smaller than the view", {10, 20}, false, {0, 0, 20, 20}, Case::Own},
      {"a picture larger than the view", {30, 30}, false, {0, 0, 20, 20}, Case::Own},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto v = ui::make<PictureView>(c.frame);
    // For the empty size no picture is made, so the view keeps its default image and its drawing
    // leaves no marks.
    if (c.picture.width > 0) v->picture = solid(c.picture, 2, Color(0, 0, 1));
    v->dot = c.dot;
    window->addSubview(v);
    at(0, 0);
    const gfx::Image& backing = v->layer().contents();
    switch (c.backing) {
      case Case::None: EXPECT_TRUE(backing.isNull()); break;
      case Case::Shared: EXPECT_EQ(backing.bytes(), v->picture.bytes()); break;
      case Case::Own:
        ASSERT_FALSE(backing.isNull());
        EXPECT_NE(backing.bytes(), v->picture.bytes());
        break;
    }
    // Pixel (10, 10) is point (5, 5), which even the 10 × 20 picture covers, so the same check
    // serves each case.
    EXPECT_PIXEL_NEAR(at(10, 10), c.picture.width > 0 ? rgba(0, 0, 255) : rgba(255, 0, 0));
    EXPECT_PIXEL_NEAR(at(2, 2), c.dot ? rgba(255, 255, 255) : c.picture.width > 0 ? rgba(0, 0, 255) : rgba(255, 0, 0));
    // Takes the view out again so that the next case is composed over the bare red window.
    v->removeFromSuperview();
  }
}

TEST_F(CompositorTest, MovingASmallViewRedrawsOnlyWhereItWasAndIs) {
  auto big = ui::make<HalvesView>(Rect(0, 0, 40, 40));
  auto small = ui::make<ui::View>(Rect(0, 0, 4, 4));
  small->setBackgroundColor(Color(1, 1, 1));
  window->addSubview(big);
  window->addSubview(small);
  at(0, 0);
  // The 4-point view moves from x 0…4 to 10…14, in pixels from 0…8 to 20…28. The damage is the one
  // rectangle around both places, so the strip between them is included.
  small->setCenter({12, 2});
  auto& c = window->compositor();
  c.composeIfNeeded();
  EXPECT_EQ(c.lastDamage(), Rect(0, 0, 28, 8));  // old (0,0,8,8) and new (20,0,8,8), in pixels
  EXPECT_PIXEL_NEAR(at(2, 2), rgba(0, 255, 0));    // uncovered: the big view shows again
  EXPECT_PIXEL_NEAR(at(24, 4), rgba(255, 255, 255));
}

TEST_F(CompositorTest, RemovedViewLeavesNoTrace) {
  auto v = ui::make<ui::View>(Rect(5, 5, 10, 10));
  v->setBackgroundColor(Color(0, 0, 1));
  window->addSubview(v);
  EXPECT_PIXEL_NEAR(at(20, 20), rgba(0, 0, 255));
  v->removeFromSuperview();
  EXPECT_PIXEL_NEAR(at(20, 20), rgba(255, 0, 0));
  // A hidden view that is added again must leave the background as it was.
  v->setHidden(true);
  window->addSubview(v);
  EXPECT_PIXEL_NEAR(at(20, 20), rgba(255, 0, 0));
}

TEST_F(CompositorTest, ShadowGlowsAroundTheLayerAndMovesWithIt) {
  // On black, any green around the white view can only come from its glow.
  window->setBackgroundColor(Color(0, 0, 0));
  auto v = ui::make<ui::View>(Rect(15, 15, 10, 10));
  v->setBackgroundColor(Color(1, 1, 1));
  v->layer().setShadowColor(Color(0, 1, 0));
  v->layer().setShadowOffset({0, 0});
  v->layer().setShadowRadius(3);
  v->layer().setShadowOpacity(1);
  window->addSubview(v);
  auto near = at(28, 40);  // 1 point left of the view
  EXPECT_GT(near.g, 40);
  EXPECT_LT(near.r, 5);
  // This corner is about 20 points away from the view, far beyond a radius of 3.
  auto far = at(2, 2);
  EXPECT_EQ(far.g, 0);
  // The view now starts at x 19. Pixel 36 is 1 point left of it, as pixel 28 was before, while
  // pixel 28 is now 5 points away and must be dimmer.
  v->setCenter({24, 20});
  EXPECT_GT(at(36, 40).g, 40);
  EXPECT_LT(at(28, 40).g, near.g);  // the old place fades with the distance
}

TEST_F(CompositorTest, HiddenWindowComposesBlack) {
  // This window is never made visible, so its white background is not drawn. The picture still has
  // its full size, 40 points × 2, but its pixels are transparent.
  auto hidden = ui::make<ui::Window>(Rect(0, 0, 40, 40));
  hidden->setBackgroundColor(Color(1, 1, 1));
  auto img = hidden->composedImage();
  EXPECT_EQ(img.pixel(10, 10).a, 0);
  EXPECT_EQ(img.pixelWidth(), 80);
}

TEST_F(CompositorTest, AnimatedPositionIsComposedAtThePresentationValue) {
  auto v = ui::make<ui::View>(Rect(0, 0, 10, 40));
  v->setBackgroundColor(Color(0, 0, 1));
  window->addSubview(v);
  at(0, 0);
  ui::View::beginAnimations("slide");
  ui::View::setAnimationDuration(1);
  ui::View::setAnimationCurve(ui::AnimationCurve::Linear);
  // The centre goes from x 5 to 35, so halfway it is at 20. Composing the end value instead would
  // cover 30…40 points and turn pixel 75 blue.
  v->setCenter({35, 20});
  ui::View::commitAnimations();
  advance(0.5);  // centre x 20: covers 15…25 points
  EXPECT_PIXEL_NEAR(at(40, 40), rgba(0, 0, 255));
  EXPECT_PIXEL_NEAR(at(5, 40), rgba(255, 0, 0));
  EXPECT_PIXEL_NEAR(at(75, 40), rgba(255, 0, 0));
}

TEST_F(CompositorTest, HostileGeometryDrawsWhatItCanWithoutCrashing) {
  auto huge = ui::make<HalvesView>(Rect(0, 0, 1e9f, 1e9f));  // no backing image that large
  auto flat = ui::make<HalvesView>(Rect(0, 0, 20, 20));
  flat->setTransform(gfx::AffineTransform::makeScale(0, 1));  // singular: nothing to draw or hit
  auto glow = ui::make<ui::View>(Rect(0, 0, 10, 10));
  glow->setBackgroundColor(Color(1, 1, 1));
  glow->layer().setShadowOpacity(1);
  glow->layer().setShadowRadius(1e9f);
  // An alpha that is not a number must end up as 1, so the view stays visible and can still be
  // hit.
  glow->setAlpha(NAN);
  window->addSubview(huge);
  window->addSubview(flat);
  window->addSubview(glow);
  // Pixel (70, 70) is point (35, 35), which only the huge view's frame covers.
  EXPECT_PIXEL_NEAR(at(70, 70), rgba(255, 0, 0));  // the huge view has no picture
  EXPECT_EQ(huge->draws, 0);
  // The three views overlap at (5, 5); the one added last is on top and gets the hit.
  EXPECT_EQ(window->hitTest({5, 5}, nullptr), glow.get());
  EXPECT_FLOAT_EQ(glow->alpha(), 1);
  // The huge radius is held to a limit of at most 100, which bounds the work of blurring.
  EXPECT_LE(glow->layer().shadowRadius(), 100);
}

}  // namespace
