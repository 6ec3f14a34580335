// The compositor's copies of unchanged subtrees: a still subtree redrawn for what moves around it
// comes from its copy, every change inside it shows at once, a subtree in motion lands on whole
// pixels and the frame after the motion is exact. And what an opaque picture hides is left undrawn
// only where the picture really hides it.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Graphics/Canvas.h"
#include "Platform/UI/BasicAnimation.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/RenderCache.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Transaction.h"
#include "Platform/UI/View.h"
#include "Platform/UI/Window.h"
#include "UiTestSupport.h"

namespace {

using gfx::Color;
using gfx::Rect;

// Fills its bounds with a colour and counts how often it is drawn.
class PaintedLayer : public ui::Layer {
 public:
  Color color{0, 1, 0};
  int draws = 0;
  bool hasCustomDrawing() const override { return true; }
  void drawInContext(gfx::Canvas& c) override {
    ++draws;
    c.setFillColor(color);
    c.fillRect(bounds());
  }
};

gfx::Image solid(gfx::Size size, float scale, Color c) {
  gfx::OffscreenCanvas canvas(size, scale);
  canvas.setFillColor(c);
  canvas.fillRect({0, 0, size.width, size.height});
  return canvas.takeImage();
}

// Pixels farther apart than rounding allows.
int differingPixels(const gfx::Image& a, const gfx::Image& b) {
  if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight()) return -1;
  int n = 0;
  for (int y = 0; y < a.pixelHeight(); ++y) {
    for (int x = 0; x < a.pixelWidth(); ++x) {
      const std::uint32_t p = a.premultipliedPixel(x, y), q = b.premultipliedPixel(x, y);
      for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((q >> shift) & 255)) >
            2) {
          ++n;
          break;
        }
      }
    }
  }
  return n;
}

// The window: a group (a blue view a with a white child c, and a drawn layer over a's corner)
// under a small black view that moves over it, so the group is drawn again in every frame.
struct Scene {
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::View> group, a, c, mover;
  std::shared_ptr<PaintedLayer> painted;
  int nudges = 0;

  Scene() {
    window = ui::make<ui::Window>(Rect(0, 0, 40, 40));
    window->setBackgroundColor(Color(1, 0, 0));
    window->makeKeyAndVisible();
    mover = ui::make<ui::View>(Rect(16, 16, 6, 6));
    mover->setBackgroundColor(Color(0, 0, 0));
    window->addSubview(mover);
    buildGroup();
  }
  void buildGroup() {
    if (group) group->removeFromSuperview();
    group = ui::make<ui::View>(Rect(0, 0, 30, 30));
    a = ui::make<ui::View>(Rect(2, 2, 14, 14));
    a->setBackgroundColor(Color(0, 0, 1));
    c = ui::make<ui::View>(Rect(2, 2, 4, 4));
    c->setBackgroundColor(Color(1, 1, 1));
    a->addSubview(c);
    group->addSubview(a);
    painted = std::make_shared<PaintedLayer>();
    {
      ui::Transaction::Scope still(true);
      painted->setFrame({10, 10, 12, 12});
    }
    group->layer().addSublayer(painted);
    window->insertSubview(group, 0);
  }
  gfx::Image frame() {
    window->compositor().composeIfNeeded();
    return window->compositor().image();
  }
  gfx::Image drawnAnew() { return window->snapshot(2); }
  void nudge() {
    nudges = (nudges + 1) % 4;
    mover->setCenter({19.0f + static_cast<float>(nudges), 19});
  }
};

class SubtreeCopyTest : public uitest::UiTest {
 protected:
  SubtreeCopyTest() {
    ui::DeviceProfile p = ui::DeviceProfile::defaultProfile();
    p.screenSize = {40, 40};
    p.scale = 2;
    ui::Screen::main().configure(p);
  }
  ~SubtreeCopyTest() override { ui::Screen::main().configure(ui::DeviceProfile::defaultProfile()); }

  // Frames until the group is drawn from its copy: its drawn layer is not drawn again while the
  // group is.
  void useCopy() {
    scene.frame();
    for (int i = 0; i < 2; ++i) {
      scene.nudge();
      scene.frame();
    }
    const int before = scene.painted->draws;
    scene.nudge();
    scene.frame();
    ASSERT_EQ(scene.painted->draws, before) << "the still group is not drawn from a copy";
  }

  Scene scene;
};

TEST_F(SubtreeCopyTest, StillSubtreeDrawnFromItsCopyLooksAsDrawnAnew) {
  useCopy();
  EXPECT_EQ(differingPixels(scene.frame(), scene.drawnAnew()), 0);
}

struct Change {
  std::string what;
  std::function<void(Scene&)> apply;
};

TEST_F(SubtreeCopyTest, EveryChangeInsideTheSubtreeShowsInTheNextFrame) {
  const std::vector<Change> changes = {
      {"the group's own colour", [](Scene& t) { t.group->setBackgroundColor(Color(1, 1, 0)); }},
      {"the group's bounds",
       [](Scene& t) {
         t.group->setBounds({4, 0, 30, 30});
       }},
      {"the group's contents",
       [](Scene& t) {
         t.group->layer().setContents(solid({30, 30}, 2, Color(0, 1, 1)));
       }},
      {"a child's colour", [](Scene& t) { t.a->setBackgroundColor(Color(1, 0, 1)); }},
      {"a child's transform",
       [](Scene& t) { t.a->setTransform(gfx::AffineTransform::makeTranslation(3, 5)); }},
      {"a child's position",
       [](Scene& t) {
         t.a->setCenter({20, 8});
       }},
      {"a child's opacity", [](Scene& t) { t.a->setAlpha(0.4f); }},
      {"a child hidden", [](Scene& t) { t.a->setHidden(true); }},
      {"a child removed", [](Scene& t) { t.a->removeFromSuperview(); }},
      {"a child added",
       [](Scene& t) {
         auto v = ui::make<ui::View>(Rect(20, 2, 8, 8));
         v->setBackgroundColor(Color(1, 1, 1));
         t.group->addSubview(v);
       }},
      {"the children reordered",
       [](Scene& t) { t.group->layer().insertSublayerBelow(t.painted, &t.a->layer()); }},
      {"a grandchild's colour", [](Scene& t) { t.c->setBackgroundColor(Color(0, 0, 0)); }},
      {"a child's drawing",
       [](Scene& t) {
         t.painted->color = Color(1, 0.5f, 0);
         t.painted->setNeedsDisplay();
       }},
      {"a child's mask",
       [](Scene& t) {
         auto mask = ui::Layer::make();
         mask->setFrame({0, 0, 7, 14});
         mask->setContents(solid({7, 14}, 2, Color(1, 1, 1)));
         t.a->layer().setMask(mask);
       }},
      {"a child's clip",
       [](Scene& t) {
         t.c->setFrame({8, 8, 12, 12});
         t.a->setClipsToBounds(true);
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    scene.buildGroup();
    useCopy();
    const gfx::Image before = scene.drawnAnew();
    change.apply(scene);
    const gfx::Image after = scene.drawnAnew();
    ASSERT_GT(differingPixels(before, after), 0) << "the change is not visible";
    EXPECT_EQ(differingPixels(scene.frame(), after), 0);
    // ...and in the frames after it, when the group is still again.
    for (int i = 0; i < 2; ++i) {
      scene.nudge();
      EXPECT_EQ(differingPixels(scene.frame(), scene.drawnAnew()), 0);
    }
  }
}

TEST_F(SubtreeCopyTest, AnimationInsideTheSubtreeLetsGoOfItsCopy) {
  useCopy();
  ASSERT_FALSE(scene.group->layer().renderParts().cache.subtree.isNull());
  ui::View::beginAnimations("inside");
  ui::View::setAnimationDuration(1);
  scene.a->setCenter({19, 9});
  ui::View::commitAnimations();
  advance(0.25);
  scene.nudge();
  scene.frame();
  // Out of date by the next frame: not held while the subtree changes by itself.
  EXPECT_TRUE(scene.group->layer().renderParts().cache.subtree.isNull());
  advance(1);
  EXPECT_EQ(differingPixels(scene.frame(), scene.drawnAnew()), 0);
}

TEST_F(SubtreeCopyTest, AnimationInsideTheSubtreeIsComposedAtItsPresentation) {
  useCopy();
  ui::View::beginAnimations("inside");
  ui::View::setAnimationDuration(1);
  ui::View::setAnimationCurve(ui::AnimationCurve::Linear);
  scene.a->setCenter({19, 9});
  scene.c->setAlpha(0);
  ui::View::commitAnimations();
  for (double step : {0.25, 0.25, 0.6}) {
    advance(step);
    SCOPED_TRACE(now());
    scene.nudge();
    EXPECT_EQ(differingPixels(scene.frame(), scene.drawnAnew()), 0);
  }
}

struct OwnLook {
  const char* path;
  ui::AnimationValue from, to;
  bool sliding;  // the group also slides, so that copies of it are drawn in motion
};

TEST_F(SubtreeCopyTest, AnimatedLookOfTheLayerItselfIsNeverTakenFromAnOldCopy) {
  const std::vector<OwnLook> looks = {
      {"backgroundColor", Color(0, 1, 1, 0), Color(1, 1, 0), false},
      {"borderWidth", 0.0, 6.0, false},
      {"cornerRadius", 0.0, 12.0, false},
      {"backgroundColor", Color(0, 1, 1, 0), Color(1, 1, 0), true},
  };
  for (const OwnLook& look : looks) {
    SCOPED_TRACE(std::string(look.path) + (look.sliding ? ", sliding" : ""));
    scene.buildGroup();
    scene.group->setBackgroundColor(Color(0, 1, 1));
    scene.group->layer().setBorderColor(Color(1, 1, 1));
    useCopy();
    ui::BasicAnimation animation(look.path);
    animation.fromValue = look.from;
    animation.toValue = look.to;
    animation.duration = 1;
    animation.timingFunction = ui::TimingFunction::linear();
    scene.group->layer().addAnimation(animation, "look");
    if (look.sliding) {
      ui::BasicAnimation slide("transform.translation.x");
      slide.fromValue = 0.0;
      slide.toValue = 3.3;
      slide.duration = 1;
      scene.group->layer().addAnimation(slide, "slide");
    }
    for (int i = 0; i < 6; ++i) {
      advance(0.1);
      scene.nudge();
      const gfx::Image shown = scene.frame(), exact = scene.drawnAnew();
      if (look.sliding) {
        // In motion the group may stand half a pixel off; its colour may not lag.
        const auto p = shown.pixel(52, 8), q = exact.pixel(52, 8);
        EXPECT_NEAR(p.r, q.r, 2) << "at " << now();
        EXPECT_NEAR(p.g, q.g, 2) << "at " << now();
        EXPECT_NEAR(p.b, q.b, 2) << "at " << now();
      } else {
        EXPECT_EQ(differingPixels(shown, exact), 0) << "at " << now();
      }
    }
  }
}

TEST_F(SubtreeCopyTest, SubtreeInMotionLandsOnWholePixelsAndRestsExactly) {
  useCopy();
  scene.mover->setHidden(true);
  ui::View::beginAnimations("slide");
  ui::View::setAnimationDuration(1);
  ui::View::setAnimationCurve(ui::AnimationCurve::Linear);
  scene.group->setTransform(gfx::AffineTransform::makeTranslation(5.25f, 0));
  ui::View::commitAnimations();
  advance(0.5);
  // Half way the drawn layer's left edge is at 10 + 2.625 points = 25.25 pixels: shown at 25.
  gfx::Image moving = scene.frame();
  EXPECT_EQ(moving.pixel(24, 40), (gfx::Image::RGBA8{255, 0, 0, 255}));
  EXPECT_EQ(moving.pixel(25, 40), (gfx::Image::RGBA8{0, 255, 0, 255}));
  advance(1);
  // At rest the edge is at 30.5 pixels: pixel 30 is half red, half green, as drawn anew.
  gfx::Image still = scene.frame();
  EXPECT_EQ(differingPixels(still, scene.drawnAnew()), 0);
  EXPECT_GT(still.pixel(30, 40).r, 60);
  EXPECT_GT(still.pixel(30, 40).g, 60);
}

TEST_F(SubtreeCopyTest, TurnedPictureInMotionLooksLikeItsExactDrawing) {
  scene.mover->setHidden(true);
  gfx::OffscreenCanvas art({16, 16}, 2);
  art.setFillColor(Color(0, 0, 1));
  art.fillRect({0, 0, 16, 16});
  art.setFillColor(Color(1, 1, 0));
  art.fillRect({4, 4, 8, 8});
  auto picture = ui::Layer::make();
  {
    ui::Transaction::Scope still(true);
    picture->setFrame({12, 12, 16, 16});
    picture->setContents(art.takeImage());
  }
  scene.window->layer().addSublayer(picture);
  // An opaque picture over part of it hides that part.
  auto cover = ui::Layer::make();
  {
    ui::Transaction::Scope still(true);
    cover->setFrame({20, 10, 10, 10});
    cover->setContents(solid({10, 10}, 2, Color(1, 0, 1)));
  }
  scene.window->layer().addSublayer(cover);
  scene.frame();
  {
    ui::Transaction::Scope still(true);
    picture->setTransform(gfx::AffineTransform::makeRotation(0.5));
  }
  ui::BasicAnimation turn("transform.rotation.z");
  turn.fromValue = 0.0;
  turn.toValue = 0.5;
  turn.duration = 1;
  turn.timingFunction = ui::TimingFunction::linear();
  picture->addAnimation(turn, "turn");
  advance(0.5);
  const gfx::Image moving = scene.frame();
  const gfx::Image exact = scene.drawnAnew();
  // The centre (yellow), the blue ring and the cover match; only pixels on the outline (32 pixels
  // a side) may differ.
  EXPECT_EQ(moving.pixel(40, 40), exact.pixel(40, 40));
  EXPECT_EQ(moving.pixel(40, 29), exact.pixel(40, 29));
  EXPECT_EQ(moving.pixel(50, 30), (gfx::Image::RGBA8{255, 0, 255, 255}));
  EXPECT_LT(differingPixels(moving, exact), 4 * 32);
}

// An opaque grey picture of the given size in points at scale 2, with one see-through point at
// `hole` when it lies inside.
gfx::Image coverPicture(gfx::Size size, gfx::Point hole = {-10, -10}) {
  gfx::OffscreenCanvas canvas(size, 2);
  canvas.setFillColor(Color(0.5f, 0.5f, 0.5f));
  canvas.fillRect({0, 0, size.width, size.height});
  canvas.clearRect({hole.x, hole.y, 1, 1});
  return canvas.takeImage();
}

// A red window; beneath, a drawn layer that changes colour in every frame; over it, the cover.
struct CoverScene {
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::View> under;
  std::shared_ptr<ui::ImageView> cover;
  std::shared_ptr<PaintedLayer> painted;
  int changes = 0;

  CoverScene() {
    window = ui::make<ui::Window>(Rect(0, 0, 40, 40));
    window->setBackgroundColor(Color(1, 0, 0));
    window->makeKeyAndVisible();
    under = ui::make<ui::View>(Rect(0, 0, 40, 40));
    painted = std::make_shared<PaintedLayer>();
    {
      ui::Transaction::Scope still(true);
      painted->setFrame({6, 6, 20, 20});
    }
    under->layer().addSublayer(painted);
    window->addSubview(under);
    cover = ui::make<ui::ImageView>(Rect(0, 0, 40, 40));
    cover->setImage(ui::StretchableImage(coverPicture({40, 40})));
    window->addSubview(cover);
  }
  void change() {
    changes = (changes + 1) % 3;
    painted->color = Color(0, 1, changes / 2.0f);
    painted->setNeedsDisplay();
  }
  gfx::Image frame() {
    window->compositor().composeIfNeeded();
    return window->compositor().image();
  }
  gfx::Image drawnAnew() { return window->snapshot(2); }
};

// The same small screen.
class OpaqueCoverTest : public SubtreeCopyTest {};

TEST_F(OpaqueCoverTest, WhatAnOpaquePictureHidesIsNeitherDamageNorDrawn) {
  CoverScene scene;
  scene.frame();
  for (int i = 0; i < 3; ++i) {
    const int before = scene.painted->draws;
    scene.change();
    EXPECT_EQ(differingPixels(scene.frame(), scene.drawnAnew()), 0);
    // Nothing on the screen changed; the snapshot drew the layer once, the frame did not.
    EXPECT_TRUE(scene.window->compositor().lastDamage().isNull());
    EXPECT_EQ(scene.painted->draws, before + 1);
  }
  // What changes over the cover is drawn, over the cover, and no more.
  auto top = ui::make<ui::View>(Rect(10, 10, 4, 4));
  scene.window->addSubview(top);
  for (int i = 0; i < 3; ++i) {
    const int before = scene.painted->draws;
    scene.change();
    top->setBackgroundColor(Color(0, 0, i / 2.0f));
    EXPECT_EQ(differingPixels(scene.frame(), scene.drawnAnew()), 0);
    EXPECT_EQ(scene.window->compositor().lastDamage(), Rect(20, 20, 8, 8));
    EXPECT_EQ(scene.painted->draws, before + 1);
  }
}

struct Leak {
  std::string what;
  std::function<void(CoverScene&)> apply;
};

TEST_F(OpaqueCoverTest, ACoverThatDoesNotHideAllOfTheChangeLetsItShow) {
  const std::vector<Leak> leaks = {
      {"a see-through point over the change",
       [](CoverScene& t) { t.cover->setImage(ui::StretchableImage(coverPicture({40, 40}, {12, 12}))); }},
      {"half its strength", [](CoverScene& t) { t.cover->setAlpha(0.5f); }},
      {"rounded clipped corners over the change",
       [](CoverScene& t) {
         t.cover->setFrame({6, 6, 20, 20});
         t.cover->setImage(ui::StretchableImage(coverPicture({20, 20})));
         t.cover->setClipsToBounds(true);
         t.cover->layer().setCornerRadius(6);
       }},
      {"smaller than the change",
       [](CoverScene& t) {
         t.cover->setFrame({10, 10, 20, 20});
         t.cover->setImage(ui::StretchableImage(coverPicture({20, 20})));
       }},
      // Moved or shrunk off part of the change.
      {"off the whole pixels", [](CoverScene& t) { t.cover->setCenter({30.25f, 20}); }},
      {"scaled", [](CoverScene& t) { t.cover->setTransform(gfx::AffineTransform::makeScale(0.5f, 0.5f)); }},
      {"hidden", [](CoverScene& t) { t.cover->setHidden(true); }},
      {"masked",
       [](CoverScene& t) {
         auto mask = ui::Layer::make();
         mask->setFrame({0, 0, 20, 40});
         mask->setContents(coverPicture({20, 40}));
         t.cover->layer().setMask(mask);
       }},
  };
  for (const Leak& leak : leaks) {
    SCOPED_TRACE(leak.what);
    CoverScene scene;
    {
      ui::Transaction::Scope still(true);
      leak.apply(scene);
    }
    scene.frame();
    for (int i = 0; i < 3; ++i) {
      scene.change();
      const gfx::Image frame = scene.frame();
      const gfx::Image anew = scene.drawnAnew();
      EXPECT_EQ(differingPixels(frame, anew), 0) << "frame " << i;
    }
  }
}

// A tile of 4 points, opaque or with a see-through point.
gfx::Image coverTile(bool holed) { return coverPicture({4, 4}, holed ? gfx::Point{1, 2} : gfx::Point{-10, -10}); }

TEST_F(OpaqueCoverTest, AnOpaqueTiledBackgroundHidesLikeAPicture) {
  struct Case {
    std::string what;
    std::function<void(ui::View&)> apply;
    bool hides;
  };
  const std::vector<Case> cases = {
      {"an opaque tile", [](ui::View&) {}, true},
      {"a see-through point in the tile", [](ui::View& v) { v.setBackgroundPattern(coverTile(true)); }, false},
      {"rounded corners", [](ui::View& v) { v.layer().setCornerRadius(4); }, false},
      {"half its strength", [](ui::View& v) { v.setAlpha(0.5f); }, false},
      {"turned", [](ui::View& v) { v.setTransform(gfx::AffineTransform::makeRotation(0.1)); }, false},
      {"smaller than the change", [](ui::View& v) { v.setFrame({10, 10, 20, 20}); }, false},
      {"off the whole pixels at the change's edge", [](ui::View& v) { v.setFrame({6.25f, 6, 34, 34}); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CoverScene scene;
    auto tiled = ui::make<ui::View>(Rect(0, 0, 40, 40));
    {
      ui::Transaction::Scope still(true);
      scene.cover->removeFromSuperview();
      tiled->setBackgroundPattern(coverTile(false));
      scene.window->addSubview(tiled);
      c.apply(*tiled);
    }
    scene.frame();
    for (int i = 0; i < 3; ++i) {
      const int before = scene.painted->draws;
      scene.change();
      EXPECT_EQ(differingPixels(scene.frame(), scene.drawnAnew()), 0) << "frame " << i;
      // The snapshot draws the layer once; the frame too unless the pattern hides it.
      EXPECT_EQ(scene.painted->draws, before + (c.hides ? 1 : 2)) << "frame " << i;
      EXPECT_EQ(scene.window->compositor().lastDamage().isNull(), c.hides) << "frame " << i;
    }
  }
}

}  // namespace
