// Hit testing through transforms, skipped views, touches that stay with their view, the
// responder chain, tap counts and touch locations.
#include <numbers>

#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"
#include "UiTestSupport.h"

namespace {

using gfx::Point;
using gfx::Rect;
using ui::TouchPhase;

// Records what reaches it; passes touches on unless told to keep them.
class TouchLog : public ui::View {
 public:
  // Points to the test's log, shared by all its views so that the order between views can be
  // checked. It must be set before the first touch, because note() writes through it without a
  // check.
  std::vector<std::string>* log = nullptr;
  std::string name;
  // When false, each handler also calls the base class, which sends the touch on up the responder
  // chain.
  bool handles = true;
  // These three lists grow together, one entry for each event this view receives, so index 2 means
  // its third event, whatever other views have logged.
  std::vector<Point> locations;
  std::vector<Point> previous;
  std::vector<int> taps;

  void touchesBegan(const ui::TouchSet& t, const ui::Event& e) override {
    // Noted before it is passed on, so a view always appears in the log ahead of the superview it
    // forwards to.
    note("began", t);
    if (!handles) View::touchesBegan(t, e);
  }
  void touchesMoved(const ui::TouchSet& t, const ui::Event& e) override {
    note("moved", t);
    if (!handles) View::touchesMoved(t, e);
  }
  void touchesEnded(const ui::TouchSet& t, const ui::Event& e) override {
    note("ended", t);
    if (!handles) View::touchesEnded(t, e);
  }
  void touchesCancelled(const ui::TouchSet& t, const ui::Event& e) override {
    note("cancelled", t);
    if (!handles) View::touchesCancelled(t, e);
  }

 private:
  // Looks at one touch of the set, which must not be empty. With several fingers on the same view
  // the rest would go unrecorded.
  void note(const char* what, const ui::TouchSet& t) {
    log->push_back(name + "." + what);
    locations.push_back(t.anyObject()->locationInView(this));
    previous.push_back(t.anyObject()->previousLocationInView(this));
    taps.push_back(t.anyObject()->tapCount());
  }
};

class TouchTest : public uitest::UiTest {
 protected:
  TouchTest() {
    window = ui::make<ui::Window>(Rect(0, 0, 320, 480));
    window->makeKeyAndVisible();
  }
  // Without a parent the view goes straight into the window. Later additions lie in front of
  // earlier ones, which the hit tests rely on.
  std::shared_ptr<TouchLog> add(const char* name, Rect frame, ui::View* parent = nullptr) {
    auto v = ui::make<TouchLog>(frame);
    v->log = &log;
    v->name = name;
    (parent ? parent : window.get())->addSubview(v);
    return v;
  }
  // Takes its time as an argument instead of reading a clock, so a test sets the gap between taps
  // exactly. The finger is lifted 0.05 seconds after it goes down.
  void tap(Point p, double t = 0) {
    window->sendTouches(TouchPhase::Began, {{0, p}}, t);
    window->sendTouches(TouchPhase::Ended, {{0, p}}, t + 0.05);
  }
  std::vector<std::string> log;
  std::shared_ptr<ui::Window> window;
};

TEST_F(TouchTest, HitTestFollowsTransformsAndSkipsHiddenFadedAndInertViews) {
  auto back = add("back", {0, 0, 320, 480});
  auto turned = add("turned", {100, 100, 100, 20}, back.get());  // centre (150, 110)
  // A quarter turn about the centre makes the 100 by 20 strip stand upright, covering x 140 to 160
  // and y 60 to 160.
  turned->setTransform(gfx::AffineTransform::makeRotation(std::numbers::pi / 2));
  EXPECT_EQ(window->hitTest({150, 70}, nullptr), turned.get());   // inside the turned shape
  EXPECT_EQ(window->hitTest({190, 110}, nullptr), back.get());    // inside the untransformed one only
  // Covers the upper end of the turned view, so the point (150, 70) lies in both and falls through
  // to the turned one when this view is skipped.
  auto top = add("top", {140, 60, 20, 20}, back.get());
  struct Case {
    const char* what;
    std::function<void()> set;
    std::function<void()> reset;
  };
  const Case cases[] = {
      {"hidden", [&] { top->setHidden(true); }, [&] { top->setHidden(false); }},
      {"transparent", [&] { top->setAlpha(0.005f); }, [&] { top->setAlpha(1); }},
      {"no interaction", [&] { top->setUserInteractionEnabled(false); }, [&] { top->setUserInteractionEnabled(true); }},
  };
  // Shows that the view is hit in its normal state; otherwise the cases below would prove nothing.
  EXPECT_EQ(window->hitTest({150, 70}, nullptr), top.get());
  for (const auto& c : cases) {
    c.set();
    EXPECT_EQ(window->hitTest({150, 70}, nullptr), turned.get()) << c.what;
    // Undone each time, so every case tests one property alone.
    c.reset();
  }
  // A parent that takes no touches hides its whole subtree from them.
  back->setUserInteractionEnabled(false);
  EXPECT_EQ(window->hitTest({150, 70}, nullptr), window.get());
}

TEST_F(TouchTest, SubviewsOutsideTheirParentCannotBeHit) {
  auto parent = add("parent", {0, 0, 50, 50});
  // The child covers x 60 to 80 while its parent ends at 50. The search does not enter a parent
  // that misses the point, so the window itself is hit.
  auto child = add("child", {60, 0, 20, 20}, parent.get());
  EXPECT_EQ(window->hitTest({70, 10}, nullptr), window.get());
}

TEST_F(TouchTest, TouchStaysWithTheViewItWentDownOn) {
  auto a = add("a", {0, 0, 100, 100});
  auto b = add("b", {100, 0, 100, 100});
  window->sendTouches(TouchPhase::Began, {{0, {50, 50}}}, 0);
  window->sendTouches(TouchPhase::Moved, {{0, {150, 50}}}, 0.1);
  window->sendTouches(TouchPhase::Ended, {{0, {160, 60}}}, 0.2);
  // The finger ends up over b, yet b logs nothing: the target is chosen when the touch goes down
  // and kept until it ends.
  EXPECT_EQ(log, (std::vector<std::string>{"a.began", "a.moved", "a.ended"}));
  uitest::expectNear(a->locations[2], {160, 60});
  // The previous location of the last event is where the move before it had left the finger.
  uitest::expectNear(a->previous[2], {150, 50});
}

TEST_F(TouchTest, UnhandledTouchesGoToTheSuperview) {
  auto outer = add("outer", {0, 0, 200, 200});
  auto inner = add("inner", {50, 50, 50, 50}, outer.get());
  inner->handles = false;
  tap({60, 60});
  EXPECT_EQ(log, (std::vector<std::string>{"inner.began", "outer.began", "inner.ended", "outer.ended"}));
  // The superview reads the touch in its own coordinates.
  uitest::expectNear(outer->locations[0], {60, 60});
  // The inner view starts at (50, 50), so the window's (60, 60) is its (10, 10).
  uitest::expectNear(inner->locations[0], {10, 10});
}

TEST_F(TouchTest, ControllerOfAViewIsItsNextResponder) {
  struct Controller : ui::ViewController {
    int began = 0;
    void touchesBegan(const ui::TouchSet&, const ui::Event&) override { ++began; }
  };
  auto c = std::make_shared<Controller>();
  auto v = ui::make<TouchLog>(Rect(0, 0, 100, 100));
  v->log = &log;
  // The view has to pass the touch on for its controller to see it at all.
  v->handles = false;
  c->setView(v);
  window->addSubview(v);
  tap({10, 10});
  EXPECT_EQ(c->began, 1);
}

TEST_F(TouchTest, LocationsFollowTheViewsTransform) {
  auto content = add("content", {0, 0, 320, 480});
  // The bounds are landscape while the window is portrait; after the quarter turn about the shared
  // centre (160, 240) the content fills the window again.
  content->setBounds({0, 0, 480, 320});
  content->setTransform(gfx::AffineTransform::makeRotation(std::numbers::pi / 2));
  tap({319, 1});  // near the window's top-right corner: the turned content's top-left
  ASSERT_FALSE(content->locations.empty());
  // The point is (159, -239) from the centre. Turned back this becomes (-239, -159), and from the
  // content's own centre (240, 160) that gives (1, 1).
  uitest::expectNear(content->locations[0], {1, 1});
}

TEST_F(TouchTest, QuickSecondTapCountsTwoAndAFarOneStartsAgain) {
  auto v = add("v", {0, 0, 320, 480});
  tap({10, 10}, 0);
  tap({12, 11}, 0.2);
  tap({200, 200}, 0.4);
  tap({201, 200}, 1.4);
  // Each tap adds two entries, one for going down and one for lifting. The second is close in time
  // and place and counts two; the third is too far away, and the fourth is near the third but a
  // full second late.
  EXPECT_EQ(v->taps, (std::vector<int>{1, 1, 2, 2, 1, 1, 1, 1}));
}

TEST_F(TouchTest, TwoFingersAreDeliveredAsOneSetEach) {
  auto a = add("a", {0, 0, 100, 100});
  auto b = add("b", {200, 0, 100, 100});
  window->sendTouches(TouchPhase::Began, {{1, {10, 10}}, {2, {210, 10}}}, 0);
  EXPECT_EQ(window->activeTouchCount(), 2u);
  window->sendTouches(TouchPhase::Ended, {{2, {210, 10}}}, 0.1);
  EXPECT_EQ(window->activeTouchCount(), 1u);
  window->cancelAllTouches(0.2);
  // Both fingers arrive in one call but each view gets its own set. Cancelling then reaches only
  // a, as b's touch has already ended.
  EXPECT_EQ(log, (std::vector<std::string>{"a.began", "b.began", "b.ended", "a.cancelled"}));
}

TEST_F(TouchTest, OddTouchesAreIgnored) {
  auto a = add("a", {0, 0, 100, 100});
  window->sendTouches(TouchPhase::Moved, {{9, {10, 10}}}, 0);         // never went down
  window->sendTouches(TouchPhase::Began, {{1, {1000, 1000}}}, 0);     // outside the window
  window->sendTouches(TouchPhase::Began, {{2, {NAN, 5}}}, 0);         // not a place
  // Finger 1 went down outside the window and was never taken up, so its end has no view to go to,
  // even though it now lies over a.
  window->sendTouches(TouchPhase::Ended, {{1, {10, 10}}}, 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(window->activeTouchCount(), 0u);
}

TEST_F(TouchTest, ViewReleasedDuringATouchIsNotCalled) {
  auto a = add("a", {0, 0, 100, 100});
  window->sendTouches(TouchPhase::Began, {{0, {10, 10}}}, 0);
  a->removeFromSuperview();
  // Together with the removal this gives up the owning references, so the touch still under way
  // must not keep using the view.
  a.reset();
  window->sendTouches(TouchPhase::Ended, {{0, {10, 10}}}, 0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"a.began"}));
}

}  // namespace

namespace {

// Writes down the window it finds itself in at each notice; a null entry means it has left.
class WindowWatcher : public ui::View {
 public:
  std::vector<ui::Window*> seen;
  void didMoveToWindow() override { seen.push_back(window()); }
};

TEST_F(TouchTest, WholeSubtreeHearsWhenItEntersAndLeavesTheWindow) {
  auto parent = ui::make<WindowWatcher>(Rect(0, 0, 10, 10));
  auto child = ui::make<WindowWatcher>(Rect(0, 0, 5, 5));
  parent->addSubview(child);
  // Joining a parent that is in no window is not a change of window, so nothing is reported.
  EXPECT_TRUE(child->seen.empty());
  window->addSubview(parent);
  // The local pointers keep both views alive after the removal, so their records can still be
  // read.
  parent->removeFromSuperview();
  EXPECT_EQ(child->seen, (std::vector<ui::Window*>{window.get(), nullptr}));
  EXPECT_EQ(parent->seen, (std::vector<ui::Window*>{window.get(), nullptr}));
}

}  // namespace
