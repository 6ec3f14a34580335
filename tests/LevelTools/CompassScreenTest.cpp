// The compass's screen on the fake location service: what it shows for headings and positions,
// the card's turn, phones without a compass or without access, errors, the lifecycle, the maps
// link, help bubbles and the layout of the panel.
#include <any>
#include <cmath>
#include <numbers>

#include "App/AppConfiguration.h"
#include "App/SettingsKeys.h"
#include "Common/CustomAlertView.h"
#include "Common/LedScreenView.h"
#include "Common/NinePatchImageView.h"
#include "Common/TooltipView.h"
#include "CompassTestSupport.h"
#include "LevelTools/CompassSettingsView.h"
#include "LevelTools/CompassViewController.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Devices/LocationManager.h"
#include "Platform/Devices/MotionSimulator.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/LayerAnimation.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The presentation's turn in degrees and its scale.
struct Turn {
  double degrees, scale;
};
// Reads the turn from the first row of the matrix: atan2 gives an angle from -180 to 180, so a
// card turned by -350 reads as 10. The length of that row is 1 for a pure rotation and drops if an
// animation blends the matrix entries instead of the angle, which is what the size checks look
// for.
Turn turnOf(const gfx::AffineTransform& t) {
  return {std::atan2(t.b, t.a) * 180 / kPi, std::hypot(t.a, t.b)};
}

// Each test works on a freshly booted application. Tests set the simulators first where the
// compass must find a state on opening, then call open(), then move the clock by hand, since
// readings arrive only as it advances. A few build their own controller instead, to look at the
// view before any time has passed.
class CompassTest : public compasstest::CompassScreenTest {
 protected:
  void SetUp() override {
    boot();
    // A fatal assertion inside boot() ends only boot() itself, so the failure has to be looked for
    // here before anything uses the application.
    ASSERT_FALSE(HasFatalFailure());
    // Added after the boot, so posts made during the launch are not counted.
    headingTypePosts = core::NotificationCenter::defaultCenter().addObserver(
        kNotifyUpdateCompassHeadingType, [this](const core::Notification&) { ++posts; });
  }
  // The assertion ends only this helper on failure. It also fails when the compass tool has a
  // controller whose view is not a CompassView.
  void open() {
    chooseCompass();
    ASSERT_NE(compass(), nullptr);
  }
  // Lays the phone flat facing `magnetic` degrees and lets the next polls deliver it.
  void face(double magnetic) {
    turnTo(magnetic);
    wait(0.1);
  }
  // Changes only the yaw and leaves the clock alone, so a test can step up to the exact moment the
  // screen reacts. face() is the variant that also waits.
  void turnTo(double magnetic) {
    dev::DeviceAttitude a = motion().attitude();
    a.yaw = magnetic;
    motion().setAttitude(a);
  }
  // Looked up through the host on every call, so it stays right after a test replaces the host. It
  // needs a booted one.
  dev::MotionSimulator& motion() const { return *host->session().fakes().motion; }

  int posts = 0;
  core::Subscription headingTypePosts;
};

TEST_F(CompassTest, ShowsTheHeadingItsSectorAndThePosition) {
  location().setPosition(-33.8568, 151.2153);
  open();
  // True north is the default: magnetic 88 plus the simulator's declination of 2.
  struct Case {
    double magnetic;
    const char* shown;
  } cases[] = {{88, "90~ EAST"}, {21, "23~ NORTH"}, {336.4, "338~ NORTH WEST"}, {357.6, "360~ NORTH"},
               {336.5, "339~ NORTH"}};
  // The declination is added before rounding: 336.4 becomes 338.4 and shows 338, still north west,
  // while 336.5 becomes 338.5, rounds up to 339 and is north. 357.6 becomes 359.6 and shows 360,
  // not 0.
  for (const auto& c : cases) {
    face(c.magnetic);
    EXPECT_EQ(heading(), c.shown) << c.magnetic;
  }
  // For the latitude, 0.8568 of a degree is 51.408 minutes, and 0.408 of a minute is 24.48
  // seconds. The longitude gives 12.918 minutes and 55.08 seconds in the same way.
  EXPECT_EQ(position(), "-33~ 51' 24.48\" / 151~ 12' 55.08\"");
  // Magnetic north, as the picker stores it and closes: the declination no longer counts.
  gGlobalInfo.set(kSettingCompassHeadingType, core::Value(1));
  // Posted after the type is stored, so whoever handles the close finds the new type. With true
  // north still in force the next heading would read 102.
  core::NotificationCenter::defaultCenter().post(kNotifyCloseUnitPicker);
  face(100);
  EXPECT_EQ(heading(), "100~ EAST");
}

TEST_F(CompassTest, BeforeAnyReadingBothScreensSayNotAvailable) {
  location().setHeadingAvailable(true);
  // Built directly rather than through the menu, and the clock is never advanced, so no reading
  // can have reached the labels.
  auto controller = std::make_shared<CompassViewController>();
  auto* view = dynamic_cast<CompassView*>(controller->view().get());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->tag(), kToolViewTag);
  EXPECT_EQ(view->orientation(), core::DeviceOrientation::Portrait);
  EXPECT_EQ(view->getController(), controller.get());
  EXPECT_EQ(view->rawDataLabel()->text(), "N/A");
  // The degree sign has a label of its own and stays empty, otherwise the screen would read
  // "N/A~".
  EXPECT_EQ(view->degreeLabel()->text(), "");
  EXPECT_EQ(view->nominalLabel()->text(), "N/A");
  EXPECT_EQ(view->latLabel()->text(), "N/A");
  EXPECT_EQ(view->longLabel()->text(), "N/A");
  ASSERT_NE(view->locationManager(), nullptr);
  // Both updates already run, so the "N/A" texts come from the missing reading and not from a
  // service that was never started.
  EXPECT_TRUE(view->locationManager()->isUpdatingHeading());
  EXPECT_TRUE(view->locationManager()->isUpdatingLocation());
}

TEST_F(CompassTest, AnUnknownTrueHeadingShowsTheMagneticOneAndNothingValidChangesNothing) {
  open();
  face(40);
  EXPECT_EQ(heading(), "42~ NORTH EAST");
  // Replayed headings: first no true heading (no position yet), then neither is valid.
  ASSERT_TRUE(location().replayHeadings(dev::CsvRecording::parse("0,120,-1,5,0,20,-44\n"
                                                                  "0.5,-1,-1,-1,0,20,-44\n"
                                                                  "10,-1,-1,-1,0,20,-44\n",
                                                                  7)));
  // At 0.2 seconds only the first row is due. Its true heading is -1, so the magnetic 120 shows
  // although true north is chosen. The second row, at 0.5, falls inside the next wait, and the
  // last one lies beyond the end of the test.
  wait(0.2);
  EXPECT_EQ(heading(), "120~ SOUTH EAST");
  const gfx::AffineTransform card = compass()->faceView()->transform();
  // The card turns against the heading, which brings the value being faced to the top.
  EXPECT_NEAR(turnOf(card).degrees, -120, 1e-4);
  wait(0.5);
  EXPECT_EQ(heading(), "120~ SOUTH EAST");
  // The whole matrix is compared exactly: a reading with nothing valid must not turn the card even
  // slightly.
  EXPECT_EQ(compass()->faceView()->transform(), card);
}

TEST_F(CompassTest, TheCardTakesTheShortWayRoundAndKeepsItsSize) {
  open();
  face(348);  // shows 350
  wait(1);
  // A heading of 350 turns the card by -350 degrees, which is the same as 10.
  EXPECT_NEAR(turnOf(compass()->faceView()->layer().presentationState().transform).degrees, 10, 1e-3);

  // From 350 to 10: 20 degrees through north, not 340 the long way.
  turnTo(8);
  // Steps by a millisecond until the label changes, because the turn begins with that update and
  // the samples below are timed from it. The limit of one second keeps a reading that never comes
  // from looping for ever, and the assertion after the loop tells the two endings apart.
  const double start = now();
  while (compass()->rawDataLabel()->text() != "10" && now() < start + 1) host->clock().advance(0.001);
  ASSERT_EQ(compass()->rawDataLabel()->text(), "10");
  const double began = now();
  struct Sample {
    double at, degrees;
  } samples[] = {{0.125, 0}, {0.0625, 5}, {0.1875, -5}, {0.3, -10}};
  // The card goes from 10 to -10 at an even pace in a quarter of a second, which is 80 degrees a
  // second: 5 after 0.0625 s, 0 after 0.125 s, and at rest by 0.3 s. A millisecond's error in the
  // start is worth 0.08 degrees, within the tolerance of 0.2.
  for (const auto& s : samples) {
    const Turn t = turnOf(compass()->faceView()->layer().presentationState(began + s.at).transform);
    EXPECT_NEAR(t.degrees, s.degrees, 0.2) << s.at;
    EXPECT_NEAR(t.scale, 1, 1e-6) << s.at;
  }

  // Half a turn keeps the card's size all the way.
  wait(1);
  // The shown heading goes from 10 to 190, exactly half a turn. Blending the two opposite matrices
  // entry by entry would shrink the card to nothing midway. The scale must be 1 at every moment,
  // so the exact start of the turn does not matter here.
  turnTo(188);
  host->clock().advance(0.1);
  const double half = now();
  for (double at : {0.05, 0.1, 0.125, 0.2}) {
    EXPECT_NEAR(turnOf(compass()->faceView()->layer().presentationState(half + at).transform).scale, 1, 1e-6) << at;
  }
}

TEST_F(CompassTest, TheGlowPulsesForEver) {
  open();
  ui::Layer& glow = compass()->glowView()->layer();
  ASSERT_NE(glow.animationForKey("glow"), nullptr);
  // The view's own alpha stays at 1; only the presentation of the layer moves.
  EXPECT_EQ(compass()->glowView()->alpha(), 1.0f);
  // Any full cycle of 1.5 s: 1 at its start, 0 halfway, back to 1.
  const double t0 = now();
  const float start = glow.presentationState(t0).opacity;
  EXPECT_NEAR(glow.presentationState(t0 + 0.75).opacity, 1 - start, 1e-3);
  EXPECT_NEAR(glow.presentationState(t0 + 1.5).opacity, start, 1e-3);
  EXPECT_NEAR(glow.presentationState(t0 + 1500.0).opacity, start, 1e-3);
}

TEST_F(CompassTest, WithoutHeadingHardwareThereIsNoManagerAndABoxAfterASecondAndAHalf) {
  location().setHeadingAvailable(false);
  auto controller = std::make_shared<CompassViewController>();
  auto* view = dynamic_cast<CompassView*>(controller->view().get());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->locationManager(), nullptr);
  // The two steps bracket the delay: no box at 1.4 seconds, a box at 1.5.
  host->clock().advance(1.4);
  EXPECT_FALSE(shows(CompassView::kNoHeadingMessage));
  host->clock().advance(0.1);
  EXPECT_TRUE(shows(CompassView::kNoHeadingMessage));
  EXPECT_TRUE(shows("Close"));
  // Nothing to read: the screens keep "N/A"; the map opens the origin.
  face(90);
  EXPECT_EQ(view->rawDataLabel()->text(), "N/A");
  EXPECT_EQ(view->latLabel()->text(), "N/A");
  view->onMapsApp();
  ASSERT_EQ(urls().opened().size(), 1u);
  EXPECT_EQ(urls().opened()[0], AppConfiguration::current().mapsWebBase + "/maps?q=0.000000,0.000000");
  // Returning to the foreground still tells the settings the type may have changed.
  view->applicationWillEnterForeground();
  // Exactly one post, even though there is no manager to restart.
  EXPECT_EQ(posts, 1);
}

TEST_F(CompassTest, ACompassThatGoesBeforeTheBoxShowsNone) {
  location().setHeadingAvailable(false);
  auto controller = std::make_shared<CompassViewController>();
  ASSERT_NE(controller->view(), nullptr);
  host->clock().advance(1.0);
  // Gives up the test's hold on the controller half a second before the box is due. The clock then
  // runs well past that moment, so a delayed call that outlived the view would show itself.
  controller.reset();
  host->clock().advance(2.0);
  EXPECT_FALSE(shows(CompassView::kNoHeadingMessage));
}

TEST_F(CompassTest, DeniedAccessForcesMagneticNorthAndKeepsThePositionNotAvailable) {
  // Set before opening, so the compass meets the refusal when it is made.
  location().setAuthorizationStatus(dev::kLocationAuthorizationDenied);
  open();
  EXPECT_FALSE(gIsHeadingAvailable);
  EXPECT_EQ(gGlobalInfo[kSettingCompassHeadingType].intValue(), 1);
  // The manager exists and still delivers headings; only the position is held back.
  EXPECT_FALSE(compass()->locationManager()->isUpdatingLocation());
  face(75);
  // Magnetic: the declination is not added.
  EXPECT_EQ(heading(), "75~ EAST");
  EXPECT_EQ(position(), "N/A / N/A");
}

TEST_F(CompassTest, ErrorsFromTheServiceAndWhatTheyChange) {
  struct Case {
    int code;
    const char* message;  // nullptr: no box
    bool availableAfter, locationAfter;
  } cases[] = {
      {0, nullptr, true, true},
      {3, "The heading could not be determined.", true, true},
      {7, nullptr, true, true},
      {2, "Your location could not be determined.\nThe network was unavailable or a network error occurred.", false,
       false},
      {1, "Access to the location service was denied by the user.", false, false},
  };
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // Puts back what an earlier error may have switched off, so each case starts from the same
    // state and the order of the cases does not matter.
    gIsHeadingAvailable = true;
    compass()->locationManager()->startUpdatingLocation();
    location().injectError(c.code);
    wait(0.1);
    if (c.message) {
      EXPECT_TRUE(shows(c.message));
      EXPECT_TRUE(shows("Close"));
    }
    EXPECT_EQ(gIsHeadingAvailable, c.availableAfter);
    EXPECT_EQ(compass()->locationManager()->isUpdatingLocation(), c.locationAfter);
    // No error stops the heading, not even a refused location.
    EXPECT_TRUE(compass()->locationManager()->isUpdatingHeading());
    // The box must be gone before the next round, or its "Close" button would answer for a case
    // that should show one of its own.
    closeBoxes();
    EXPECT_FALSE(shows("Close"));
  }
}

TEST_F(CompassTest, AccessWithdrawnWhileRunningStopsThePositionWithTheDenialBox) {
  open();
  face(10);
  // Makes sure there was a position to lose, so the later "N/A" proves that it was cleared.
  ASSERT_NE(compass()->latLabel()->text(), "N/A");
  run("location-auth 2\nwait 0.2");
  EXPECT_TRUE(shows("Access to the location service was denied by the user."));
  EXPECT_FALSE(gIsHeadingAvailable);
  EXPECT_FALSE(compass()->locationManager()->isUpdatingLocation());
  // Back from the home screen with access still withdrawn: positions cleared, magnetic forced.
  run("key home");
  EXPECT_EQ(position(), "N/A / N/A");
  EXPECT_EQ(gGlobalInfo[kSettingCompassHeadingType].intValue(), 1);
  EXPECT_TRUE(compass()->locationManager()->isUpdatingHeading());
  // Access given again: the next return restarts the position.
  run("location-auth 4\nkey home\nwait 0.2");
  // Both the flag and the position updates recover without the compass being opened again. The
  // wait lets a new position arrive to replace the "N/A" texts.
  EXPECT_TRUE(gIsHeadingAvailable);
  EXPECT_TRUE(compass()->locationManager()->isUpdatingLocation());
  EXPECT_EQ(position(), "48~ 51' 30.24\" / 2~ 17' 40.20\"");
}

TEST_F(CompassTest, UpdatesRunUnderTheMenuAndStopOnlyInTheBackground) {
  open();
  // Kept to compare after the trip through the menu: the same manager must still be there, which
  // shows that confirming the compass again does not replace it.
  dev::LocationManager* manager = compass()->locationManager();
  ASSERT_NE(manager, nullptr);
  // The menu pauses the compass, which goes on reading.
  gAppDelegate->showMenu();
  wait(1);
  face(50);
  EXPECT_TRUE(manager->isUpdatingHeading());
  EXPECT_TRUE(manager->isUpdatingLocation());
  EXPECT_EQ(heading(), "52~ NORTH EAST");
  gAppDelegate->menuView()->onOK(core::Value(static_cast<int>(kToolCompass)));
  wait(2);
  ASSERT_EQ(compass()->locationManager(), manager);

  run("key background");
  EXPECT_FALSE(manager->isUpdatingHeading());
  EXPECT_FALSE(manager->isUpdatingLocation());
  // Turned while the updates are stopped, so the screen must keep the old 52. The first reading
  // after the return brings 202, which is 200 plus the declination.
  face(200);
  EXPECT_EQ(heading(), "52~ NORTH EAST");
  // Going to the background posts nothing; the single post counted below belongs to the return.
  EXPECT_EQ(posts, 0);
  run("key foreground\nwait 0.1");
  EXPECT_TRUE(manager->isUpdatingHeading());
  EXPECT_TRUE(manager->isUpdatingLocation());
  EXPECT_EQ(heading(), "202~ SOUTH");
  EXPECT_EQ(posts, 1);
}

TEST_F(CompassTest, ClosingThePickerRestartsTheUpdates) {
  open();
  dev::LocationManager* manager = compass()->locationManager();
  // Stopped by hand, so that updates found running afterwards can only have been started by the
  // notification.
  manager->stopUpdatingHeading();
  manager->stopUpdatingLocation();
  core::NotificationCenter::defaultCenter().post(kNotifyCloseUnitPicker);
  EXPECT_TRUE(manager->isUpdatingHeading());
  EXPECT_TRUE(manager->isUpdatingLocation());
  // Without access only the heading comes back.
  manager->stopUpdatingHeading();
  manager->stopUpdatingLocation();
  // The manager is unchanged, so this flag alone decides whether the position updates come back.
  gIsHeadingAvailable = false;
  core::NotificationCenter::defaultCenter().post(kNotifyCloseUnitPicker);
  EXPECT_TRUE(manager->isUpdatingHeading());
  EXPECT_FALSE(manager->isUpdatingLocation());
}

TEST_F(CompassTest, TheOpenSettingsPageFollowsAForcedType) {
  open();
  auto page = std::make_shared<CompassSettingsView>();
  page->initWithFrame(gfx::Rect(0, 0, 375, 600));
  page->layoutIfNeeded();
  // Lays the page out before each reading, so a changed row has its cell in place. A missing cell
  // or label gives "-", which fails the comparison instead of crashing.
  auto detail = [&] {
    page->layoutIfNeeded();
    ui::TableViewCell* cell = page->settingsTable()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
    return cell && cell->detailTextLabel() ? cell->detailTextLabel()->text() : std::string("-");
  };
  EXPECT_EQ(detail(), "True north");
  location().setAuthorizationStatus(dev::kLocationAuthorizationDenied);
  // The trip to the home screen and back makes the compass notice the refusal and force the type.
  // The test itself never tells the page about it.
  run("key home");
  EXPECT_EQ(detail(), "Magnetic north");
}

TEST_F(CompassTest, TheMapOpensTheLastPositionInSinglePrecision) {
  // Replaces the web base of the maps link through the user defaults, and is removed at the end so
  // that other tests get the usual one.
  core::UserDefaults::standard().setString("kConfigMapsWebBase", "https://maps.example");
  location().setPosition(-33.8568, 151.2153);
  open();
  // Lets the position arrive before the tap; without one the link would point at 0,0.
  wait(0.2);
  tap(*compass()->mapButton());
  ASSERT_EQ(urls().opened().size(), 1u);
  // The nearest single-precision value to 151.2153 prints as 151.215302, so the last digits show
  // that the coordinates passed through a float.
  EXPECT_EQ(urls().opened()[0], "https://maps.example/maps?q=-33.856800,151.215302");
  core::UserDefaults::standard().remove("kConfigMapsWebBase");
}

TEST_F(CompassTest, HelpBubblesPointAtTheInfoAndMapButtons) {
  // Set before opening, so the bubbles are expected without any notification.
  gGlobalInfo.set(kGeneralShowHelp, core::Value(true));
  open();
  ui::View* layout = compass()->layoutView();
  auto* info = dynamic_cast<TooltipView*>(layout->viewWithTag(kFirstTooltipTag));
  auto* map = dynamic_cast<TooltipView*>(layout->viewWithTag(kFirstTooltipTag + 1));
  ASSERT_NE(info, nullptr);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(info->messageLabel().text(), "Tap for info\n& settings");
  EXPECT_EQ(map->messageLabel().text(), "Tap to view map");
  // Both hang below what they point at, their arrows at the top.
  const gfx::Rect infoButton = compass()->infoButton()->frame();
  // The map button sits inside the compass container, so its rectangle must be brought into the
  // layout's coordinates before it can be compared with a bubble there.
  const gfx::Rect mapButton = compass()->mapButton()->convertRectToView(compass()->mapButton()->bounds(), layout);
  EXPECT_NEAR(info->frame().midX(), infoButton.midX(), 1.0);
  EXPECT_GE(info->frame().minY(), infoButton.maxY() - 0.5);
  EXPECT_NEAR(map->frame().midX(), mapButton.midX(), 1.0);
  // This bubble may overlap the lowest quarter of the round area it points at, but must not start
  // higher.
  EXPECT_GE(map->frame().minY(), mapButton.midY() + mapButton.size.height / 4 - 0.5);
  core::NotificationCenter::defaultCenter().post(kNotifyHideHelp);
  EXPECT_EQ(layout->viewWithTag(kFirstTooltipTag), nullptr);
  EXPECT_EQ(layout->viewWithTag(kFirstTooltipTag + 1), nullptr);
  core::NotificationCenter::defaultCenter().post(kNotifyShowHelp);
  // Asked for twice on purpose: showing help that is already visible must leave two bubbles, not
  // four.
  core::NotificationCenter::defaultCenter().post(kNotifyShowHelp);
  int bubbles = 0;
  for (const auto& v : layout->subviews()) bubbles += dynamic_cast<TooltipView*>(v.get()) ? 1 : 0;
  EXPECT_EQ(bubbles, 2);
}

TEST_F(CompassTest, ThePanelLayout) {
  open();
  CompassView& c = *compass();
  const float W = 375;
  // Buttons at the top right; the panel below them.
  EXPECT_EQ(c.menuButton()->frame(), gfx::Rect(W - 44 - 8, 8, 44, 44));
  EXPECT_EQ(c.infoButton()->frame(), gfx::Rect(W - 2 * (44 + 8), 8, 44, 44));
  EXPECT_EQ(c.infoButton()->tag(), CompassView::kInfoButtonTag);
  EXPECT_EQ(c.frameView()->frame(), gfx::Rect(0, 60, W, 667 - 60));
  // The marker's pictures straddle the panel's top edge, centred.
  int straddling = 0;
  for (const auto& v : c.frameView()->subviews()) {
    if (auto* image = dynamic_cast<ui::ImageView*>(v.get())) {
      const gfx::Rect f = image->frame();
      // A top edge at minus half the height puts the picture's middle exactly on the panel's edge.
      EXPECT_FLOAT_EQ(f.minY(), -f.size.height / 2);
      EXPECT_FLOAT_EQ(f.origin.x, std::round((W - f.size.width) / 2));
      ++straddling;
    }
  }
  EXPECT_EQ(straddling, 3);
  // Two LED screens side by side with equal gaps, under the panel's top inset.
  const gfx::Rect left = c.mainLedImageView()->frame(), right = c.positionLedImageView()->frame();
  // The 66 points left over make three equal gaps of 22, with two screens of 154.5 between them.
  EXPECT_FLOAT_EQ(left.size.width, (W - 1.5f * 44) / 2);
  EXPECT_FLOAT_EQ(left.minX(), right.minX() - left.maxX());
  EXPECT_FLOAT_EQ(W - right.maxX(), left.minX());
  EXPECT_EQ(left.minY(), right.minY());
  // The degree sign follows the degrees; the sector sits under them.
  EXPECT_FLOAT_EQ(c.degreeLabel()->frame().minX(), c.rawDataLabel()->frame().maxX());
  EXPECT_FLOAT_EQ(c.nominalLabel()->frame().minY(), c.rawDataLabel()->frame().maxY());
  // The card, the ring and the map button share the middle of a square as wide as the screen,
  // centred between the heading screen and the panel's bottom inset; the card lies under the ring.
  const gfx::Rect box = c.compassContainer()->frame();
  EXPECT_EQ(box.size, gfx::Size(W, W));
  const auto& insets = c.frameView()->getContentSizes();
  ASSERT_TRUE(insets);
  // The fourth inset is the bottom one; the half point allows for rounding to whole points.
  EXPECT_NEAR(box.midY(), (left.maxY() + c.frameView()->bounds().size.height - (*insets)[3]) / 2, 0.5);
  for (ui::View* v : {static_cast<ui::View*>(c.faceView()), static_cast<ui::View*>(c.ringView()),
                      static_cast<ui::View*>(c.mapButton())}) {
    EXPECT_NEAR(v->frame().midX(), W / 2, 0.5);
    EXPECT_NEAR(v->frame().midY(), W / 2, 0.5);
  }
  // Later subviews are drawn over earlier ones, so the order matters: the card, then the ring over
  // it, and the map button on top where it can be tapped.
  const auto& parts = c.compassContainer()->subviews();
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].get(), c.faceView());
  EXPECT_EQ(parts[1].get(), c.ringView());
  EXPECT_EQ(parts[2].get(), c.mapButton());
  // This screen is tall enough for full size. With a scale in place the container's frame could
  // not have matched the full width above.
  EXPECT_TRUE(c.compassContainer()->transform().isIdentity());
}

TEST_F(CompassTest, SmallScreensShrinkTheCompassToNineTenths) {
  // The fixture has already booted the default phone. It must be gone first, because assigning a
  // new host would build the second application while the first still exists.
  host.reset();
  bootOn("iPhone 4");
  ASSERT_FALSE(HasFatalFailure());
  open();
  const gfx::AffineTransform t = compass()->compassContainer()->transform();
  EXPECT_FLOAT_EQ(t.a, 0.9f);
  EXPECT_FLOAT_EQ(t.d, 0.9f);
  // Bounds ignore the transform: the container is still laid out 320 wide and only drawn at 288.
  EXPECT_EQ(compass()->compassContainer()->bounds().size.width, 320);
}

}  // namespace
