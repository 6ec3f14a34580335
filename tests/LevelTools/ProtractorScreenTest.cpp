// The protractor's screen, booted headless: the read-out at start, drags, taps in their order, the
// lock, the dashed line, the number pad and its edits, help bubbles, turning, sounds, and the
// stored values it must survive.
#include <cmath>
#include <limits>
#include <numbers>

#include "App/Dimens.h"
#include "App/EventNames.h"
#include "Common/AngleConversion.h"
#include "Common/LineView.h"
#include "Common/TooltipView.h"
#include "Platform/UI/ImageView.h"
#include "ProtractorTestSupport.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr const char* kTick = "soundfx/tick.wav";
constexpr const char* kClick = "soundfx/menu_item_rotated.wav";
constexpr const char* kLock = "soundfx/lock.wav";

// The turn of a transform, in degrees.
double turnOf(const gfx::AffineTransform& t) { return std::atan2(t.b, t.a) * 180 / kPi; }

class ProtractorScreenTest : public leveltest::ProtractorScreenTest {
 protected:
  float stored() const { return gGlobalInfo[kProtractorLastAngle].floatValue(); }
  double needleTurn() const { return turnOf(protractor()->handView()->transform()); }
  double shownNeedleTurn() const { return turnOf(protractor()->handView()->layer().presentationState().transform); }
  TooltipView* tip(int tag) const { return dynamic_cast<TooltipView*>(protractor()->layoutView()->viewWithTag(tag)); }
  void openPadOn(int r) {
    tapAt(labelCentre(r, 1));
    wait(0.5);
    ASSERT_NE(protractor()->numpadView(), nullptr);
  }
  // The protractor rebuilt from the settings as they are now.
  void setAngle(double degrees) {
    gGlobalInfo.set(kProtractorLastAngle, core::Value::real32(static_cast<float>(degrees * kPi / 180)));
    protractor()->updateSettingsChanged();
  }
};

TEST_F(ProtractorScreenTest, StartsAtNinetyDegreesOnSide3) {
  EXPECT_EQ(row(0), "90.0 ~");
  EXPECT_EQ(row(1), "1.57 rad");
  EXPECT_EQ(protractor()->orientation(), core::DeviceOrientation::LandscapeLeft);
  EXPECT_EQ(protractor()->tag(), kToolViewTag);
  // The landscape content lies centred on the portrait window.
  const gfx::Rect b = protractor()->bounds();
  const gfx::Point c = protractor()->convertPointToView({b.midX(), b.midY()}, nullptr);
  EXPECT_NEAR(c.x, gScreenWidth / 2.0, 0.51);
  EXPECT_NEAR(c.y, gScreenHeight / 2.0, 0.51);
  EXPECT_NEAR(needleTurn(), 0, 1e-4);
  EXPECT_EQ(protractor()->handCenterRadius(), 70);
  EXPECT_FALSE(protractor()->lineView()->isHidden());
}

TEST_F(ProtractorScreenTest, ADragTurnsTheNeedleByTheFingersTurnAndTicksOnTheWay) {
  audio().clearEvents();
  // 135° → 90° about the pivot: the needle goes from 90° to 45°.
  dragFrom({433.5f, 275}, {333.5f, 100});
  EXPECT_EQ(row(0), "45.0 ~");
  EXPECT_EQ(row(1), "0.79 rad");
  EXPECT_NEAR(stored(), kPi / 4, 1e-5);
  EXPECT_NEAR(protractor()->currentAngle(), kPi / 4, 1e-5);
  EXPECT_NEAR(needleTurn(), -45, 1e-3);
  // Passing 85°, 80° … 50° ticks quietly; every tick at volume 0.1.
  const auto ticks = effects(kTick);
  EXPECT_GE(ticks.size(), 8u);
  for (const auto& t : ticks) EXPECT_FLOAT_EQ(t.gain, 0.1f);
  // The next drag goes on from there.
  dragFrom({333.5f, 100}, {233.5f, 275});
  EXPECT_EQ(row(0), "0.0 ~");
  EXPECT_NEAR(protractor()->currentAngle(), 0.0f, 1e-6);
}

TEST_F(ProtractorScreenTest, AMoveOntoOrBelowThePivotNeverJumpsOrBreaksTheAngle) {
  // Straight to the view's hooks: the window keeps the mouse inside itself.
  ProtractorView& p = *protractor();
  p.onTouchDown({433.5f, 275});
  p.onTouchMove({383.5f, 325});
  const float before = stored();
  p.onTouchMove(pivot());
  EXPECT_EQ(stored(), before);
  p.onTouchMove({333.5f, 600});
  EXPECT_EQ(stored(), before);
  // Under the right end of the pivot line the needle lies right, never left.
  p.onTouchMove({600, 390});
  EXPECT_EQ(row(0), "135.0 ~");
  p.onTouchMove({650, 500});
  EXPECT_EQ(row(0), "135.0 ~");
  p.onTouchUp({650, 500});
  EXPECT_NEAR(p.currentAngle(), 3 * kPi / 4, 1e-6);
  // And under the left end, 0 at most.
  p.onTouchDown({433.5f, 275});
  p.onTouchMove({10, 380});
  EXPECT_EQ(row(0), "0.0 ~");
  p.onTouchUp({10, 380});
  EXPECT_FALSE(std::isnan(stored()));
  EXPECT_FALSE(std::isnan(p.currentAngle()));
}

TEST_F(ProtractorScreenTest, ATapOnTheNeedleTogglesTheLineButAMoveIsADrag) {
  audio().clearEvents();
  // Right on the needle, where the dashed line runs too.
  tapAt({333.5f, 200});
  EXPECT_TRUE(protractor()->lineView()->isHidden());
  EXPECT_FALSE(gGlobalInfo[kSettingProtractorShowHandLine].boolValue());
  ASSERT_EQ(effects(kTick).size(), 1u);
  EXPECT_FLOAT_EQ(effects(kTick)[0].gain, 1.0f);
  // Moving one point between down and up is a drag: the line stays as it is.
  run("down " + pt(window({340, 200})) + "\nmove " + pt(window({341, 200})) + "\nup " + pt(window({341, 200})));
  EXPECT_TRUE(protractor()->lineView()->isHidden());
  tapAt({340, 200});
  EXPECT_FALSE(protractor()->lineView()->isHidden());
  EXPECT_TRUE(gGlobalInfo[kSettingProtractorShowHandLine].boolValue());

  // A new protractor shows the line as stored.
  gGlobalInfo.set(kSettingProtractorShowHandLine, false);
  auto fresh = ui::make<ProtractorView>(gfx::Rect(0, 0, 667, 375));
  EXPECT_TRUE(fresh->lineView()->isHidden());
}

TEST_F(ProtractorScreenTest, LockedDragsDoNothingButTapsWork) {
  tap(*protractor()->lockButton());
  ASSERT_TRUE(protractor()->isLocked());
  dragFrom({433.5f, 275}, {333.5f, 100});
  EXPECT_EQ(row(0), "90.0 ~");
  EXPECT_FLOAT_EQ(protractor()->currentAngle(), static_cast<float>(kPi / 2));
  tapAt({340, 200});
  EXPECT_TRUE(protractor()->lineView()->isHidden());
  tapAt(labelCentre(0, 0));
  EXPECT_EQ(gGlobalInfo[kSettingProtractorPrimaryUnit].intValue(), 1);
  openPadOn(0);
  EXPECT_TRUE(protractor()->isEditing());
  // Unlocked again, the drag works.
  tap(*protractor()->lockButton());
  EXPECT_FALSE(protractor()->isLocked());
}

TEST_F(ProtractorScreenTest, UnitTapsCycleAndSwapExchanges) {
  audio().clearEvents();
  const char* primary[] = {"1.57 rad", "100.0 grad", "0.25 rev", "90.0 ~"};
  for (const char* expected : primary) {
    tapAt(labelCentre(0, 0));
    EXPECT_EQ(row(0), expected);
  }
  EXPECT_EQ(effects(kClick).size(), 4u);
  // Just left of the secondary unit label, below its top, still counts (its area reaches one
  // label width left and one height down).
  const char* secondary[] = {"100.0 grad", "0.25 rev", "90.0 ~", "1.57 rad"};
  for (const char* expected : secondary) {
    const ui::Label* unit = protractor()->label(1, 0);
    const gfx::Point corner = unit->convertPointToView({0, 0}, protractor()->layoutView());
    tapAt({corner.x - 2, corner.y + unit->bounds().size.height + 2});
    EXPECT_EQ(row(1), expected);
  }

  tap(*protractor()->switchButton());
  EXPECT_EQ(row(0), "1.57 rad");
  EXPECT_EQ(row(1), "90.0 ~");
  EXPECT_EQ(gGlobalInfo[kSettingProtractorPrimaryUnit].intValue(), 1);
  tap(*protractor()->switchButton());
  EXPECT_EQ(row(0), "90.0 ~");
  EXPECT_EQ(row(1), "1.57 rad");
}

TEST_F(ProtractorScreenTest, TheOtherRowTakesTheEditWithoutACommit) {
  openPadOn(0);
  EXPECT_TRUE(protractor()->isEditPrimary());
  key("1");
  key("2");
  EXPECT_EQ(protractor()->label(0, 1)->text(), "12");
  tapAt(labelCentre(1, 1));
  EXPECT_FALSE(protractor()->isEditPrimary());
  EXPECT_EQ(protractor()->label(0, 1)->text(), "12");
  EXPECT_FLOAT_EQ(protractor()->currentAngle(), static_cast<float>(kPi / 2));
  key("1");
  key("Done");
  wait(0.7);
  EXPECT_EQ(protractor()->numpadView(), nullptr);
  EXPECT_FLOAT_EQ(protractor()->currentAngle(), 1.0f);
  EXPECT_EQ(row(0), "57.3 ~");
  EXPECT_EQ(row(1), "1.00 rad");
}

TEST_F(ProtractorScreenTest, ATapOutsideCommitsAndTheNeedleTurnsInHalfASecond) {
  openPadOn(0);
  key("4");
  key("5");
  // Above the pad, between the read-out and the buttons.
  tapAt({420, 40});
  EXPECT_FALSE(protractor()->isEditing());
  EXPECT_EQ(row(0), "45.0 ~");
  EXPECT_NEAR(needleTurn(), -45, 1e-3);
  wait(0.25);
  const double halfway = shownNeedleTurn();
  EXPECT_LT(halfway, -1);
  EXPECT_GT(halfway, -44);
  wait(0.4);
  EXPECT_NEAR(shownNeedleTurn(), -45, 1e-3);
  EXPECT_NEAR(stored(), kPi / 4, 1e-6);
}

TEST_F(ProtractorScreenTest, ASecondDoneWhileThePadLeavesChangesNothing) {
  openPadOn(0);
  key("1");
  key("2");
  key("0");
  NumpadView* pad = protractor()->numpadView();
  protractor()->numpad(*pad, "Done");
  protractor()->numpad(*pad, "Done");
  protractor()->numpad(*pad, "5");
  protractor()->numpad(*pad, "C");
  EXPECT_EQ(row(0), "120.0 ~");
  EXPECT_FLOAT_EQ(stored(), degreeToRadian(120));
  wait(1.0);
  EXPECT_EQ(protractor()->numpadView(), nullptr);
  EXPECT_EQ(row(0), "120.0 ~");
}

TEST_F(ProtractorScreenTest, DoneUntypedCommitsTheShownValue) {
  setAngle(1.2345 * 180 / kPi);
  openPadOn(1);
  key("Done");
  wait(0.7);
  EXPECT_FLOAT_EQ(protractor()->currentAngle(), 1.23f);
}

TEST_F(ProtractorScreenTest, TheFirstMoveAfterACommitComparesWithTheLastCrossing) {
  gGlobalInfo.set(kSettingProtractorSnapEnable, true);
  gGlobalInfo.set(kSettingProtractorDegreeSnap, 2);  // 10°
  openPadOn(0);
  key("4");
  key("3");
  key("Done");
  wait(0.7);
  EXPECT_FLOAT_EQ(protractor()->lastAngle(), static_cast<float>(kPi / 2));
  // Turning the finger a little up from 43°: the raw angle is below the last crossing at 90°, so
  // the needle goes to the step above it, 50°.
  run("down " + pt(window({433.5f, 275})) + "\nmove " + pt(window({432.5f, 274})) + "\nup " + pt(window({432.5f, 274})));
  EXPECT_EQ(row(0), "50.0 ~");
}

TEST_F(ProtractorScreenTest, HelpBubblesFollowTheKnobAndTheSwapBubbleKeepsItsSide) {
  gGlobalInfo.set(kGeneralShowHelp, true);
  struct Band {
    double degrees;
    std::int32_t needle;
  };
  // Off the band edges: a whole degree as a float angle lies a hair to either side of it.
  for (const Band b : {Band{20, kBorderAnchorBottom}, Band{31, kBorderAnchorLeft}, Band{89, kBorderAnchorLeft},
                       Band{91, kBorderAnchorRight}, Band{149, kBorderAnchorRight}, Band{151, kBorderAnchorBottom}}) {
    SCOPED_TRACE(b.degrees);
    setAngle(b.degrees);
    protractor()->showHelp();
    ASSERT_NE(tip(9981), nullptr);
    EXPECT_EQ(tip(9981)->getAnchorType(), b.needle);
    for (int tag = 9982; tag <= 9985; ++tag) EXPECT_NE(tip(tag), nullptr) << tag;
  }
  setAngle(89);
  protractor()->showHelp();
  EXPECT_EQ(tip(9982)->getAnchorType(), kBorderAnchorLeft);
  struct Step {
    double degrees;
    std::int32_t swap;
  };
  for (const Step s : {Step{100, kBorderAnchorLeft}, Step{131, kBorderAnchorRight}, Step{100, kBorderAnchorRight},
                       Step{51, kBorderAnchorRight}, Step{49, kBorderAnchorLeft}, Step{129, kBorderAnchorLeft}}) {
    SCOPED_TRACE(s.degrees);
    gGlobalInfo.set(kProtractorLastAngle, core::Value::real32(static_cast<float>(s.degrees * kPi / 180)));
    protractor()->relayoutHelp();
    EXPECT_EQ(tip(9982)->getAnchorType(), s.swap);
  }
  // A drag with help on moves the needle bubble with the knob.
  setAngle(90);
  protractor()->showHelp();
  dragFrom({433.5f, 275}, {233.5f, 275});
  EXPECT_EQ(tip(9981)->getAnchorType(), kBorderAnchorBottom);
  protractor()->hideHelp();
  for (int tag = 9981; tag <= 9985; ++tag) EXPECT_EQ(tip(tag), nullptr);
}

TEST_F(ProtractorScreenTest, TurnsBetweenTheLandscapeSidesOnly) {
  run("orientation 4\nwait 0.6");
  EXPECT_EQ(protractor()->orientation(), core::DeviceOrientation::LandscapeRight);
  EXPECT_NEAR(turnOf(protractor()->transform()), -90, 1e-3);
  run("orientation 1\nwait 0.6\norientation 5\nwait 0.6");
  EXPECT_EQ(protractor()->orientation(), core::DeviceOrientation::LandscapeRight);
  run("orientation 3\nwait 0.15");
  EXPECT_NEAR(turnOf(protractor()->transform()), 90, 1e-3);
  // On its way from −90° (a quarter of the way round the half turn, not yet at 0).
  const double midTurn = turnOf(protractor()->layer().presentationState().transform);
  EXPECT_LT(midTurn, -1);
  EXPECT_GT(midTurn, -89);
  wait(0.5);
  // After a turn the drag still works in the protractor's own points.
  dragFrom({433.5f, 275}, {333.5f, 100});
  EXPECT_EQ(row(0), "45.0 ~");
}

TEST_F(ProtractorScreenTest, LockAndInfoSoundOnlyWithSoundOn) {
  gGlobalInfo.set(kGeneralSoundEnable, false);
  audio().clearEvents();
  tap(*protractor()->lockButton());
  tap(*protractor()->lockButton());
  tapAt(labelCentre(0, 0));
  EXPECT_TRUE(audio().events(dev::AudioEvent::Kind::Effect).empty());
  gGlobalInfo.set(kGeneralSoundEnable, true);
  tap(*protractor()->lockButton());
  EXPECT_EQ(effects(kLock).size(), 1u);
}

TEST_F(ProtractorScreenTest, DamagedStoredValuesAreReadSafelyAndKept) {
  struct Case {
    const char* name;
    core::Value angle;
    float current;
    const char* primaryRow;
  };
  const Case cases[] = {
      {"too large", core::Value(10.0), 3.1415927f, "180.0 ~"},
      {"negative", core::Value(-2.0), 0.0f, "0.0 ~"},
      {"no number", core::Value(std::numeric_limits<double>::quiet_NaN()), static_cast<float>(kPi / 2), "90.0 ~"},
      {"text", core::Value("junk"), 0.0f, "0.0 ~"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gGlobalInfo.set(kProtractorLastAngle, c.angle);
    auto view = ui::make<ProtractorView>(gfx::Rect(0, 0, 667, 375));
    EXPECT_FLOAT_EQ(view->currentAngle(), c.current);
    EXPECT_EQ(view->label(0, 1)->text() + " " + view->label(0, 0)->text(), c.primaryRow);
    EXPECT_FALSE(std::isnan(view->handView()->transform().a));
  }
  // A unit that is none: its value row is empty, its ring too; the dial and the other row stand.
  gGlobalInfo.set(kProtractorLastAngle, core::Value::real32(1.0f));
  gGlobalInfo.set(kSettingProtractorSecondaryUnit, 7);
  protractor()->updateSettingsChanged();
  EXPECT_EQ(protractor()->label(1, 1)->text(), "");
  EXPECT_EQ(row(0), "57.3 ~");
  EXPECT_FALSE(protractor()->dialView()->image().isNull());
  // The dictionary keeps what it holds until the user changes it.
  EXPECT_EQ(gGlobalInfo[kSettingProtractorSecondaryUnit].intValue(), 7);
  gGlobalInfo.set(kProtractorLastAngle, core::Value(10.0));
  protractor()->updateSettingsChanged();
  EXPECT_FLOAT_EQ(protractor()->currentAngle(), 3.1415927f);
  EXPECT_EQ(gGlobalInfo[kProtractorLastAngle].doubleValue(), 10.0);
}

}  // namespace
