// The alert box: built hidden in the root view, shown with a pop, gone after its fade with exactly
// one report to its delegate, whatever else is pressed meanwhile.
#include <memory>
#include <vector>

#include "Common/CustomAlertView.h"
#include "PopupTestSupport.h"
#include "Platform/UI/Button.h"

namespace {

class Recorder : public CustomAlertViewDelegate {
 public:
  std::vector<int> indexes;
  void alertView(CustomAlertView&, std::int32_t index) override { indexes.push_back(index); }
};

class CustomAlertViewTest : public kittest::PopupTest {
 protected:
  // Made, shown and let go of, as the callers do: the alert lives on by itself.
  std::weak_ptr<CustomAlertView> showAlert(const std::string& message, std::vector<std::string> titles) {
    auto alert = std::make_shared<CustomAlertView>();
    alert->initWithMessage(message, titles);
    alert->setDelegate(recorder);
    alert->show();
    return alert;
  }
  ui::Button& button(CustomAlertView& alert, int i) {
    return dynamic_cast<ui::Button&>(*alert.box().viewWithTag(CustomAlertView::kFirstButtonTag + i));
  }

  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(CustomAlertViewTest, BuiltHiddenOverTheRootViewWithItsButtonsStacked) {
  auto alert = std::make_shared<CustomAlertView>();
  alert->initWithMessage("Reset?", {"OK", "Cancel"});
  const auto& veil = alert->view();
  EXPECT_EQ(veil->superview(), &rootView());
  EXPECT_TRUE(veil->isHidden());
  EXPECT_EQ(veil->frame(), rootView().bounds());
  EXPECT_EQ(veil->backgroundColor(), gfx::Color(0, 0, 0, 0.4f));

  ui::Button& ok = button(*alert, 0);
  ui::Button& cancel = button(*alert, 1);
  EXPECT_EQ(ok.titleForState(ui::ControlStates::Normal), "OK");
  EXPECT_EQ(cancel.titleForState(ui::ControlStates::Normal), "Cancel");
  // Box 280 wide with corners of 10: buttons 260 wide, the picture's 40 less 2 high, centred.
  EXPECT_EQ(ok.bounds().size, gfx::Size(260, 38));
  EXPECT_FLOAT_EQ(ok.frame().x(), 10);
  EXPECT_FLOAT_EQ(cancel.frame().y() - ok.frame().y(), 38 + 8);
  const gfx::Rect label = alert->messageLabel().frame();
  EXPECT_FLOAT_EQ(label.y(), 22);
  EXPECT_FLOAT_EQ(ok.frame().y(), std::trunc(label.maxY() + 18));
  const gfx::Rect box = alert->box().frame();
  EXPECT_FLOAT_EQ(box.height(), 22 + label.height() + 36 + 2 * 46 - 8);
  EXPECT_FLOAT_EQ(box.x(), std::round((375 - 280) / 2.0f));
  EXPECT_FLOAT_EQ(box.y(), std::round((667 - box.height()) / 2));
}

TEST_F(CustomAlertViewTest, LongerMessageGrowsTheBoxWhichStaysCentred) {
  auto one = std::make_shared<CustomAlertView>();
  one->initWithMessage("Are you sure?", {"OK", "Cancel"});
  auto two = std::make_shared<CustomAlertView>();
  two->initWithMessage("This will reset calibration to its default values!\nAre you sure?", {"OK", "Cancel"});
  const float grown = two->messageLabel().bounds().size.height - one->messageLabel().bounds().size.height;
  EXPECT_GT(grown, 0);
  EXPECT_FLOAT_EQ(two->box().bounds().size.height - one->box().bounds().size.height, grown);
  EXPECT_NEAR(two->box().frame().midY(), 667 / 2.0f, 0.5f);
  EXPECT_LE(two->messageLabel().bounds().size.width, 280 - 36);
}

TEST_F(CustomAlertViewTest, PopsInOnTheLayersOnly) {
  auto alert = showAlert("Hello", {"Close"});
  auto a = alert.lock();
  ASSERT_TRUE(a);
  EXPECT_FALSE(a->view()->isHidden());
  EXPECT_NEAR(a->box().layer().presentationState().transform.a, 0.6, 1e-3);
  EXPECT_NEAR(a->view()->layer().presentationState().opacity, 0, 1e-3);
  advance(0.2555 * 0.6);
  EXPECT_NEAR(a->box().layer().presentationState().transform.a, 1.1, 1e-3);
  advance(1);
  EXPECT_NEAR(a->box().layer().presentationState().transform.a, 1, 1e-6);
  EXPECT_FLOAT_EQ(a->view()->alpha(), 1);
  EXPECT_TRUE(a->box().transform().isIdentity());
  a.reset();
  tap(middleOf(button(*alert.lock(), 0)));
  advance(1);
  EXPECT_TRUE(alert.expired());
}

TEST_F(CustomAlertViewTest, PressReportsAfterTheFadeAndTheAlertGoes) {
  auto alert = showAlert("Reset?", {"OK", "Cancel"});
  advance(0.5);
  ASSERT_FALSE(alert.expired());  // kept alive by itself
  tap(middleOf(button(*alert.lock(), 1)));
  EXPECT_TRUE(recorder->indexes.empty());  // not before the fade has ended
  advance(0.1);
  EXPECT_TRUE(recorder->indexes.empty());
  advance(0.15);
  EXPECT_EQ(recorder->indexes, std::vector<int>{1});
  EXPECT_TRUE(alert.expired());
  EXPECT_TRUE(rootView().subviews().empty());
}

TEST_F(CustomAlertViewTest, SecondPressWhileFadingIsIgnored) {
  auto alert = showAlert("Reset?", {"OK", "Cancel"});
  advance(0.5);
  const gfx::Point ok = middleOf(button(*alert.lock(), 0));
  const gfx::Point cancel = middleOf(button(*alert.lock(), 1));
  // Two fingers, one on each button: the second lifts while the alert already fades.
  window->sendTouches(ui::TouchPhase::Began, {{1, ok}, {2, cancel}}, clock.now());
  loop.runUntilIdle();
  window->sendTouches(ui::TouchPhase::Ended, {{1, ok}}, clock.now());
  loop.runUntilIdle();
  advance(0.05);
  window->sendTouches(ui::TouchPhase::Ended, {{2, cancel}}, clock.now());
  loop.runUntilIdle();
  advance(1);
  EXPECT_EQ(recorder->indexes, std::vector<int>{0});
  EXPECT_TRUE(alert.expired());
  EXPECT_TRUE(rootView().subviews().empty());
  // A fade that is over does not come back.
  EXPECT_EQ(recorder->indexes.size(), 1u);
}

TEST_F(CustomAlertViewTest, WithoutDelegateItStillGoes) {
  auto alert = std::make_shared<CustomAlertView>();
  alert->initWithMessage("Your device does not support compass feature.", {"Close"});
  alert->show();
  std::weak_ptr<CustomAlertView> weak = alert;
  alert.reset();
  advance(0.5);
  tap(middleOf(button(*weak.lock(), 0)));
  advance(0.5);
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(rootView().subviews().empty());
}

// Counts what reaches it.
class Counter : public ui::View {
 public:
  int touches = 0;
  void touchesBegan(const ui::TouchSet&, const ui::Event&) override { ++touches; }
};

TEST_F(CustomAlertViewTest, VeilTakesEveryTouchOutsideTheButtons) {
  auto under = ui::make<Counter>(gfx::Rect(0, 0, 375, 667));
  rootView().addSubview(under);
  auto alert = showAlert("Reset?", {"OK"});
  advance(0.5);
  tap({20, 20});                                      // the veil
  tap(inWindow(alert.lock()->box(), {140, 5}));       // the box beside the button
  EXPECT_EQ(under->touches, 0);
  EXPECT_TRUE(recorder->indexes.empty());
  advance(1);
  EXPECT_FALSE(alert.expired());
  tap(middleOf(button(*alert.lock(), 0)));
  advance(1);
  EXPECT_EQ(recorder->indexes, std::vector<int>{0});
}

TEST_F(CustomAlertViewTest, NeverShownStaysHiddenInTheRootView) {
  std::weak_ptr<CustomAlertView> weak;
  {
    auto alert = std::make_shared<CustomAlertView>();
    alert->initWithMessage("Unused", {"OK"});
    weak = alert;
  }
  EXPECT_TRUE(weak.expired());
  ASSERT_EQ(rootView().subviews().size(), 1u);
  EXPECT_TRUE(rootView().subviews().front()->isHidden());
}

}  // namespace

namespace {

// Alerts still up when the application ends are taken down without an answer, and nothing of them
// outlives the call (they hold themselves while up).
TEST_F(CustomAlertViewTest, AlertsStillUpAtTheEndAreClosedWithoutAnAnswer) {
  auto first = showAlert("Reset?", {"OK", "Cancel"});
  auto second = showAlert("Again?", {"OK"});
  ASSERT_FALSE(first.expired());
  ASSERT_FALSE(second.expired());
  const std::size_t before = rootView().subviews().size();
  CustomAlertView::closeAllWithoutAnswer();
  EXPECT_TRUE(first.expired());
  EXPECT_TRUE(second.expired());
  EXPECT_EQ(rootView().subviews().size(), before - 2);
  EXPECT_TRUE(recorder->indexes.empty());
  CustomAlertView::closeAllWithoutAnswer();  // nothing left: a second call is harmless
}

}  // namespace
