// Layer animations: basic and keyframe values, key paths, repeats, removal, implicit animation of
// standalone layers and transactions that switch it off.
#include <cmath>
#include <numbers>

#include "Platform/UI/BasicAnimation.h"
#include "Platform/UI/KeyframeAnimation.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/Transaction.h"
#include "UiTestSupport.h"

namespace {

using gfx::Point;
using gfx::Rect;

// Drives layer animations with the fixture's hand-moved clock and compares two views of a layer:
// the model, read through its getters, and the presentation, read through shown(). A test adds an
// animation, advances the clock to a chosen moment and checks the interpolated value there. Start
// and stop callbacks write into locals of the test, so those locals must outlive the turn in which
// the callback arrives. Some tests call settle() to let a pending stop report through before they
// check it. Active animations are counted across all layers, so a zero count also shows that
// nothing was left behind.
class LayerAnimationTest : public uitest::UiTest {
 protected:
  std::shared_ptr<ui::Layer> layer = ui::Layer::make();
  ui::LayerState shown() { return layer->presentationState(); }
};

// The angle lies between -pi and pi, so whole turns drop out of the result.
double rotationOf(const gfx::AffineTransform& t) { return std::atan2(t.b, t.a); }

TEST_F(LayerAnimationTest, BasicAnimationChangesOnlyThePresentation) {
  layer->setOpacity(0.5f);
  ui::BasicAnimation a("opacity");
  a.fromValue = 0.0;
  a.toValue = 1.0;
  a.duration = 2;
  layer->addAnimation(a, "fade");
  advance(0.5);
  // A quarter of the 2 s has passed, so 0 to 1 stands at 0.25, while the model keeps 0.5.
  EXPECT_NEAR(shown().opacity, 0.25, 1e-5);
  EXPECT_FLOAT_EQ(layer->opacity(), 0.5f);
  advance(2);
  // At 2.5 s the animation is over and has been removed, so the model value shows again.
  EXPECT_FLOAT_EQ(shown().opacity, 0.5f);
  EXPECT_EQ(layer->animationForKey("fade"), nullptr);
}

// One mix of given and missing ends. An empty value counts as not set, and the name becomes the
// test's suffix.
struct FromToCase {
  const char* name;
  ui::AnimationValue from, to, by;
  double expectedHalfway;  // model is 10
};

class FromToBy : public LayerAnimationTest, public ::testing::WithParamInterface<FromToCase> {};

TEST_P(FromToBy, FillsTheMissingEnd) {
  const auto& c = GetParam();
  // The model value stands in for an end that from, to and by leave open.
  layer->setCornerRadius(10);
  ui::BasicAnimation a("cornerRadius");
  a.fromValue = c.from;
  a.toValue = c.to;
  a.byValue = c.by;
  a.duration = 1;
  layer->addAnimation(a);
  advance(0.5);
  EXPECT_NEAR(shown().cornerRadius, c.expectedHalfway, 1e-4);
}

// Halfway values by case: 2 to 4 gives 3; 2 to 2+4 gives 4; 4-2 to 4 gives 3; 0 to the model's 10
// gives 5; 10 to 30 gives 20; 10 to 10+6 gives 13.
INSTANTIATE_TEST_SUITE_P(Cases, FromToBy,
                         ::testing::Values(FromToCase{"fromTo", 2.0, 4.0, {}, 3},
                                           FromToCase{"fromBy", 2.0, {}, 4.0, 4},
                                           FromToCase{"byTo", {}, 4.0, 2.0, 3},
                                           FromToCase{"fromOnly", 0.0, {}, {}, 5},
                                           FromToCase{"toOnly", {}, 30.0, {}, 20},
                                           FromToCase{"byOnly", {}, {}, 6.0, 13}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LayerAnimationTest, RotationKeyPathSpinsWholeTurnsForever) {
  ui::BasicAnimation spin("transform.rotation.z");
  spin.fromValue = 0.0;
  spin.toValue = 2 * std::numbers::pi;
  spin.duration = 1;
  spin.repeatCount = ui::kRepeatForever;
  // Both flags start opposite to what is expected, so only the callback can make the checks pass.
  bool stopped = false, finished = true;
  spin.onStop = [&](bool f) {
    stopped = true;
    finished = f;
  };
  layer->addAnimation(spin, "spin");
  advance(10.25);
  // After 10.25 s ten turns are complete and a quarter turn remains, which is pi/2.
  EXPECT_NEAR(rotationOf(shown().transform), std::numbers::pi / 2, 1e-4);
  EXPECT_TRUE(layer->transform().isIdentity());
  EXPECT_GT(ui::Layer::activeAnimationCount(), 0u);
  layer->removeAnimation("spin");
  EXPECT_FALSE(stopped);  // reported on the next turn
  settle();
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(finished);
  EXPECT_EQ(ui::Layer::activeAnimationCount(), 0u);
}

TEST_F(LayerAnimationTest, ScaleKeyPathKeepsTheRotation) {
  // The rotation sits in the model. The animation replaces only the scale part of the transform,
  // so taking the result apart must give back the angle 0.5.
  layer->setTransform(gfx::AffineTransform::makeRotation(0.5));
  ui::BasicAnimation a("transform.scale");
  a.fromValue = 1.0;
  a.toValue = 3.0;
  a.duration = 1;
  layer->addAnimation(a);
  advance(0.5);
  auto d = ui::DecomposedTransform::from(shown().transform);
  EXPECT_NEAR(d.sx, 2, 1e-5);
  EXPECT_NEAR(d.sy, 2, 1e-5);
  EXPECT_NEAR(d.angle, 0.5, 1e-5);
}

TEST_F(LayerAnimationTest, KeyframesFollowTheirKeyTimes) {
  ui::KeyframeAnimation a("position.x");
  a.values = {0.0, 100.0, 50.0};
  // Key times are fractions of the duration, one for each value. At 0.4 the first stretch, 0 to
  // 0.8, is half done, which gives 50.
  a.keyTimes = {0, 0.8, 1};
  a.duration = 1;
  layer->addAnimation(a);
  advance(0.4);
  EXPECT_NEAR(shown().position.x, 50, 1e-3);
  advance(0.5);  // t = 0.9: half way from 100 back to 50
  EXPECT_NEAR(shown().position.x, 75, 1e-3);
}

TEST_F(LayerAnimationTest, AutoreverseWithFractionalRepeat) {
  ui::BasicAnimation a("opacity");
  a.fromValue = 0.0;
  a.toValue = 1.0;
  a.duration = 1;
  a.autoreverses = true;
  // A cycle with its reverse lasts 2 s, so 1.5 cycles run for 3 s.
  a.repeatCount = 1.5f;  // forward, back, forward again
  a.fillMode = ui::FillMode::Forwards;
  // Needed together with the forwards fill: an animation removed at its end would let the model's
  // 0.3 show instead of the held value.
  a.removedOnCompletion = false;
  layer->setOpacity(0.3f);
  layer->addAnimation(a, "k");
  advance(1.5);
  // At 1.5 s the way back is half done: 0.5.
  EXPECT_NEAR(shown().opacity, 0.5, 1e-5);
  advance(1.25);  // t = 2.75 → forward again at 0.75
  EXPECT_NEAR(shown().opacity, 0.75, 1e-5);
  advance(10);  // held at its end (t = 3: the top of the third half-cycle)
  EXPECT_NEAR(shown().opacity, 1.0, 1e-5);
  EXPECT_NE(layer->animationForKey("k"), nullptr);
}

TEST_F(LayerAnimationTest, AddingUnderTheSameKeyReplaces) {
  std::vector<std::string> log;
  ui::BasicAnimation a("position");
  a.toValue = Point(10, 10);
  a.onStop = [&](bool f) { log.push_back(f ? "a finished" : "a cut"); };
  // The copy brings a's callback along, so b gets its own before it is added.
  ui::BasicAnimation b = a;
  b.onStop = [&](bool f) { log.push_back(f ? "b finished" : "b cut"); };
  layer->addAnimation(a, "move");
  layer->addAnimation(b, "move");
  advance(1);
  // The replaced animation is reported as cut, before its successor finishes. Once b has ended,
  // the key is gone too.
  EXPECT_EQ(log, (std::vector<std::string>{"a cut", "b finished"}));
  EXPECT_EQ(layer->animationKeys().size(), 0u);
}

TEST_F(LayerAnimationTest, DelayedStartIsReportedAtItsBegin) {
  double startedAt = -1;
  ui::BasicAnimation a("opacity");
  a.toValue = 0.0;
  // The begin time is a point on the clock, not a delay, hence the added now().
  a.beginTime = now() + 0.5;
  a.onStart = [&] { startedAt = now(); };
  layer->addAnimation(a);
  advance(0.4);
  EXPECT_FLOAT_EQ(shown().opacity, 1);  // no backwards fill: the model shows
  EXPECT_LT(startedAt, 0);
  advance(0.2);
  // The clock starts at 1000. Although advance runs on to 0.6 s, the callback sees the time of the
  // begin itself, 0.5 s.
  EXPECT_NEAR(startedAt - 1000, 0.5, 1e-9);
}

TEST_F(LayerAnimationTest, StandaloneSublayersAnimateImplicitlyUnlessSwitchedOff) {
  auto parent = ui::Layer::make();
  parent->addSublayer(layer);
  // The model is 0 at once; only the presentation still starts from 1.
  layer->setOpacity(0);
  EXPECT_FLOAT_EQ(shown().opacity, 1);  // a 0.25 s implicit fade starts
  advance(0.3);
  EXPECT_FLOAT_EQ(shown().opacity, 0);
  {
    // Switches implicit animation off until the end of this block, so the new opacity shows
    // without any time passing.
    ui::Transaction::Scope noActions(true);
    layer->setOpacity(1);
  }
  EXPECT_FLOAT_EQ(shown().opacity, 1);
  EXPECT_FALSE(layer->hasAnimations());
}

TEST_F(LayerAnimationTest, LayerDestroyedMidAnimationReportsUnfinished) {
  bool finished = true, stopped = false;
  {
    // The block holds the only named owner of this layer; leaving it ends the layer while its fade
    // is still under way.
    auto temp = ui::Layer::make();
    ui::BasicAnimation a("opacity");
    a.toValue = 0.0;
    a.onStop = [&](bool f) {
      stopped = true;
      finished = f;
    };
    temp->addAnimation(a);
  }
  settle();
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(finished);
  EXPECT_EQ(ui::Layer::activeAnimationCount(), 0u);
}

TEST_F(LayerAnimationTest, MaskLayersCannotFormCycles) {
  auto child = ui::Layer::make();
  layer->addSublayer(child);
  // Refusal leaves the mask empty.
  child->setMask(layer);  // an ancestor as mask is refused
  EXPECT_EQ(child->mask(), nullptr);
  auto m = ui::Layer::make();
  layer->setMask(m);
  // The latest owner wins: the mask moves to the child and the former owner is left without one.
  child->setMask(m);  // a mask serves one layer
  EXPECT_EQ(layer->mask(), nullptr);
  EXPECT_EQ(child->mask(), m);
}

}  // namespace
