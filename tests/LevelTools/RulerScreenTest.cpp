// The ruler's screen on a 568-point-wide phone at 163 points per inch: the stored place, paging,
// reset, rotate, lock, unit taps, the number pad, help bubbles and the faults it must not have.
#include <cmath>
#include <limits>

#include "App/EventNames.h"
#include "App/SettingsKeys.h"
#include "Common/LineView.h"
#include "Common/NumpadView.h"
#include "Common/TooltipView.h"
#include "Common/UILabel_VerticalAlignmentSupported.h"
#include "LevelTestSupport.h"
#include "LevelTools/RulerImageView.h"
#include "LevelTools/RulerUnit.h"
#include "LevelTools/RulerView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/ScrollView.h"

namespace {

constexpr const char* kTick = "soundfx/tick.wav";

class RulerScreenTest : public leveltest::LevelScreenTest {
 protected:
  void SetUp() override { start(); }
  void start() {
    boot(ORVANTA_TEST_BUNDLE, "iPhone 5");
    ASSERT_FALSE(HasFatalFailure());
    host->clock().advance(2.0);
    gAppDelegate->menuView()->onOK(core::Value(static_cast<int>(kToolRuler)));
    host->clock().advance(2.0);
    ASSERT_NE(ruler(), nullptr);
  }
  RulerView* ruler() const {
    ui::ViewController* c = gAppDelegate ? gAppDelegate->toolController(kToolRuler) : nullptr;
    return c ? dynamic_cast<RulerView*>(c->view().get()) : nullptr;
  }
  gfx::Point window(gfx::Point layout) const { return ruler()->layoutView()->convertPointToView(layout, nullptr); }
  static std::string pt(gfx::Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
  std::string row(int screen) const { return ruler()->label(screen, 0)->text() + " " + ruler()->label(screen, 1)->text(); }
  float handX() const { return ruler()->handView()->center().x; }
  // Drags the hand from its place to x (layout points) in small steps.
  void dragHandTo(float x, float from = -1) {
    const float y = ruler()->handView()->center().y;
    const float x0 = from >= 0 ? from : handX();
    run("down " + pt(window({x0, y})));
    const int steps = 20;
    for (int i = 1; i <= steps; ++i) run("move " + pt(window({x0 + (x - x0) * static_cast<float>(i) / steps, y})));
    run("up " + pt(window({x, y})));
  }
  // Drags the strip by dx layout points and lets it settle.
  void dragStrip(float dx) {
    const float y = static_cast<float>(gRulerStripTop) + 30;
    const float x0 = dx < 0 ? 520 : 40;
    run("drag " + pt(window({x0, y})) + " " + pt(window({x0 + dx, y})) + " 0.5\nwait 0.6");
  }
  void tapLabel(int screen, int column) {
    auto* l = ruler()->label(screen, column);
    run("tap " + pt(l->convertPointToView({l->bounds().midX(), l->bounds().midY()}, nullptr)) + "\nwait 0.5");
  }
  void key(const std::string& title) {
    for (const auto& v : ruler()->numpadView()->subviews()) {
      auto* b = dynamic_cast<ui::Button*>(v.get());
      if (b && b->titleForState(ui::ControlStates::Normal) == title) {
        tap(*b);
        return;
      }
    }
    FAIL() << title;
  }
  TooltipView* tip(int tag) const { return dynamic_cast<TooltipView*>(ruler()->layoutView()->viewWithTag(tag)); }
};

TEST_F(RulerScreenTest, StartsAtTheStoredPlace) {
  EXPECT_EQ(gRulerDPI, 163);
  EXPECT_EQ(ruler()->layoutView()->bounds().size.width, 568);
  EXPECT_EQ(handX(), 240);
  EXPECT_EQ(row(0), "3.74 cm");
  EXPECT_EQ(row(1), "1.47 in");
  EXPECT_EQ(ruler()->tag(), kToolViewTag);
  for (int k : {0, 1}) EXPECT_NE(ruler()->page(k), nullptr) << k;
  EXPECT_EQ(ruler()->page(2), nullptr);
  EXPECT_EQ(ruler()->scrollView()->contentSize().width, 2 * 568);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ruler()->functionButton(i)->tag(), 2000 + i);
}

TEST_F(RulerScreenTest, PagingFollowsThePageUnderTheMiddle) {
  dragStrip(-400);
  EXPECT_EQ(ruler()->currentPage(), 1);
  EXPECT_EQ(gGlobalInfo[kRulerCurrentPage].intValue(), 1);
  EXPECT_NE(ruler()->page(2), nullptr);
  EXPECT_FLOAT_EQ(ruler()->scrollView()->contentOffset().x, 568);
  EXPECT_EQ(row(0), "12.59 cm");  // (568 + 240) points
  dragStrip(-400);
  EXPECT_EQ(ruler()->currentPage(), 2);
  EXPECT_EQ(ruler()->page(0), nullptr);
  // Back: page 1, page 3 dropped; never left of page 0.
  dragStrip(400);
  EXPECT_EQ(ruler()->currentPage(), 1);
  EXPECT_EQ(ruler()->page(3), nullptr);
  dragStrip(400);
  dragStrip(400);
  EXPECT_EQ(ruler()->currentPage(), 0);
  EXPECT_FLOAT_EQ(ruler()->scrollView()->contentOffset().x, 0);
  // A short pull comes back to where it was.
  dragStrip(-200);
  EXPECT_EQ(ruler()->currentPage(), 0);
  EXPECT_FLOAT_EQ(ruler()->scrollView()->contentOffset().x, 0);
}

TEST_F(RulerScreenTest, ResetOnPageFiveAndOnPageZero) {
  audio().clearEvents();
  tap(*ruler()->functionButton(2));
  EXPECT_EQ(effects(kTick).size(), 1u);
  EXPECT_EQ(row(1), "1.47 in");
  for (int i = 0; i < 5; ++i) dragStrip(-400);
  ASSERT_EQ(ruler()->currentPage(), 5);
  tap(*ruler()->functionButton(2));
  wait(0.5);
  EXPECT_EQ(ruler()->currentPage(), 0);
  EXPECT_EQ(handX(), 240);
  EXPECT_EQ(row(0), "3.74 cm");
  EXPECT_EQ(gGlobalInfo[kRulerCurrentPage].type(), core::Value::Type::Real);
}

TEST_F(RulerScreenTest, RotateMirrorsTheHandAndKeepsTheReading) {
  dragHandTo(100);
  ASSERT_EQ(handX(), 100);
  const std::string before0 = row(0), before1 = row(1);
  tap(*ruler()->functionButton(1));
  wait(0.5);
  EXPECT_EQ(handX(), 468);
  EXPECT_EQ(row(0), before0);
  EXPECT_EQ(row(1), before1);
  EXPECT_TRUE(gGlobalInfo[kSettingRulerHFlipped].boolValue());
  EXPECT_NEAR(std::fabs(ruler()->scrollView()->transform().a + 1), 0, 1e-6);
  EXPECT_EQ(ruler()->currentPage(), 0);
  ASSERT_NE(ruler()->page(0), nullptr);
  EXPECT_NEAR(ruler()->page(0)->transform().a, -1, 1e-6);
  // A drag of the flipped strip still pages forward.
  dragStrip(400);
  EXPECT_EQ(ruler()->currentPage(), 1);
}

TEST_F(RulerScreenTest, LockedNothingMovesButTapsWork) {
  tap(*ruler()->lockButton());
  EXPECT_EQ(ruler()->lockButton()->tag(), 1);
  EXPECT_TRUE(gGlobalInfo[kSettingRulerLock].boolValue());
  dragStrip(-400);
  EXPECT_EQ(ruler()->currentPage(), 0);
  dragHandTo(400);
  EXPECT_EQ(handX(), 240);
  EXPECT_FALSE(ruler()->lineView()->isHidden());
  // A drag while locked counts as a tap where it ends: on the hand it toggles the line.
  dragHandTo(250, 240);
  EXPECT_EQ(handX(), 240);
  EXPECT_TRUE(ruler()->lineView()->isHidden());
  tapLabel(0, 0);
  EXPECT_TRUE(ruler()->isEditing());
}

TEST_F(RulerScreenTest, UnitTapsCycleAndSwapExchanges) {
  const char* units[] = {"1.47 in", "240 px", "8.83 pc", "3.74 cm"};
  for (const char* u : units) {
    tapLabel(0, 1);
    EXPECT_EQ(row(0), u);
  }
  // Just above the unit label, within its height, also counts.
  auto* unit = ruler()->label(1, 1);
  run("tap " + pt(unit->convertPointToView({2, -unit->bounds().size.height / 2}, nullptr)));
  EXPECT_EQ(row(1), "240 px");
  tap(*ruler()->functionButton(0));
  EXPECT_EQ(row(0), "240 px");
  EXPECT_EQ(row(1), "3.74 cm");
  EXPECT_EQ(gGlobalInfo[kSettingRulerPrimaryUnit].intValue(), 2);
  // A unit that is none reads as points, and a tap turns it to centimetres.
  gGlobalInfo.set(kSettingRulerSecondaryUnit, 9);
  ruler()->updateSettingsChanged();
  EXPECT_EQ(row(1), "240 px");
  tapLabel(1, 1);
  EXPECT_EQ(gGlobalInfo[kSettingRulerSecondaryUnit].intValue(), 0);
}

TEST_F(RulerScreenTest, TypedLengthsAndASecondDone) {
  tapLabel(0, 0);
  ASSERT_NE(ruler()->numpadView(), nullptr);
  for (const char* k : {"1", "2", ".", "3", "4", "5"}) key(k);
  EXPECT_EQ(ruler()->label(0, 0)->text(), "12.34");
  NumpadView* pad = ruler()->numpadView();
  ruler()->numpad(*pad, "Done");
  ruler()->numpad(*pad, "Done");
  ruler()->numpad(*pad, "7");
  EXPECT_EQ(row(0), "12.34 cm");
  wait(1.0);
  EXPECT_EQ(ruler()->numpadView(), nullptr);
  // 12.34 cm = 791.9 points: page 1, x 223.9; the hand glides there in half a second.
  EXPECT_EQ(ruler()->currentPage(), 1);
  EXPECT_NEAR(ruler()->currentPoint().x, 791.91 - 568, 0.05);
  EXPECT_NEAR(handX(), ruler()->currentPoint().x, 1e-3);

  // A tap outside the controls closes the pad and commits what was typed.
  tapLabel(1, 0);
  key("2");
  run("tap " + pt(window({300, 10})) + "\nwait 1");
  EXPECT_EQ(row(1), "2.00 in");
  EXPECT_EQ(ruler()->currentPage(), 0);
}

TEST_F(RulerScreenTest, TheReadoutFollowsTheHandNotTheFinger) {
  gGlobalInfo.set(kSettingRulerSnapEnable, true);
  gGlobalInfo.set(kSettingRulerCentimeterSnap, 2);  // 1 cm
  // The first move crosses from the last crossing (x 0) and puts the hand on 3 cm; small moves
  // after that cross nothing.
  dragHandTo(245, 240);
  const float hand = handX();
  EXPECT_NEAR(hand, 192.52, 0.01);
  dragHandTo(hand + 10, hand);
  EXPECT_EQ(handX(), hand);
  tapLabel(1, 1);  // inches → pixels
  EXPECT_EQ(row(1), "193 px");
  EXPECT_EQ(row(0), "3.00 cm");
}

TEST_F(RulerScreenTest, HelpBubbleSidesAndTheLine) {
  ruler()->showHelp();
  ASSERT_NE(tip(9981), nullptr);
  EXPECT_EQ(tip(9981)->getAnchorType(), kBorderAnchorLeft);
  for (int tag = 9982; tag <= 9988; ++tag) EXPECT_NE(tip(tag), nullptr) << tag;
  gGlobalInfo.set(kGeneralShowHelp, true);
  dragHandTo(300);
  EXPECT_EQ(tip(9981)->getAnchorType(), kBorderAnchorRight);
  ruler()->hideHelp();
  for (int tag = 9981; tag <= 9988; ++tag) EXPECT_EQ(tip(tag), nullptr) << tag;
  // A tap on the hand toggles the line and stores it.
  tap(*ruler()->handView());
  EXPECT_TRUE(ruler()->lineView()->isHidden());
  EXPECT_FALSE(gGlobalInfo[kSettingRulerShowHandLine].boolValue());
}

TEST_F(RulerScreenTest, DamagedStoredPlaceIsReadSafely) {
  struct Case {
    core::Value page, x;
    std::int32_t wantPage;
    float wantX;
  };
  const Case cases[] = {
      {core::Value(-4), core::Value(-50.0), 0, 0},
      {core::Value(2.0f), core::Value(9000.0), 2, 568},
      {core::Value("x"), core::Value(std::numeric_limits<double>::quiet_NaN()), 0, 240},
  };
  for (const Case& c : cases) {
    gGlobalInfo.set(kRulerCurrentPage, c.page);
    gGlobalInfo.set(kRulerCurrentX, c.x);
    auto view = ui::make<RulerView>(gfx::Rect(0, 0, 568, 320));
    EXPECT_EQ(view->currentPage(), c.wantPage);
    EXPECT_EQ(view->handView()->center().x, c.wantX);
  }
  // The dictionary keeps them until the ruler writes.
  EXPECT_EQ(gGlobalInfo[kRulerCurrentPage].stringValue(), "x");
}

}  // namespace
