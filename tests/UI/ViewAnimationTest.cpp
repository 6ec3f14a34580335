// Named and block view animations on the manual clock: model at once, presentation over time,
// delegate reports, delays, interruption and beginning from the current state.
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "Platform/Core/Format.h"
#include "Platform/UI/View.h"
#include "UiTestSupport.h"

namespace {

using gfx::Point;
using gfx::Rect;

// Checks how view property changes made inside an animation group play out over time, with no real
// waiting. Each test opens a group or block, changes the shared view, then moves the manual clock
// and compares the layer's presentation state with expected fractions. The Recorder is handed to
// groups as their delegate and turns callbacks into strings stamped with the clock, so one vector
// comparison covers order, outcome and timing. Settings such as duration, curve and delegate go
// between begin and commit, ahead of the property change they are meant to govern.
class Recorder : public ui::AnimationDelegate {
 public:
  explicit Recorder(core::Clock& c) : clock(c) {}
  void animationWillStart(const std::string& id, void*) override {
    // Subtracting 1000 makes times relative to the fixture's start: the expected strings show an
    // event before any advance as @0.000.
    events.push_back(core::format("start %s @%.3f", id.c_str(), clock.now() - 1000));
  }
  void animationDidStop(const std::string& id, bool finished, void*) override {
    events.push_back(core::format("stop %s %s @%.3f", id.c_str(), finished ? "finished" : "cut", clock.now() - 1000));
  }
  // Refers to the fixture's clock, a base class member, which is destroyed after the derived
  // fixture has released its recorder.
  core::Clock& clock;
  std::vector<std::string> events;
};

class ViewAnimation : public uitest::UiTest {
 protected:
  // Starts with centre (50, 50) and alpha 1, the values from which the tests' expected numbers are
  // worked out.
  std::shared_ptr<ui::View> view = ui::make<ui::View>(Rect(0, 0, 100, 100));
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>(clock);
  float presentedAlpha() { return view->layer().presentationState().opacity; }
  Point presentedCenter() { return view->layer().presentationState().position; }

  // Runs one complete group. The linear curve keeps expected alphas simple: a one second fade from
  // 1 to 0 shows 0.75 after 0.25 s.
  void fadeTo(const char* id, float alpha, double duration, bool fromCurrent = false) {
    ui::View::beginAnimations(id);
    ui::View::setAnimationDuration(duration);
    ui::View::setAnimationCurve(ui::AnimationCurve::Linear);
    ui::View::setAnimationBeginsFromCurrentState(fromCurrent);
    ui::View::setAnimationDelegate(recorder);
    view->setAlpha(alpha);
    ui::View::commitAnimations();
  }
};

TEST_F(ViewAnimation, ModelChangesAtOncePresentationFollowsTheCurve) {
  fadeTo("fade", 0, 1.0);
  EXPECT_FLOAT_EQ(view->alpha(), 0);
  EXPECT_FLOAT_EQ(presentedAlpha(), 1);
  advance(0.25);
  EXPECT_NEAR(presentedAlpha(), 0.75, 1e-5);
  advance(0.5);
  EXPECT_NEAR(presentedAlpha(), 0.25, 1e-5);
  advance(0.25);
  EXPECT_FLOAT_EQ(presentedAlpha(), 0);
  EXPECT_FALSE(view->layer().hasAnimations());
}

// Sets no curve, so this checks the default one. The centre travels 100 points from x = 50, which
// puts the half-way point at x = 100.
TEST_F(ViewAnimation, EaseInOutIsSlowAtBothEnds) {
  ui::View::beginAnimations("move");
  ui::View::setAnimationDuration(1);
  view->setCenter({150, 50});
  ui::View::commitAnimations();
  advance(0.1);
  float early = presentedCenter().x - 50;
  advance(0.4);
  EXPECT_NEAR(presentedCenter().x, 100, 1e-3);  // symmetric curve: half way at half time
  EXPECT_LT(early, 10);                          // less than linear's 10 points
}

TEST_F(ViewAnimation, DelegateHearsStartAndStopWithIdentifierAtTheirTimes) {
  ui::View::beginAnimations("menuDidOpaque");
  ui::View::setAnimationDuration(0.3);
  ui::View::setAnimationDelay(0.2);
  ui::View::setAnimationDelegate(recorder);
  view->setAlpha(0.5f);
  view->setCenter({10, 10});
  ui::View::commitAnimations();
  advance(0.1);
  // The delay shows the old values.
  EXPECT_FLOAT_EQ(presentedAlpha(), 1);
  EXPECT_TRUE(recorder->events.empty());
  // Jumps to 0.6 s in one step, past both the start (0.2) and the end (0.2 + 0.3 = 0.5). The
  // reports must still carry their own due times, and two changed properties must give one start
  // and one stop.
  advance(0.5);
  EXPECT_EQ(recorder->events,
            (std::vector<std::string>{"start menuDidOpaque @0.200", "stop menuDidOpaque finished @0.500"}));
}

// Both fades drive alpha, so the second displaces the first at 0.4 s and ends a full second later,
// at 1.4. The cut must be reported before the new start.
TEST_F(ViewAnimation, ReplacedAnimationStopsUnfinishedAndTheNewOneFinishes) {
  fadeTo("first", 0, 1.0);
  advance(0.4);
  fadeTo("second", 1, 1.0);
  advance(2);
  EXPECT_EQ(recorder->events,
            (std::vector<std::string>{"start first @0.000", "stop first cut @0.400", "start second @0.400",
                                      "stop second finished @1.400"}));
}

TEST_F(ViewAnimation, BeginningFromTheCurrentStateContinuesFromThePresentation) {
  fadeTo("a", 0, 1.0);
  advance(0.4);  // presentation 0.6
  fadeTo("b", 1, 1.0, /*fromCurrent=*/true);
  EXPECT_NEAR(presentedAlpha(), 0.6, 1e-5);
  // Half of the remaining way from 0.6 to 1 gives 0.6 + 0.5 × 0.4 = 0.8.
  advance(0.5);
  EXPECT_NEAR(presentedAlpha(), 0.8, 1e-5);
}

TEST_F(ViewAnimation, WithoutCurrentStateTheNewAnimationStartsFromTheOldModelValue) {
  fadeTo("a", 0, 1.0);
  advance(0.4);
  fadeTo("b", 1, 1.0);
  // The old target (0) is where the new animation starts: the picture jumps.
  EXPECT_NEAR(presentedAlpha(), 0, 1e-5);
}

TEST_F(ViewAnimation, SettingOnePropertyTwiceInOneAnimationStillFinishes) {
  fadeTo("twice", 0, 1.0);
  ui::View::beginAnimations("twice2");
  ui::View::setAnimationDelegate(recorder);
  ui::View::setAnimationDuration(0.5);
  view->setAlpha(0.3f);
  // The second set replaces the animation that the first one made within the same group. That
  // inner replacement must not mark the group as cut or leave it waiting for an end.
  view->setAlpha(0.6f);
  ui::View::commitAnimations();
  advance(1);
  // The first animation was cut before its start was due: only its end is told.
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"stop twice cut @0.000", "start twice2 @0.000",
                                                        "stop twice2 finished @0.500"}));
}

TEST_F(ViewAnimation, AnimationWithoutChangesStillReportsItsEnd) {
  ui::View::beginAnimations("nothing");
  ui::View::setAnimationDelegate(recorder);
  ui::View::commitAnimations();
  EXPECT_TRUE(recorder->events.empty());  // never synchronously inside commit
  // With no property animated there is nothing to wait for, so running the loop without moving the
  // clock delivers both reports.
  settle();
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"start nothing @0.000", "stop nothing finished @0.000"}));
}

TEST_F(ViewAnimation, RemovingTheLayersAnimationsEndsTheGroupUnfinished) {
  fadeTo("shutterDidOpen", 0, 0.5);
  advance(0.1);
  view->layer().removeAllAnimations();
  EXPECT_FLOAT_EQ(presentedAlpha(), 0);  // jumps to the model
  // The loop has to run before the events are read, so that the stop report has arrived.
  settle();
  EXPECT_EQ(recorder->events.back(), "stop shutterDidOpen cut @0.100");
}

TEST_F(ViewAnimation, RepeatWithAutoreverseRunsBackAndForth) {
  ui::View::beginAnimations("pulse");
  ui::View::setAnimationDuration(1);
  ui::View::setAnimationCurve(ui::AnimationCurve::Linear);
  // A cycle is one second out and one second back, so two cycles last 4 s.
  ui::View::setAnimationRepeatCount(2);
  ui::View::setAnimationRepeatAutoreverses(true);
  ui::View::setAnimationDelegate(recorder);
  view->setAlpha(0);
  ui::View::commitAnimations();
  advance(0.5);
  EXPECT_NEAR(presentedAlpha(), 0.5, 1e-5);
  advance(1.0);  // t = 1.5: on the way back
  EXPECT_NEAR(presentedAlpha(), 0.5, 1e-5);
  advance(0.25);  // t = 1.75
  EXPECT_NEAR(presentedAlpha(), 0.75, 1e-5);
  advance(2.25);  // t = 4: both cycles over
  EXPECT_EQ(recorder->events.back(), "stop pulse finished @4.000");
  EXPECT_FLOAT_EQ(presentedAlpha(), 0);  // the model value
}

// The first centre animation is cut at 0.2 s by the third, giving false. The alpha animation,
// delayed by 0.1, finishes at 0.4, and the third at 0.5, hence false, true, true.
TEST_F(ViewAnimation, BlockAnimationCompletionHearsFinished) {
  std::vector<bool> results;
  ui::View::animate(0.3, [&] { view->setCenter({0, 0}); }, [&](bool f) { results.push_back(f); });
  ui::View::animate(0.3, 0.1, ui::AnimationOption::BeginFromCurrentState,
                    [&] { view->setAlpha(0.5f); }, [&](bool f) { results.push_back(f); });
  advance(0.2);
  ui::View::animate(0.3, [&] { view->setCenter({5, 5}); }, [&](bool f) { results.push_back(f); });
  advance(1);
  EXPECT_EQ(results, (std::vector<bool>{false, true, true}));
}

TEST_F(ViewAnimation, SwitchedOffAnimationsChangeAtOnce) {
  ui::View::beginAnimations("wheel");
  ui::View::setAnimationDuration(1);
  view->setCenter({200, 0});
  // The switch affects changes made while it is off, even inside an open group: alpha jumps to
  // 0.2, while the centre set earlier still animates.
  ui::View::setAnimationsEnabled(false);
  view->setAlpha(0.2f);
  ui::View::setAnimationsEnabled(true);
  ui::View::commitAnimations();
  EXPECT_FLOAT_EQ(presentedAlpha(), 0.2f);
  EXPECT_NE(presentedCenter().x, 200);
}

TEST_F(ViewAnimation, RotationTakesTheShorterWayRound) {
  // A blade at 240° opening to 180° turns back 60°, not forward 300°.
  view->setTransform(gfx::AffineTransform::makeRotation(4 * std::numbers::pi / 3));
  ui::View::beginAnimations("blade");
  ui::View::setAnimationDuration(1);
  ui::View::setAnimationCurve(ui::AnimationCurve::Linear);
  view->setTransform(gfx::AffineTransform::makeRotation(std::numbers::pi));
  ui::View::commitAnimations();
  advance(0.5);
  auto t = view->layer().presentationState().transform;
  double angle = std::atan2(t.b, t.a);
  // Half way is 210°, or 7π/6; the long way round would show 30°. Since atan2 reports 210° as
  // -150°, remainder removes the full turn before comparing.
  EXPECT_NEAR(std::remainder(angle - 7 * std::numbers::pi / 6, 2 * std::numbers::pi), 0, 1e-5);
}

TEST_F(ViewAnimation, DestroyedDelegateIsNotCalled) {
  fadeTo("gone", 0, 0.5);
  // Drops the fixture's reference while the fade is still running, so the start and stop reports
  // fall due after it is gone.
  recorder.reset();
  advance(1);  // must not crash
  SUCCEED();
}

}  // namespace
