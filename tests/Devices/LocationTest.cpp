// The simulated heading and position, and what a location manager delivers from them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "DeviceTestSupport.h"
#include "Platform/Devices/CsvRecording.h"
#include "Platform/Devices/LocationManager.h"
#include "Platform/Devices/LocationSimulator.h"
#include "Platform/Devices/MotionSimulator.h"

namespace {

using dev::DeviceAttitude;

// Members are built from top to bottom, sim from motion and manager from sim, and destroyed in
// reverse, so the manager goes before the simulators. Each test gets a fresh set and moves time
// itself through loop.advance.
class LocationTest : public ::testing::Test {
 protected:
  devtest::ManualLoop loop;
  std::shared_ptr<dev::MotionSimulator> motion = std::make_shared<dev::MotionSimulator>();
  std::shared_ptr<dev::LocationSimulator> sim = std::make_shared<dev::LocationSimulator>(motion);
  dev::LocationManager manager{sim};
  std::vector<dev::Heading> headings;
  // Each entry pairs a delivered position with the one the callback was given as its predecessor,
  // which is empty for a first delivery.
  std::vector<std::pair<dev::Location, std::optional<dev::Location>>> locations;
  std::vector<int> errors;
  std::vector<int> statuses;

  void SetUp() override {
    // 20 is the level part towards north and 44 the downward part, so a flat device pointing north
    // expects (0, 20, -44). The field values expected further down are worked out from these two
    // numbers.
    sim->setEarthField(20, 44);
    sim->setDeclination(2);
    wire(manager);
  }
  // Kept apart from SetUp so that a test with its own manager can record into the same vectors.
  // The lambdas hold a pointer to the fixture, so a wired manager must not outlive it.
  void wire(dev::LocationManager& m) {
    m.onUpdateHeading = [this](const dev::Heading& h) { headings.push_back(h); };
    m.onUpdateLocation = [this](const dev::Location& l, const std::optional<dev::Location>& old) {
      locations.emplace_back(l, old);
    };
    m.onFail = [this](int code) { errors.push_back(code); };
    m.onChangeAuthorization = [this](int status) { statuses.push_back(status); };
  }
};

// The same field is read in five poses. With the top to the east, the left side points north and
// the 20 turns up as x = -20. Upright and facing north, the top points up and the back of the
// device north, so the 44 moves to y = -44 and the 20 to z = -20. At yaw -30 the level part splits
// into 20 * sin 30 = 10 and 20 * cos 30 = 20 * sqrt(0.75).
TEST_F(LocationTest, TheFieldIsTheEarthsSeenInTheDevicesAxes) {
  struct Case {
    const char* what;
    DeviceAttitude attitude;
    double heading, x, y, z;
  };
  const Case cases[] = {
      {"flat, top to the north", {}, 0, 0, 20, -44},
      {"flat, top to the east", {.yaw = 90}, 90, -20, 0, -44},
      {"flat, top to the south", {.yaw = 180}, 180, 0, -20, -44},
      {"upright portrait facing north", {.held = core::DeviceOrientation::Portrait}, 0, 0, -44, -20},
      {"turned past north", {.yaw = -30}, 330, 10, 20 * std::sqrt(0.75), -44},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    motion->setAttitude(c.attitude);
    auto h = sim->heading(0);
    ASSERT_TRUE(h);
    EXPECT_NEAR(h->magneticHeading, c.heading, 1e-9);
    // The declination of 2 from SetUp is added to the magnetic heading and the sum wrapped at 360,
    // so 330 becomes 332.
    EXPECT_NEAR(h->trueHeading, std::fmod(c.heading + 2, 360), 1e-9);
    EXPECT_NEAR(h->x, c.x, 1e-9);
    EXPECT_NEAR(h->y, c.y, 1e-9);
    EXPECT_NEAR(h->z, c.z, 1e-9);
  }
}

TEST_F(LocationTest, TrueNorthNeedsAuthorisedLocationServices) {
  struct Case {
    bool services;
    int status;
    bool trueHeadingValid;
  };
  // Statuses 3 and 4 give access, 0 and 2 do not, and the last row shows that switched-off
  // location services outweigh a granted status.
  const Case cases[] = {
      {true, 4, true}, {true, 3, true}, {true, 0, false}, {true, 2, false}, {false, 4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.services << "/" << c.status);
    sim->setLocationServicesEnabled(c.services);
    sim->setAuthorizationStatus(c.status);
    // An unknown true heading is negative, so the sign tells whether it is valid. The heading
    // itself is expected in all five rows, since the magnetic part needs no permission; the
    // position on the next line is missing altogether without it.
    EXPECT_EQ(sim->heading(0)->trueHeading >= 0, c.trueHeadingValid);
    EXPECT_EQ(sim->location(0).has_value(), c.trueHeadingValid);
  }
}

TEST_F(LocationTest, HeadingsArriveWhenTheyMovePastTheFilter) {
  manager.setHeadingFilter(5);
  manager.startUpdatingHeading();
  // The step goes slightly past 0.05 s so that an update due at 0.05 falls inside it and does not
  // hang on rounding at the edge.
  loop.advance(0.051);
  ASSERT_EQ(headings.size(), 1u);
  motion->turn(3);  // within the filter
  // Long enough for several updates, so the unchanged count shows that the filter held the heading
  // back and not that no update was due yet.
  loop.advance(0.2);
  EXPECT_EQ(headings.size(), 1u);
  // turn sets the heading and does not add to the earlier 3: the delivered value is 6, not 9. The
  // filter compares it with the last delivered heading, 0, and 6 is past 5.
  motion->turn(6);
  loop.advance(0.05);
  ASSERT_EQ(headings.size(), 2u);
  EXPECT_NEAR(headings[1].magneticHeading, 6, 1e-9);
  EXPECT_NEAR(manager.heading()->magneticHeading, 6, 1e-9);

  manager.stopUpdatingHeading();
  motion->turn(90);
  loop.advance(1);
  EXPECT_EQ(headings.size(), 2u);
}

TEST_F(LocationTest, WithoutAFilterEveryFieldChangeArrives) {
  manager.setHeadingFilter(dev::LocationManager::kFilterNone);
  manager.startUpdatingHeading();
  loop.advance(0.051);
  // The offset changes z from -44 to -44 + 300 = 256. On a flat device that part is vertical, so
  // the magnetic heading stays at 0 and a comparison of headings alone would miss the change.
  sim->setFieldOffset({0, 0, 300});  // a magnet next to the device: the heading stays
  loop.advance(0.05);
  ASSERT_EQ(headings.size(), 2u);
  EXPECT_NEAR(headings[1].z, 256, 1e-9);
  // Having no filter does not mean repeating: a second with nothing changed adds no delivery.
  loop.advance(1);
  EXPECT_EQ(headings.size(), 2u);
}

// The sources of the field give way to each other in order: a running replay comes before a set
// field, and a set field before the earth's. The offset of 100 on z is added to whichever is in
// use.
TEST_F(LocationTest, ASetOrReplayedFieldStandsInForTheEarthsAndTheMagnetAddsToIt) {
  sim->setFieldOffset({0, 0, 100});
  ASSERT_TRUE(sim->setFieldOverride(dev::Vector3{12.34, -4, 38.9}));
  motion->setAttitude({.yaw = 90});  // turning the phone leaves a set field as it is
  auto h = sim->heading(0);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->x, 12.34);
  EXPECT_EQ(h->y, -4);
  EXPECT_NEAR(h->z, 138.9, 1e-9);
  // A field with a NaN in it is refused as a whole, and the one set before stays in force.
  EXPECT_FALSE(sim->setFieldOverride(dev::Vector3{std::nan(""), 0, 0}));
  EXPECT_EQ(sim->heading(0)->x, 12.34);

  // A replay (time, x, y, z) from now, once; then the set field again.
  ASSERT_FALSE(sim->replayField(dev::CsvRecording::parse("0,1,2,3\n", 4)));
  // A single row was refused above, while two rows are enough. The replay starts at the loop's
  // present time, with each row held until the next: at 0.5 s the first row gives x = 1, at 1.5 s
  // the second gives z = 6 + 100 = 106.
  ASSERT_TRUE(sim->replayField(dev::CsvRecording::parse("t,x,y,z\n0,1,2,3\n1,4,5,6\n", 4)));
  loop.advance(0.5);
  EXPECT_EQ(sim->heading(loop.clock.now())->x, 1);
  loop.advance(1);
  EXPECT_EQ(sim->heading(loop.clock.now())->z, 106);
  // The last row is held for one more row interval, so the replay ends at 2 s. At 2.5 s the set
  // field is back.
  loop.advance(1);
  EXPECT_EQ(sim->heading(loop.clock.now())->x, 12.34);
  // "field earth": the earth's field, turned with the phone, plus the magnet.
  ASSERT_TRUE(sim->setFieldOverride(std::nullopt));
  // The yaw of 90 set earlier still holds, so the earth's field reads x = -20 again and z = -44 +
  // 100 = 56.
  h = sim->heading(loop.clock.now());
  EXPECT_NEAR(h->x, -20, 1e-9);
  EXPECT_NEAR(h->z, 56, 1e-9);
}

// heading() keeps the last value across a stop, so having one does not tell whether it is current.
// hasHeadingSinceStart() answers that: a start and a stop both leave it false until the next
// delivery of a running manager.
TEST_F(LocationTest, TheManagerKnowsWhetherItsHeadingCameInSinceItStarted) {
  manager.setHeadingFilter(dev::LocationManager::kFilterNone);
  EXPECT_FALSE(manager.hasHeadingSinceStart());
  manager.startUpdatingHeading();
  EXPECT_FALSE(manager.hasHeadingSinceStart());
  loop.advance(0.06);
  EXPECT_TRUE(manager.hasHeadingSinceStart());
  // Stopped, the last heading stays but is no longer live; started again, not until one comes.
  manager.stopUpdatingHeading();
  EXPECT_TRUE(manager.heading().has_value());
  EXPECT_FALSE(manager.hasHeadingSinceStart());
  manager.startUpdatingHeading();
  EXPECT_FALSE(manager.hasHeadingSinceStart());
  loop.advance(0.06);
  EXPECT_TRUE(manager.hasHeadingSinceStart());
}

TEST_F(LocationTest, NoMagnetometerNoHeadings) {
  sim->setHeadingAvailable(false);
  EXPECT_FALSE(sim->heading(0));
  // Starting without a magnetometer leaves the manager silent: no heading comes during the whole
  // second.
  manager.startUpdatingHeading();
  loop.advance(1);
  EXPECT_TRUE(headings.empty());
}

TEST_F(LocationTest, PositionsCarryTheOneBefore) {
  manager.startUpdatingLocation();
  loop.advance(0.051);
  ASSERT_EQ(locations.size(), 1u);
  EXPECT_FALSE(locations[0].second);
  sim->setLocation({-33.8568, 151.2153, 5, 10, 10, 0});
  loop.advance(0.05);
  ASSERT_EQ(locations.size(), 2u);
  EXPECT_DOUBLE_EQ(locations[1].first.latitude, -33.8568);
  ASSERT_TRUE(locations[1].second);
  // The predecessor is the position delivered before, here the simulator's initial one, and not a
  // copy of the new one.
  EXPECT_DOUBLE_EQ(locations[1].second->latitude, locations[0].first.latitude);
}

TEST_F(LocationTest, TheDistanceFilterHoldsSmallMoves) {
  sim->setLocation({50.0, 8.0, 0, 5, 5, 0});
  manager.setDistanceFilter(100);
  manager.startUpdatingLocation();
  loop.advance(0.051);
  sim->setLocation({50.0005, 8.0, 0, 5, 5, 0});  // about 56 m north
  loop.advance(0.5);
  EXPECT_EQ(locations.size(), 1u);
  // The distance counts from the last delivered position, 50.0, and not from the held-back
  // 50.0005. Measured from there, this step would again be about 56 m and stay below the filter of
  // 100.
  sim->setLocation({50.0010, 8.0, 0, 5, 5, 0});  // about 111 m
  loop.advance(0.05);
  EXPECT_EQ(locations.size(), 2u);
}

TEST_F(LocationTest, AskingForPermissionWaitsForTheAnswer) {
  sim->setAuthorizationStatus(dev::kLocationAuthorizationNotDetermined);
  sim->setAuthorizationAnswer(dev::kLocationAuthorizationWhenInUse);
  dev::LocationManager asking(sim);  // made after the status is set
  // The fixture's own manager writes to the same vectors, so the counts below also show that it
  // reports nothing of its own while idle.
  wire(asking);
  asking.startUpdatingLocation();
  // An undecided permission is neither a refusal nor a grant: the start stays pending without a
  // position, an error or a status change.
  loop.advance(0.5);
  EXPECT_TRUE(locations.empty());
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(statuses.empty());

  asking.requestWhenInUseAuthorization();
  EXPECT_TRUE(statuses.empty());  // answered on the next turn
  loop.advance(0.051);
  EXPECT_EQ(statuses, (std::vector<int>{dev::kLocationAuthorizationWhenInUse}));
  // The start made before the question takes effect once access is given; no second
  // startUpdatingLocation is needed.
  EXPECT_EQ(locations.size(), 1u);
}

TEST_F(LocationTest, DeniedAccessIsReportedOncePerStart) {
  sim->setAuthorizationStatus(dev::kLocationAuthorizationNotDetermined);
  sim->setAuthorizationAnswer(dev::kLocationAuthorizationDenied);
  dev::LocationManager asking(sim);  // made after the status is set
  wire(asking);
  asking.requestWhenInUseAuthorization();
  asking.startUpdatingLocation();
  // The second spans many updates, yet the refusal is reported a single time for this start.
  loop.advance(1);
  EXPECT_EQ(statuses, (std::vector<int>{dev::kLocationAuthorizationDenied}));
  EXPECT_EQ(errors, (std::vector<int>{dev::kLocationErrorDenied}));
  EXPECT_TRUE(locations.empty());

  asking.stopUpdatingLocation();
  sim->setAuthorizationStatus(dev::kLocationAuthorizationWhenInUse);
  // The status now allows access, so the second denial comes from the switched-off services alone.
  // It is reported again because this is a new start.
  sim->setLocationServicesEnabled(false);
  asking.startUpdatingLocation();
  loop.advance(1);
  EXPECT_EQ(errors, (std::vector<int>{dev::kLocationErrorDenied, dev::kLocationErrorDenied}));
}

TEST_F(LocationTest, InjectedErrorsReachManagersThatAreUpdating) {
  dev::LocationManager idle(sim);
  int idleErrors = 0;
  idle.onFail = [&](int) { ++idleErrors; };
  sim->injectError(dev::kLocationErrorNetwork);  // before anyone updates: nobody hears it
  manager.startUpdatingHeading();
  loop.advance(0.2);
  sim->injectError(dev::kLocationErrorHeadingFailure);
  sim->injectError(dev::kLocationErrorNetwork);
  loop.advance(0.2);
  // The manager is updating headings only, and still hears the network error. The two arrive in
  // the order they were injected, and the one injected before the start is not saved up for later.
  EXPECT_EQ(errors,
            (std::vector<int>{dev::kLocationErrorHeadingFailure, dev::kLocationErrorNetwork}));
  EXPECT_EQ(idleErrors, 0);
}

TEST_F(LocationTest, ACallbackMayReleaseItsManager) {
  auto owned = std::make_unique<dev::LocationManager>(sim);
  int calls = 0;
  owned->onUpdateHeading = [&](const dev::Heading&) {
    ++calls;
    // This destroys the manager, and with it the callback that is running, so nothing captured may
    // be used after this line. The manager in turn must not touch its own members once the
    // callback returns.
    owned.reset();
  };
  owned->onUpdateLocation = [&](const dev::Location&, const std::optional<dev::Location>&) {
    ++calls;
  };
  owned->startUpdatingHeading();
  owned->startUpdatingLocation();
  loop.advance(1);
  // The position due from the same start must not arrive after the release, so the count stays at
  // one.
  EXPECT_EQ(calls, 1);
}

TEST_F(LocationTest, ReplaysRecordedHeadingsAndPositions) {
  ASSERT_TRUE(sim->replayHeadings(dev::CsvRecording::parse(
      "time,magnetic,true,accuracy,x,y,z\n0,10,12,5,1,2,3\n0.5,20,22,5,4,5,6\n", 7)));
  ASSERT_TRUE(
      sim->replayLocations(dev::CsvRecording::parse("0,1.5,2.5,3,4\n0.5,5.5,6.5,7,8\n", 5)));
  manager.setHeadingFilter(dev::LocationManager::kFilterNone);
  manager.startUpdatingHeading();
  manager.startUpdatingLocation();
  // At 0.75 s both rows of each recording have had their turn. The header line before the headings
  // is skipped, and the positions do without one.
  loop.advance(0.75);
  ASSERT_EQ(headings.size(), 2u);
  EXPECT_EQ(headings[1].trueHeading, 22);
  EXPECT_EQ(headings[1].z, 6);
  ASSERT_EQ(locations.size(), 2u);
  EXPECT_EQ(locations[1].first.longitude, 6.5);
  loop.advance(1);  // over: the simulation again
  ASSERT_EQ(headings.size(), 3u);
  EXPECT_NEAR(headings[2].magneticHeading, 0, 1e-9);
  EXPECT_FALSE(sim->replayHeadings(dev::CsvRecording::parse("0,1,2,3,4,5,6\n", 7)));  // one row
}

}  // namespace

namespace {

// The comparison with the last delivered reading starts afresh at each start; otherwise a device
// that has not moved would stay silent after a restart.
TEST_F(LocationTest, AStartDeliversTheCurrentReadingsEvenWhenUnchanged) {
  manager.startUpdatingHeading();
  manager.startUpdatingLocation();
  loop.advance(0.051);
  ASSERT_EQ(headings.size(), 1u);
  ASSERT_EQ(locations.size(), 1u);
  manager.stopUpdatingHeading();
  manager.stopUpdatingLocation();
  loop.advance(1);
  // Back after a pause with nothing moved: the owner still hears where it stands, once.
  manager.startUpdatingHeading();
  manager.startUpdatingLocation();
  loop.advance(1);
  EXPECT_EQ(headings.size(), 2u);
  EXPECT_EQ(locations.size(), 2u);
}

TEST_F(LocationTest, ATrueHeadingThatBecomesKnownOrMovesIsReported) {
  // The filter applies to the true heading as well as to the magnetic one. From 2 to 10 passes it
  // although the magnetic heading stays at 0, while from 10 to 10.5 is less than 1.
  manager.setHeadingFilter(1);
  sim->setAuthorizationStatus(dev::kLocationAuthorizationDenied);
  manager.startUpdatingHeading();
  loop.advance(0.051);
  ASSERT_EQ(headings.size(), 1u);
  EXPECT_EQ(headings[0].trueHeading, -1);
  // Access given: the magnetic heading stays, the true one becomes known.
  sim->setAuthorizationStatus(dev::kLocationAuthorizationWhenInUse);
  loop.advance(0.05);
  ASSERT_EQ(headings.size(), 2u);
  EXPECT_NEAR(headings[1].trueHeading, 2, 1e-9);
  // Another place with another declination: only the true heading moves.
  EXPECT_TRUE(sim->setDeclination(10));
  loop.advance(0.05);
  ASSERT_EQ(headings.size(), 3u);
  EXPECT_NEAR(headings[2].trueHeading, 10, 1e-9);
  EXPECT_TRUE(sim->setDeclination(10.5));  // within the filter
  loop.advance(0.2);
  EXPECT_EQ(headings.size(), 3u);
}

TEST_F(LocationTest, OnlyRealPlacesAndDeclinationsAreTaken) {
  EXPECT_TRUE(sim->setPosition(-33.8568, 151.2153, 25));
  EXPECT_EQ(sim->position().horizontalAccuracy, 25);
  const double altitude = sim->position().altitude;
  // Without an accuracy argument the accuracy set earlier stays, and so does the altitude.
  EXPECT_TRUE(sim->setPosition(10, 20));
  EXPECT_EQ(sim->position().horizontalAccuracy, 25);
  EXPECT_EQ(sim->position().altitude, altitude);
  const struct {
    double latitude, longitude;
    std::optional<double> accuracy;
  } refused[] = {{90.5, 0, {}}, {0, -181, {}}, {NAN, 0, {}}, {0, INFINITY, {}}, {0, 0, -1.0}, {0, 0, NAN}};
  for (const auto& r : refused) {
    EXPECT_FALSE(sim->setPosition(r.latitude, r.longitude, r.accuracy)) << r.latitude << " " << r.longitude;
    // A refusal leaves the whole position as it was, also when just the accuracy is bad, as in the
    // last two rows.
    EXPECT_EQ(sim->position().latitude, 10);
    EXPECT_EQ(sim->position().longitude, 20);
  }
  for (double d : {181.0, -200.0, double(NAN), double(INFINITY)}) {
    EXPECT_FALSE(sim->setDeclination(d)) << d;
  }
  EXPECT_EQ(sim->declination(), 2);
}

}  // namespace
