// Controls: the sequence of control events a finger makes, target lifetimes, and the button's
// state tables, pressed look and layout.
#include "Platform/Graphics/Canvas.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Window.h"
#include "UiTestSupport.h"

namespace {

using gfx::Point;
using gfx::Rect;
using ui::TouchPhase;
namespace CE = ui::ControlEvent;

// Checks how a button turns raw touches into control events, whom it tells, and how it looks and
// lays itself out in each state. The fixture registers one listener method for each touch event,
// so a test can send touches to the window and compare the names heard with the expected order.
// Other tests add their own targets or send events directly to look at lifetimes and removal. The
// last ones read the button's label and picture views after a press or a layout. The helper here
// makes the one-colour pictures they use.
gfx::Image solid(gfx::Size size, gfx::Color c) {
  gfx::OffscreenCanvas canvas(size, 2);
  canvas.setFillColor(c);
  canvas.fillRect({0, 0, size.width, size.height});
  return canvas.takeImage();
}

// Holds the actions it hears, by name.
class Listener : public ui::View {
 public:
  std::vector<std::string> heard;
  void onDown() { heard.push_back("down"); }
  void onUpInside() { heard.push_back("upInside"); }
  void onUpOutside() { heard.push_back("upOutside"); }
  void onDragInside() { heard.push_back("dragInside"); }
  void onDragOutside() { heard.push_back("dragOutside"); }
  void onEnter() { heard.push_back("enter"); }
  void onExit() { heard.push_back("exit"); }
  void onCancel() { heard.push_back("cancel"); }
  // Reads the state from the control passed in, so the entry shows that the sender arrived and
  // what its selection was at that moment.
  void onValue(ui::Control& c) { heard.push_back(c.isSelected() ? "value:on" : "value:off"); }
};

// The button covers x 100 to 160 and y 100 to 140 in the window, and touches are given in window
// coordinates. The listener is never added to the window: the fixture's pointer is what keeps it
// alive, and the button is handed a plain pointer.
class ControlTest : public uitest::UiTest {
 protected:
  ControlTest() {
    window = ui::make<ui::Window>(Rect(0, 0, 320, 480));
    window->makeKeyAndVisible();
    button = ui::make<ui::Button>(Rect(100, 100, 60, 40));
    window->addSubview(button);
    listener = ui::make<Listener>();
    auto* l = listener.get();
    button->addTarget(l, &Listener::onDown, CE::TouchDown);
    button->addTarget(l, &Listener::onUpInside, CE::TouchUpInside);
    button->addTarget(l, &Listener::onUpOutside, CE::TouchUpOutside);
    button->addTarget(l, &Listener::onDragInside, CE::TouchDragInside);
    button->addTarget(l, &Listener::onDragOutside, CE::TouchDragOutside);
    button->addTarget(l, &Listener::onEnter, CE::TouchDragEnter);
    button->addTarget(l, &Listener::onExit, CE::TouchDragExit);
    button->addTarget(l, &Listener::onCancel, CE::TouchCancel);
  }
  void touch(TouchPhase phase, Point p) { window->sendTouches(phase, {{0, p}}, now()); }

  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::Button> button;
  std::shared_ptr<Listener> listener;
};

TEST_F(ControlTest, TapInsideSendsDownThenUpInsideAndHighlightsMeanwhile) {
  touch(TouchPhase::Began, {110, 110});
  EXPECT_TRUE(button->isHighlighted());
  touch(TouchPhase::Moved, {120, 115});
  touch(TouchPhase::Ended, {120, 115});
  EXPECT_FALSE(button->isHighlighted());
  // The release comes at the point of the last move, so it adds no drag of its own.
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"down", "dragInside", "upInside"}));
}

TEST_F(ControlTest, DraggingFarAwayAndBackCrossesTheSlop) {
  touch(TouchPhase::Began, {110, 110});
  // The button's right edge is at 160. At x 200 the finger is 40 points out and the drag still
  // counts as inside; at 300 it is 140 points out and the highlight goes.
  touch(TouchPhase::Moved, {200, 110});  // 40 points outside: still inside the slop
  touch(TouchPhase::Moved, {300, 110});  // beyond it
  EXPECT_FALSE(button->isHighlighted());
  touch(TouchPhase::Moved, {130, 120});
  touch(TouchPhase::Moved, {300, 300});
  touch(TouchPhase::Ended, {300, 300});
  // A move that crosses the boundary sends two events, the crossing first and then the drag on the
  // new side. The move to 300 therefore gives exit and dragOutside, and the return to 130 gives
  // enter and dragInside.
  EXPECT_EQ(listener->heard,
            (std::vector<std::string>{"down", "dragInside", "exit", "dragOutside", "enter", "dragInside", "exit",
                                      "dragOutside", "upOutside"}));
}

TEST_F(ControlTest, CancelledTouchSendsCancelAndUnhighlights) {
  touch(TouchPhase::Began, {110, 110});
  // The window ends the touch without a release, so the button must send cancel and neither of the
  // up events.
  window->cancelAllTouches(now());
  EXPECT_FALSE(button->isHighlighted());
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"down", "cancel"}));
}

TEST_F(ControlTest, DisabledControlSendsNothingAndPassesTheTouchOn) {
  struct Catcher : ui::View {
    int began = 0;
    void touchesBegan(const ui::TouchSet&, const ui::Event&) override { ++began; }
  };
  auto catcher = ui::make<Catcher>(Rect(0, 0, 320, 480));
  window->insertSubview(catcher, 0);
  // Moves the button out of the window and into the catcher, so that the catcher is next in line
  // for a touch the button does not take. The catcher starts at (0, 0), so the button stays at the
  // same place in the window.
  catcher->addSubview(button);
  button->setEnabled(false);
  touch(TouchPhase::Began, {110, 110});
  touch(TouchPhase::Ended, {110, 110});
  EXPECT_TRUE(listener->heard.empty());
  EXPECT_EQ(catcher->began, 1);
  EXPECT_EQ(button->state(), ui::ControlStates::Disabled);
}

TEST_F(ControlTest, ReleasedTargetIsNotCalledAndRemovedTargetsStop) {
  // Drops the last owning pointer to the listener while the button still has it registered for
  // eight events.
  listener.reset();
  touch(TouchPhase::Began, {110, 110});  // must not reach the released listener
  touch(TouchPhase::Ended, {110, 110});
  int calls = 0;
  auto owner = std::make_shared<int>(0);
  // One registration covers two events. It is tied to the owner, whose address serves below to
  // remove it or look it up.
  button->addTarget(owner, [&](ui::Control&) { ++calls; }, CE::TouchUpInside | CE::ValueChanged);
  button->sendActionsForControlEvents(CE::ValueChanged);
  // Takes away just one of the two events, so the second send is not counted and the touch event
  // remains registered.
  button->removeTarget(owner.get(), CE::ValueChanged);
  button->sendActionsForControlEvents(CE::ValueChanged);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(button->eventsForTarget(owner.get()), CE::TouchUpInside);
}

TEST_F(ControlTest, ActionMayRemoveAndReleaseTheControl) {
  bool after = false;
  // The first action takes the button out of its window, yet the second one must still run.
  button->addAction([&](ui::Control& c) { c.removeFromSuperview(); }, CE::TouchUpInside);
  button->addAction([&](ui::Control&) { after = true; }, CE::TouchUpInside);
  std::weak_ptr<ui::Button> weak = button;
  // From here on the window holds the button, so removing it from there lets go of the last
  // lasting reference. The button must survive until its actions are sent and be gone after the
  // touch.
  button.reset();
  touch(TouchPhase::Began, {110, 110});
  touch(TouchPhase::Ended, {110, 110});
  EXPECT_TRUE(after);  // the control lived until its actions were sent
  EXPECT_TRUE(weak.expired());
}

TEST_F(ControlTest, ValueChangedCarriesTheSender) {
  button->addTarget(listener.get(), &Listener::onValue, CE::ValueChanged);
  // Selecting must come before sending, because the listener reads the state when it is called.
  button->setSelected(true);
  button->sendActionsForControlEvents(CE::ValueChanged);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"value:on"}));
}

TEST_F(ControlTest, ButtonStateTablesFallBackToNormal) {
  button->setTitle("OK", ui::ControlStates::Normal);
  button->setTitle("PRESSED", ui::ControlStates::Highlighted);
  button->setTitleShadowColor(gfx::Color::black(), ui::ControlStates::Normal);
  EXPECT_EQ(button->titleForState(ui::ControlStates::Selected), "OK");
  // No title is set for the two states combined, and the highlighted one is preferred to the
  // normal one.
  EXPECT_EQ(button->titleForState(ui::ControlStates::Highlighted | ui::ControlStates::Selected), "PRESSED");
  touch(TouchPhase::Began, {110, 110});
  EXPECT_EQ(button->titleLabel().text(), "PRESSED");
  // The shadow colour is set for the normal state alone, so the pressed label falls back to it
  // while its text comes from the highlighted entry.
  EXPECT_EQ(button->titleLabel().shadowColor(), gfx::Color::black());
  touch(TouchPhase::Ended, {110, 110});
  EXPECT_EQ(button->titleLabel().text(), "OK");
}

TEST_F(ControlTest, PressedButtonDarkensBorrowedPicturesButShowsItsOwn) {
  button->setImage(solid({10, 10}, gfx::Color(1, 1, 1)), ui::ControlStates::Normal);
  touch(TouchPhase::Began, {110, 110});
  auto darkened = button->imageView().image().pixel(5, 5);
  // The white picture must come out darker than 200 but still above 150: dimmed, not blackened.
  EXPECT_LT(darkened.r, 200);
  EXPECT_GT(darkened.r, 150);
  touch(TouchPhase::Ended, {110, 110});
  button->setAdjustsImageWhenHighlighted(false);
  touch(TouchPhase::Began, {110, 110});
  EXPECT_EQ(button->imageView().image().pixel(5, 5).r, 255);
  touch(TouchPhase::Ended, {110, 110});
  button->setAdjustsImageWhenHighlighted(true);
  // A picture given for the pressed state is shown as it is, with full green 255, although
  // darkening is switched on again.
  button->setImage(solid({10, 10}, gfx::Color(0, 1, 0)), ui::ControlStates::Highlighted);
  touch(TouchPhase::Began, {110, 110});
  EXPECT_EQ(button->imageView().image().pixel(5, 5).g, 255);
}

TEST_F(ControlTest, ButtonLaysOutImageAndTitleWithinTheInsets) {
  button->setImage(solid({10, 10}, gfx::Color(1, 0, 0)), ui::ControlStates::Normal);
  button->layoutIfNeeded();
  // (60 - 10) / 2 = 25 and (40 - 10) / 2 = 15.
  EXPECT_EQ(button->imageView().frame(), Rect(25, 15, 10, 10));  // centred in 60 × 40
  // A left inset of 20 leaves 40 points of width, so x is 20 + (40 - 10) / 2 = 35. The image's own
  // top inset of 4 leaves 36 of height, so y is 4 + (36 - 10) / 2 = 17.
  button->setContentEdgeInsets({0, 20, 0, 0});
  button->setImageEdgeInsets({4, 0, 0, 0});
  button->layoutIfNeeded();
  EXPECT_EQ(button->imageView().frame(), Rect(35, 17, 10, 10));
  button->setBackgroundImage(ui::StretchableImage(solid({20, 10}, gfx::Color(0, 0, 1)), 10, 0),
                             ui::ControlStates::Normal);
  button->layoutIfNeeded();
  // The background is the lowest subview and fills the whole button; the content insets still in
  // force do not shrink it.
  EXPECT_EQ(button->subviews().front()->frame(), Rect(0, 0, 60, 40));
}

}  // namespace
