// The wheel menu's screen: layout, the opening and closing chains with their timings, blocking
// pauses and queued delegate calls, the touch shield while it closes, labels and orientation modes.
#include "MenuTestSupport.h"

#include "App/EventNames.h"
#include "App/ShutterView.h"
#include "App/SubMenuWheel.h"
#include "App/WheelView.h"
#include "Common/LedScreenView.h"

namespace menutest {
namespace {

// Drives a whole MenuView by manual clock, taps and posted notifications, and checks what can be
// seen from outside: transforms, sounds with their times, delegate calls and hit tests. Opening
// and closing are chains of timed steps, some ending in a pause that blocks the main thread, so
// the tests advance to just before or just after a step's end. The fixture starts in orientation
// mode 0 with tool 2 as the last used.
constexpr double kEps = 1e-6;

TEST_F(MenuTest, StartsHiddenWithItsPartsAwayAndTheLastUsedToolAtTheTop) {
  makeMenu();
  EXPECT_EQ(menu->alpha(), 0.0f);
  // The parts wait one window height away, the wheel and shutter above and the LED strip below,
  // for the opening to slide them in.
  EXPECT_EQ(menu->wheel().transform(), gfx::AffineTransform::makeTranslation(0, -667));
  EXPECT_EQ(menu->shutter().transform(), gfx::AffineTransform::makeTranslation(0, -667));
  EXPECT_EQ(menu->ledStrip().transform(), gfx::AffineTransform::makeTranslation(0, 667));
  EXPECT_EQ(menu->wheel().getCurrentItem(), 2);
  EXPECT_EQ(menu->codeLabel().text(), "03");
  EXPECT_EQ(menu->nameLabel().text(), "Spirit Level");
  // Back to front: wheel, shutter, LED strip.
  ASSERT_EQ(menu->subviews().size(), 3u);
  EXPECT_EQ(menu->subviews()[0].get(), &menu->wheel());
  EXPECT_EQ(menu->subviews()[1].get(), &menu->shutter());
  EXPECT_EQ(menu->subviews()[2].get(), &menu->ledStrip());
  EXPECT_FALSE(menu->shutter().iris(0).isHidden());
  EXPECT_TRUE(menu->shutter().fakeRim().isHidden());
}

TEST_F(MenuTest, LaysOutTheStripTheWheelSquareAndTheLedWindow) {
  makeMenu();
  // The strip: 5.5 × 2.25 frame pictures without their marker border, at the table's margins.
  const gfx::Rect strip = menu->ledStrip().frame();
  // The loaded picture still has its marker ring, one pixel on each side. At scale 2 these two
  // pixels make one point, hence the minus 1 in both sizes below.
  const gfx::Size hole = loadImageWithName("led_screen_hole_small_ninepatch.png").size();
  EXPECT_FLOAT_EQ(strip.origin.x, static_cast<float>(dimenInt("MENU_LED_SCREEN_LEFT_MARGIN")));
  EXPECT_FLOAT_EQ(menu->ledStrip().bounds().size.width, 5.5f * (hole.width - 1));
  EXPECT_FLOAT_EQ(menu->ledStrip().bounds().size.height, 2.25f * (hole.height - 1));
  // The wheel and the shutter fill the lower square; their centres move to the rounded half width.
  EXPECT_EQ(menu->wheel().bounds().size, gfx::Size(375, 375));
  // Half of 375 is 187.5, rounded to 188 across; down the window the centre is 667 - 188 = 479.
  EXPECT_EQ(menu->wheel().center(), gfx::Point(188, 479));
  EXPECT_EQ(menu->shutter().center(), gfx::Point(188, 479));
  // The LED window sits at the bottom of the wheel, the ring concentric with the wheel.
  const gfx::Rect window = menu->ledWindow().frame();
  // The window's lower edge stays 10 points above the wheel's, which is at 375.
  EXPECT_FLOAT_EQ(window.origin.y + window.size.height, 365);
  EXPECT_FLOAT_EQ(window.origin.x + window.size.width / 2, 187.5f);
  // The ring's centre is converted to the wheel's coordinates before it is compared with the
  // wheel's middle, 187.5.
  const gfx::Point ringCentre = menu->ring().convertPointToView(
      {menu->ring().bounds().size.width / 2, menu->ring().bounds().size.height / 2}, &menu->wheel());
  EXPECT_NEAR(ringCentre.x, 187.5f, 1e-3);
  EXPECT_NEAR(ringCentre.y, 187.5f, 1e-3);
  EXPECT_NE(menu->ledWindow().layer().mask(), nullptr);
}

// Launching decodes these ahead of need: a name that is no picture would only cost start-up time,
// silently.
TEST_F(MenuTest, EveryPictureNamedForDecodingAheadIsInTheBundle) {
  // With an empty list the loop below would pass without checking anything.
  ASSERT_FALSE(MenuView::pictureNames().empty());
  for (std::string_view name : MenuView::pictureNames()) {
    EXPECT_FALSE(loadImageWithName(name).isNull()) << name;
  }
}

// Times from showing: fade in to 0.3, slide in to 0.6, main thread blocked to 0.8, shutter opening
// to 1.3, then the delegate is told to hide the current tool.
TEST_F(MenuTest, OpeningChainRunsInOrderWithItsTimingsAndPauses) {
  showMenu();
  EXPECT_TRUE(menu->wheel().isAnimating());
  EXPECT_EQ(menu->alpha(), 1.0f);
  advance(0.29);
  EXPECT_TRUE(soundTimes(kSlide).empty());
  advance(0.02);  // the fade in has ended at 0.3: the parts slide in
  ASSERT_EQ(soundTimes(kSlide).size(), 1u);
  EXPECT_NEAR(soundTimes(kSlide)[0] - shownAt, 0.3, kEps);
  // The transform reads its final value as soon as the slide starts, so it shows where the wheel
  // is going, not where it is drawn.
  EXPECT_EQ(menu->wheel().transform(), gfx::AffineTransform::makeTranslation(0, 0));
  EXPECT_EQ(menu->ledStrip().transform(), gfx::AffineTransform::makeTranslation(0, 0));
  advance(0.3);  // slid in at 0.6; 0.2 s with the main thread blocked, then the shutter
  ASSERT_EQ(soundTimes(kShutter).size(), 1u);
  EXPECT_NEAR(soundTimes(kShutter)[0] - shownAt, 0.8, kEps);
  // The clock was asked to go only to 0.61, but the blocking pause moves it on to 0.8 by itself.
  // The next steps count from there: 0.8 + 0.49 = 1.29 is just short of the end.
  EXPECT_NEAR(clock.now() - shownAt, 0.8, kEps);
  EXPECT_TRUE(menu->wheel().isAnimating());
  EXPECT_TRUE(calls.empty());
  advance(0.49);
  EXPECT_TRUE(calls.empty());
  advance(0.02);  // open at 1.3
  settle();
  EXPECT_FALSE(menu->wheel().isAnimating());
  EXPECT_TRUE(menu->shutter().iris(3).isHidden());
  EXPECT_FALSE(menu->shutter().fakeRim().isHidden());
  ASSERT_EQ(callNames(), (std::vector<std::string>{"hideCurrentTool"}));
  // The call is stamped 1.3 although the clock now stands at 1.31, so it ran during the advance,
  // at the moment the shutter finished.
  EXPECT_NEAR(calls[0].time - shownAt, 1.3, kEps);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(menu->shutter().iris(k).transform(), gfx::AffineTransform::makeRotation(ShutterView::bladeAngle(k, true)));
  }
}

TEST_F(MenuTest, NothingRunsDuringTheBlockingPauseBeforeTheShutterOpens) {
  showMenu();
  // Stays negative if the timer never fires, which fails the check at the end.
  double firedAt = -1;
  core::Timer probe = loop.callAfter(0.65, [&] { firedAt = clock.now(); });
  advance(1.0);
  // Due at 0.65, inside the pause from 0.6 to 0.8: it runs once the pause is over.
  EXPECT_NEAR(firedAt - shownAt, 0.8, kEps);
}

TEST_F(MenuTest, ClosingChainBuildsTheToolBeneathAndResumesItAfterTheFade) {
  openMenu();
  // Forgets what the opening recorded, so that the counts below belong to the closing alone.
  calls.clear();
  fakes.audio->clearEvents();
  const double t0 = clock.now();
  tap(okButtonCentre());
  EXPECT_TRUE(menu->isOK());
  ASSERT_EQ(soundTimes(kOK).size(), 1u);
  // The tool is requested at the moment of the tap, before the shutter has closed over the wheel,
  // and resumed only once the menu has gone.
  ASSERT_EQ(callNames(), (std::vector<std::string>{"precreateTool"}));
  EXPECT_EQ(calls[0].index, 2);
  EXPECT_NEAR(calls[0].time, t0, kEps);
  EXPECT_FALSE(menu->shutter().iris(0).isHidden());
  EXPECT_TRUE(menu->shutter().fakeRim().isHidden());
  ASSERT_EQ(soundTimes(kShutter).size(), 1u);
  advance(0.51);  // closed at t0 + 0.5, then 0.05 s blocked, then the slide away
  ASSERT_EQ(soundTimes(kSlide).size(), 1u);
  EXPECT_NEAR(soundTimes(kSlide)[0], t0 + 0.55, kEps);
  EXPECT_EQ(menu->wheel().transform(), gfx::AffineTransform::makeTranslation(0, -667));
  // The pause left the clock at t0 + 0.55 rather than t0 + 0.51, so this step ends at t0 + 0.85.
  advance(0.3);  // slid away at t0 + 0.85: the fade out
  // The alpha is already 0 when the fade starts, so it cannot tell whether the menu has gone; the
  // superview can.
  EXPECT_EQ(menu->alpha(), 0.0f);
  EXPECT_NE(menu->superview(), nullptr);
  advance(0.3);
  settle();
  EXPECT_EQ(menu->superview(), nullptr);
  EXPECT_FALSE(menu->wheel().isAnimating());
  ASSERT_EQ(callNames(), (std::vector<std::string>{"precreateTool", "resume"}));
  EXPECT_NEAR(calls[1].time, t0 + 1.15, kEps);
}

TEST_F(MenuTest, AnItemWithoutAnIndexClosesTheMenuButChoosesNothing) {
  openMenu();
  calls.clear();
  // A null item stands for a confirmation without an index: precreateTool is left out, but the
  // closing chain still runs to its end and resumes.
  menu->onOK(core::Value());
  advance(1.2);
  settle();
  EXPECT_EQ(menu->superview(), nullptr);
  EXPECT_EQ(callNames(), (std::vector<std::string>{"resume"}));
}

TEST_F(MenuTest, NoTouchReachesTheToolBeneathWhileTheMenuFadesOut) {
  auto tool = ui::make<ui::View>(gfx::Rect(0, 0, 375, 667));
  rootView().addSubview(tool);
  openMenu();
  tap(okButtonCentre());
  // The fade lasts from 0.85 to 1.15 after the tap, so 1.0 falls inside it and the further 0.2
  // passes its end.
  advance(1.0);  // fading out: the model alpha is already 0
  ASSERT_NE(menu->superview(), nullptr);
  const gfx::Point p{100, 100};
  // The menu must win the hit test until it is removed, even with alpha 0, or a tap during the
  // fade would land on the tool.
  EXPECT_EQ(window->hitTest(p, nullptr), menu.get());
  advance(0.2);
  settle();
  EXPECT_EQ(window->hitTest(p, nullptr), tool.get());
}

TEST_F(MenuTest, ShowDuringARunningSequenceIsIgnored) {
  showMenu();
  // At 0.5 the parts are still sliding in. A second chain would show up below as another shutter
  // sound or a repeated call.
  advance(0.5);
  menu->show();  // while opening
  advance(1.0);
  settle();
  EXPECT_EQ(callNames(), (std::vector<std::string>{"hideCurrentTool"}));
  EXPECT_EQ(soundTimes(kShutter).size(), 1u);
  tap(okButtonCentre());
  advance(0.3);
  // At 0.3 after OK the shutter is still closing. If this call restarted the menu, it would not
  // have left its superview by the end.
  menu->show();  // while closing
  advance(1.0);
  settle();
  EXPECT_EQ(menu->superview(), nullptr);
  EXPECT_EQ(callNames(), (std::vector<std::string>{"hideCurrentTool", "precreateTool", "resume"}));
}

TEST_F(MenuTest, OkDuringTheOpeningDoesNothing) {
  showMenu();
  // Falls in the shutter's opening, between 0.8 and 1.3. The half second after the tap shows that
  // the opening still finishes normally.
  advance(1.0);
  tap(okButtonCentre());
  EXPECT_TRUE(soundTimes(kOK).empty());
  EXPECT_FALSE(menu->isOK());
  advance(0.5);
  settle();
  EXPECT_EQ(callNames(), (std::vector<std::string>{"hideCurrentTool"}));
}

TEST_F(MenuTest, ReopeningShowsTheLastConfirmedItem) {
  openMenu();
  // Each item takes 60 degrees, so turning clockwise by 120 goes from item 2 to item 4, whose code
  // is "05".
  dragOnWheel(10, 10 + 2 * 60);  // two items on
  advance(0.2);
  tap(okButtonCentre());
  advance(1.2);
  settle();
  ASSERT_EQ(menu->superview(), nullptr);
  calls.clear();
  // The same menu object is shown again, since the fixture still holds it; showMenu only puts it
  // back on the root view.
  openMenu();
  EXPECT_EQ(menu->wheel().getCurrentItem(), 4);
  EXPECT_EQ(menu->codeLabel().text(), "05");
  EXPECT_EQ(menu->nameLabel().text(), "Plumb Bob");
  EXPECT_FALSE(menu->isOK());
}

TEST_F(MenuTest, LabelsIgnoreIndexesOutsideTheTools) {
  makeMenu();
  // -1 and 12 are the nearest indexes outside the tools. They, a null value and 99 must all leave
  // the labels as they were.
  menu->updateLabels(-1);
  menu->updateLabels(12);
  menu->updateLabelsWithObject(core::Value());
  menu->updateLabelsWithObject(core::Value(99));
  EXPECT_EQ(menu->codeLabel().text(), "03");
  menu->updateLabelsWithObject(core::Value(9));
  EXPECT_EQ(menu->codeLabel().text(), "10");
  EXPECT_EQ(menu->nameLabel().text(), "Decibel");
}

// ---- orientation ----

void postOrientation(int o) {
  core::NotificationCenter::defaultCenter().post(ui::Device::kOrientationDidChangeNotification, core::Value(o));
}

TEST_F(MenuTest, EachModeFollowsOnlyItsOrientations) {
  // Each menu starts at orientation 1, so an expected 1 means the posted turn was ignored: flat in
  // mode 0, landscape in mode 1, portrait in mode 2.
  const struct {
    int mode, posted, expected;
  } cases[] = {{0, 3, 3}, {0, 2, 2}, {0, 5, 1}, {1, 3, 1}, {1, 2, 2}, {2, 1, 1}, {2, 4, 4}};
  for (const auto& c : cases) {
    gGlobalInfo.set(kMenuOrientation, core::Value(c.mode));
    gGlobalInfo.set(kMenuLastOrientation, core::Value(1));
    makeMenu();
    postOrientation(c.posted);
    advance(0.3);
    EXPECT_EQ(core::toNumber(menu->orientation()), c.expected) << c.mode << "/" << c.posted;
    // The orientation reached is also kept in the settings, where a fixed mode finds it at its
    // next start.
    EXPECT_EQ(gGlobalInfo[kMenuLastOrientation].intValue(), c.expected);
    menu.reset();
  }
}

TEST_F(MenuTest, LandscapePutsTheWheelInTheRightHandSquare) {
  makeMenu();
  menu->rotateViewToOrientation(core::DeviceOrientation::LandscapeLeft, false);
  EXPECT_EQ(menu->bounds().size, gfx::Size(667, 375));
  const gfx::AffineTransform t = menu->transform();
  // For a quarter turn, a is the cosine, 0, b the sine, 1, and c minus the sine. The tolerance is
  // needed because the cosine of a rounded angle is not exactly 0.
  EXPECT_NEAR(t.a, 0, 1e-6);
  EXPECT_NEAR(t.b, 1, 1e-6);  // a quarter turn clockwise
  EXPECT_NEAR(t.c, -1, 1e-6);
  EXPECT_EQ(menu->wheel().center(), gfx::Point(479, 188));
  EXPECT_EQ(menu->shutter().center(), gfx::Point(479, 188));
  EXPECT_FLOAT_EQ(menu->ledStrip().frame().origin.x, static_cast<float>(dimenInt("MENU_LED_SCREEN_LEFT_MARGIN")));
  menu->rotateViewToOrientation(core::DeviceOrientation::FaceUp, false);  // flat: nothing
  EXPECT_EQ(menu->orientation(), core::DeviceOrientation::LandscapeLeft);
}

TEST_F(MenuTest, FixedModesStartAtTheLastOrientationAndTurnAtOnceWhenChosen) {
  gGlobalInfo.set(kMenuOrientation, core::Value(2));
  // The settings must be in place before the menu is made, as it takes its starting orientation
  // from them.
  gGlobalInfo.set(kMenuLastOrientation, core::Value(4));
  makeMenu();
  EXPECT_EQ(menu->orientation(), core::DeviceOrientation::LandscapeRight);
  gGlobalInfo.set(kMenuOrientation, core::Value(1));
  // The new mode is written first, because the menu acts on it when this notification arrives.
  core::NotificationCenter::defaultCenter().post(kNotifyCloseUnitPicker);
  EXPECT_EQ(menu->orientation(), core::DeviceOrientation::Portrait);
  gGlobalInfo.set(kMenuOrientation, core::Value(2));
  core::NotificationCenter::defaultCenter().post(kNotifyCloseUnitPicker);
  // Choosing mode 2 turns to LandscapeLeft, whereas starting in it kept the stored LandscapeRight.
  EXPECT_EQ(menu->orientation(), core::DeviceOrientation::LandscapeLeft);
  gGlobalInfo.set(kMenuOrientation, core::Value(0));
  core::NotificationCenter::defaultCenter().post(kNotifyCloseUnitPicker);
  EXPECT_EQ(menu->orientation(), core::DeviceOrientation::LandscapeLeft);  // auto waits for the device
}

TEST_F(MenuTest, AfterOkTurningTheDeviceChangesNothing) {
  openMenu();
  tap(okButtonCentre());
  // Mode 0 would follow this turn while the menu is open; after OK the menu is still on screen,
  // closing, but keeps its orientation.
  postOrientation(3);
  advance(0.3);
  EXPECT_EQ(menu->orientation(), core::DeviceOrientation::Portrait);
}

}  // namespace
}  // namespace menutest
