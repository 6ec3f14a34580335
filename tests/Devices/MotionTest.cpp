// Gravity, device orientation, recordings and accelerometer updates of the simulated device.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "DeviceTestSupport.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Devices/CsvRecording.h"
#include "Platform/Devices/DeviceAttitude.h"
#include "Platform/Devices/MotionManager.h"
#include "Platform/Devices/MotionSimulator.h"
#include "Platform/Devices/OrientationDetector.h"

namespace {

using dev::DeviceAttitude;
using dev::Vector3;

// Compares component by component, so a failure names the axis that is off.
void expectNear(const Vector3& a, const Vector3& b, double tol = 1e-9) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Gravity is expected as a vector of length 1 in the device's axes. Flat with the screen up it is
// (0, 0, -1) and upright it is (0, -1, 0). The offsets start from the held pose, so the same roll
// moves gravity when the device lies flat but not when it stands upright.
TEST(DeviceAttitude, GravityForEachWayOfHoldingTheDevice) {
  using O = core::DeviceOrientation;
  struct Case {
    const char* what;
    DeviceAttitude attitude;
    Vector3 gravity;
  };
  // sin 45 and cos 45 are both sqrt(0.5), which is what a half-way tilt leaves on each of the two
  // axes it shares.
  const double h = std::sqrt(0.5);
  // 2 degrees is small enough that a wrong sign would hardly show in the large component; the sine
  // part, about 0.035, gives the direction away.
  const double c2 = std::cos(2 * std::numbers::pi / 180), s2 = std::sin(2 * std::numbers::pi / 180);
  const Case cases[] = {
      {"flat, screen up", {}, {0, 0, -1}},
      {"upright portrait", {.held = O::Portrait}, {0, -1, 0}},
      {"upside down", {.held = O::PortraitUpsideDown}, {0, 1, 0}},
      {"standing on its left edge, landscape left", {.held = O::LandscapeLeft}, {-1, 0, 0}},
      {"landscape right", {.held = O::LandscapeRight}, {1, 0, 0}},
      {"face down", {.held = O::FaceDown}, {0, 0, 1}},
      {"flat, top edge raised half way", {.pitch = 45}, {0, -h, -h}},
      {"flat, rolled onto its left edge", {.roll = 90}, {-1, 0, 0}},
      {"upright, top edge tipped back 10 more", {.held = O::Portrait, .pitch = 10},
       {0, -std::cos(10 * std::numbers::pi / 180), std::sin(10 * std::numbers::pi / 180)}},
      {"upright, turned clockwise half way in its plane", {.held = O::Portrait, .inPlane = 45}, {h, -h, 0}},
      {"upright, turned about its long axis: gravity stays", {.held = O::Portrait, .roll = 30}, {0, -1, 0}},
      {"on its left edge, 2 degrees clockwise in its plane", {.held = O::LandscapeLeft, .inPlane = 2}, {-c2, -s2, 0}},
      {"on its right edge, 2 degrees clockwise in its plane", {.held = O::LandscapeRight, .inPlane = 2}, {c2, s2, 0}},
      {"on its left edge, screen tipped back", {.held = O::LandscapeLeft, .roll = 20},
       {-std::cos(20 * std::numbers::pi / 180), 0, std::sin(20 * std::numbers::pi / 180)}},
      {"the heading never changes gravity", {.pitch = 30, .yaw = 123}, {0, -0.5, -std::sqrt(0.75)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expectNear(c.attitude.gravity(), c.gravity);
  }
}

// Each operation sets the model; none adds to what an earlier one left, and a bad value changes
// nothing.
TEST(DeviceAttitude, OperationsSetTheOffsetsAndTheHeading) {
  DeviceAttitude a;
  a.setOffsets(5, -3, 2);
  // The second call replaces all three offsets: the pitch is 10 and not 15, and the roll goes from
  // -3 back to 0.
  a.setOffsets(10, 0, 0);
  EXPECT_EQ(a.pitch, 10);
  EXPECT_EQ(a.roll, 0);
  EXPECT_EQ(a.inPlane, 0);
  // nudge works from the present offsets, unlike setOffsets: 10 - 1 = 9 and 0 + 4 = 4.
  a.nudge(-1, 0, 4);
  EXPECT_EQ(a.pitch, 9);
  EXPECT_EQ(a.inPlane, 4);
  a.setOffsets(400, -999, 180);  // clamped
  EXPECT_EQ(a.pitch, 180);
  EXPECT_EQ(a.roll, -180);
  // Clamping has no answer for NaN, so the call is ignored as a whole and the pitch stays at 180.
  a.setOffsets(NAN, 0, 0);
  EXPECT_EQ(a.pitch, 180);
  // Choosing a new pose drops the offsets, whereas clearOffsets below drops them and keeps the
  // pose.
  a.hold(core::DeviceOrientation::LandscapeLeft);
  EXPECT_EQ(a.held, core::DeviceOrientation::LandscapeLeft);
  EXPECT_EQ(a.pitch, 0);
  a.nudge(0, 0, 7);
  a.clearOffsets();
  EXPECT_EQ(a.held, core::DeviceOrientation::LandscapeLeft);
  EXPECT_EQ(a.inPlane, 0);
  a.hold(core::DeviceOrientation::Unknown);  // no orientation: flat
  EXPECT_EQ(a.held, core::DeviceOrientation::FaceUp);
  // Headings wrap into one turn: -30 + 360 = 330 and 725 - 720 = 5. Infinity cannot be wrapped and
  // leaves the 5 in place.
  a.setHeading(-30);
  EXPECT_EQ(a.yaw, 330);
  a.setHeading(725);
  EXPECT_EQ(a.yaw, 5);
  a.setHeading(INFINITY);
  EXPECT_EQ(a.yaw, 5);
}

// The numbers 1 to 6 are the real orientations. The heading of 77 must not matter, and a fresh
// detector each time keeps an earlier result from influencing the next.
TEST(DeviceAttitude, EachOrientationPresetReadsBackAsThatOrientation) {
  for (int n = 1; n <= 6; ++n) {
    const core::DeviceOrientation o = core::deviceOrientationFromNumber(n);
    dev::OrientationDetector d;
    EXPECT_EQ(d.update(DeviceAttitude::forOrientation(o, 77).gravity()), o) << n;
  }
}

TEST(OrientationDetector, FollowsGravityWithHysteresis) {
  const double deg = std::numbers::pi / 180;
  // Gravity in the screen's plane at angle a from "down the screen" (portrait), tilted t from
  // upright.
  auto inPlane = [&](double a, double t = 0) {
    return Vector3{-std::sin(a * deg) * std::cos(t * deg), -std::cos(a * deg) * std::cos(t * deg),
                   -std::sin(t * deg)};
  };
  struct Case {
    const char* what;
    int before;
    Vector3 gravity;
    int after;
  };
  // An orientation is kept until gravity is clearly past the dividing line. Between portrait and
  // landscape left that line is at 45 degrees: from portrait 55 still holds and 61 changes, on the
  // way back 35 holds and 29 changes. A tilt of 60 lies 30 degrees from flat, where both face up
  // and portrait hold, so the answer there depends on what came before.
  const Case cases[] = {
      {"unknown, upright", 0, inPlane(0), 1},
      {"unknown, 50 degrees towards landscape left", 0, inPlane(50), 3},
      {"portrait holds past the 45 degree line", 1, inPlane(55), 1},
      {"portrait gives way 15 degrees past it", 1, inPlane(61), 3},
      {"landscape left holds back towards portrait", 3, inPlane(35), 3},
      {"landscape left gives way to portrait", 3, inPlane(29), 1},
      {"landscape right from portrait", 1, inPlane(-70), 4},
      {"upside down from landscape right", 4, inPlane(-170), 2},
      {"nearly flat becomes face up", 1, inPlane(0, 70), 5},
      {"face up holds while tilted 30 degrees", 5, inPlane(0, 60), 5},
      {"face up ends past 35 degrees", 5, inPlane(0, 50), 1},
      {"portrait stays at 30 degrees from flat", 1, inPlane(0, 60), 1},
      {"face down", 0, {0, 0, 1}, 6},
      {"face down to face up", 6, {0, 0, -1}, 5},
      {"a shake changes nothing", 3, {2.5, 0, 0}, 3},
      {"free fall changes nothing", 1, {0.1, 0.1, 0}, 1},
      {"nonsense changes nothing", 4, {NAN, 0, 0}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dev::OrientationDetector d;
    // The starting orientation has to be set because the same gravity can give different answers
    // from different starting points.
    d.reset(core::deviceOrientationFromNumber(c.before));
    EXPECT_EQ(core::toNumber(d.update(c.gravity)), c.after);
  }
}

// Times are counted from the first row kept, so 10, 11 and 12 become 0, 1 and 2. A damaged row is
// dropped by itself and reading goes on, and the row at 10.9 is dropped because 11.0 was already
// taken.
TEST(CsvRecording, KeepsGoodRowsAndSkipsDamage) {
  const auto rec = dev::CsvRecording::parse(
      "time,x,y,z\r\n"
      "10.0, 0, 0, -1\r\n"
      "10.5,0.1,0.2\n"      // too few columns
      "10.5,abc,0,0\n"      // not a number
      "11.0,1,2,3,extra\n"  // extra columns are ignored
      "10.9,9,9,9\n"        // time goes back
      "11.5,nan,0,0\n"      // not finite
      "\n"
      "12.0,-1,0,0",  // no final newline
      4);
  ASSERT_EQ(rec.size(), 3u);
  EXPECT_EQ(rec.row(0), (std::vector<double>{0, 0, 0, -1}));
  EXPECT_EQ(rec.row(1), (std::vector<double>{1, 1, 2, 3}));
  EXPECT_EQ(rec.row(2), (std::vector<double>{2, -1, 0, 0}));
  // The duration runs from the first row to the last. The length adds one more row interval, 1 s
  // here, so that the last row is shown as long as the others.
  EXPECT_DOUBLE_EQ(rec.duration(), 2.0);
  EXPECT_DOUBLE_EQ(rec.length(), 3.0);
  // Times before the start give the first row and times after the end the last one. In between, a
  // row applies from its own time until the next, so 0.99 still gives the first row.
  EXPECT_EQ(rec.rowAt(-1), &rec.row(0));
  EXPECT_EQ(rec.rowAt(0.99), &rec.row(0));
  EXPECT_EQ(rec.rowAt(1.0), &rec.row(1));
  EXPECT_EQ(rec.rowAt(50), &rec.row(2));
}

TEST(CsvRecording, BinaryJunkGivesAnEmptyRecording) {
  std::string junk(4096, '\0');
  // 7919 is odd, so all 256 byte values occur, 16 times each, zero bytes and line breaks included.
  for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 7919) & 0xff);
  EXPECT_TRUE(dev::CsvRecording::parse(junk, 4).empty());
  EXPECT_FALSE(dev::CsvRecording::load("/nonexistent/recording.csv", 4));
}

class MotionManagerTest : public ::testing::Test {
 protected:
  devtest::ManualLoop loop;
  std::shared_ptr<dev::MotionSimulator> sim = std::make_shared<dev::MotionSimulator>();
  dev::MotionManager manager{sim};
  // An update can arrive without data, so each sample is optional and has to be checked before it
  // is read.
  std::vector<std::optional<dev::AccelerometerData>> samples;

  void start(double interval) {
    manager.setAccelerometerUpdateInterval(interval);
    manager.startAccelerometerUpdates([this](const auto& d) { samples.push_back(d); });
  }
};

TEST_F(MotionManagerTest, DeliversTheAttitudesGravityAtTheInterval) {
  sim->setOrientation(core::DeviceOrientation::Portrait);
  start(0.05);
  // The first update comes one interval after the start, not at once: 0.05, 0.10, 0.15 and 0.20
  // make four.
  loop.advance(0.201);
  ASSERT_EQ(samples.size(), 4u);
  for (const auto& s : samples) {
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->y, -1, 1e-9);
  }
  EXPECT_NEAR(samples[3]->timestamp - samples[0]->timestamp, 0.15, 1e-9);

  sim->setOrientation(core::DeviceOrientation::FaceUp);  // back to flat
  loop.advance(0.05);
  EXPECT_NEAR(samples.back()->z, -1, 1e-9);
}

TEST_F(MotionManagerTest, AChangedIntervalTakesEffectWhileRunning) {
  start(0.1);
  loop.advance(0.301);
  ASSERT_EQ(samples.size(), 3u);
  manager.setAccelerometerUpdateInterval(0.02);
  // Three samples came at 0.1, 0.2 and 0.3. The next 0.105 s has room for five intervals of 0.02,
  // which gives 8; waiting out the old interval first would put the next one at 0.4.
  loop.advance(0.105);
  EXPECT_EQ(samples.size(), 8u);
}

TEST_F(MotionManagerTest, HostileIntervalsAreClamped) {
  manager.setAccelerometerUpdateInterval(0);
  EXPECT_DOUBLE_EQ(manager.accelerometerUpdateInterval(), dev::MotionManager::kMinimumInterval);
  // NaN compares false with both limits and could slip through an ordinary clamp, so it is
  // expected to become the minimum like 0. Infinity becomes the maximum.
  manager.setAccelerometerUpdateInterval(NAN);
  EXPECT_DOUBLE_EQ(manager.accelerometerUpdateInterval(), dev::MotionManager::kMinimumInterval);
  manager.setAccelerometerUpdateInterval(1.0 / 0.0);
  EXPECT_DOUBLE_EQ(manager.accelerometerUpdateInterval(), dev::MotionManager::kMaximumInterval);
}

TEST_F(MotionManagerTest, StartsOnlyWithAnAccelerometerAndStops) {
  sim->setAccelerometerAvailable(false);
  // A start without an accelerometer is not kept for later, so start is called again once there is
  // one.
  start(0.05);
  EXPECT_FALSE(manager.isAccelerometerActive());
  loop.advance(1);
  EXPECT_TRUE(samples.empty());

  sim->setAccelerometerAvailable(true);
  start(0.05);
  EXPECT_TRUE(manager.isAccelerometerActive());
  loop.advance(0.101);
  manager.stopAccelerometerUpdates();
  EXPECT_FALSE(manager.isAccelerometerActive());
  loop.advance(1);
  EXPECT_EQ(samples.size(), 2u);
}

TEST_F(MotionManagerTest, UpdatesWithoutDataArriveEmpty) {
  sim->setDeliversData(false);
  start(0.05);
  loop.advance(0.101);
  ASSERT_EQ(samples.size(), 2u);
  EXPECT_FALSE(samples[0]);
}

TEST_F(MotionManagerTest, AHandlerMayReleaseItsManager) {
  auto owned = std::make_unique<dev::MotionManager>(sim);
  owned->setAccelerometerUpdateInterval(0.05);
  int calls = 0;
  owned->startAccelerometerUpdates([&](const auto&) {
    ++calls;
    // The handler is destroyed with its manager while it is still running, so it must not use its
    // captures afterwards. Ten intervals fit into the 0.5 s, yet no second call may come.
    owned.reset();
  });
  loop.advance(0.5);
  EXPECT_EQ(calls, 1);
}

TEST_F(MotionManagerTest, ReplaysARecordingThenReturnsToTheAttitude) {
  // Rows every 0.12 s: the last holds until 0.36 s.
  auto rec = dev::CsvRecording::parse("0,0,-1,0\n0.12,-1,0,0\n0.24,0.3,0.2,-0.9\n", 4);
  ASSERT_TRUE(sim->replay(rec));
  // Replay and updates begin at the same time. Samples at 0.05 and 0.10 see the first row, 0.15
  // and 0.20 the second, 0.25 to 0.35 the third. From 0.40 on the flat attitude is back, with x =
  // 0 and z = -1.
  start(0.05);
  loop.advance(0.451);
  ASSERT_EQ(samples.size(), 9u);
  const double expectedX[] = {0, 0, -1, -1, 0.3, 0.3, 0.3, 0, 0};  // t = 0.05 ... 0.45
  const double expectedZ[] = {0, 0, 0, 0, -0.9, -0.9, -0.9, -1, -1};
  for (std::size_t i = 0; i < samples.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(samples[i]->x, expectedX[i]);
    EXPECT_DOUBLE_EQ(samples[i]->z, expectedZ[i]);
  }
  EXPECT_FALSE(sim->isReplaying());
}

TEST_F(MotionManagerTest, ALoopedRecordingStartsOver) {
  // Three rows 0.1 s apart repeat every 0.3 s.
  ASSERT_TRUE(
      sim->replay(dev::CsvRecording::parse("0,1,0,0\n0.1,2,0,0\n0.2,3,0,0\n", 4), /*loop=*/true));
  // An interval of 0.07 does not divide the 0.3 s loop, so samples fall at different places in
  // each pass. The fifth, at 0.35, is 0.05 into the second pass and gives 1; the eighth, at 0.56,
  // is at 0.26 and gives 3.
  start(0.07);
  loop.advance(0.565);
  std::vector<double> xs;
  for (const auto& s : samples) xs.push_back(s->x);
  EXPECT_EQ(xs, (std::vector<double>{1, 2, 3, 3, 1, 2, 2, 3}));
}

TEST_F(MotionManagerTest, AShakeSwingsAndDiesAway) {
  start(0.01);
  sim->shake();
  loop.advance(1.0);
  double maxX = 0;
  for (const auto& s : samples) {
    // The swing goes to both sides, so its absolute size counts, and only early on, where it must
    // be strong.
    if (s->timestamp - samples.front()->timestamp < 0.4) maxX = std::max(maxX, std::fabs(s->x));
  }
  EXPECT_GT(maxX, 0.5);
  // The last value is 0 and not merely small, so the shake has ended completely by 1 s and left
  // plain gravity.
  EXPECT_DOUBLE_EQ(samples.back()->x, 0);
  EXPECT_DOUBLE_EQ(samples.back()->z, -1);
}

TEST(MotionSimulator, PostsOrientationChangesOnly) {
  devtest::ManualLoop loop;
  dev::MotionSimulator sim;
  std::vector<int> posted;
  auto sub = core::NotificationCenter::defaultCenter().addObserver(
      dev::kDeviceOrientationDidChangeNotification,
      [&](const core::Notification& n) {
        // any_cast throws unless the object holds exactly this type, so a notification carrying a
        // bare number would fail here.
        posted.push_back(core::toNumber(std::any_cast<core::DeviceOrientation>(n.object)));
      });
  EXPECT_EQ(sim.deviceOrientation(), core::DeviceOrientation::FaceUp);
  sim.setOrientation(core::DeviceOrientation::Portrait);
  sim.tilt(0, 0, -10);  // a little towards landscape left: still portrait
  sim.tilt(0, 0, -70);  // well into landscape left
  sim.turn(90);         // heading only
  // Time is never advanced in this test, so the notifications must come from within the calls
  // themselves. Four calls leave two entries: the small tilt and the turn do not change the
  // orientation.
  EXPECT_EQ(posted, (std::vector<int>{1, 3}));
}

TEST(MotionSimulator, OrientationFollowsAReplayedRecording) {
  devtest::ManualLoop loop;
  dev::MotionSimulator sim;
  // With rows 1 s apart the recording lasts 3 s. The checks fall at 0.5, 1.5 and 2.5 s, in the
  // middle of each row, and at 3.5 s, after the end.
  ASSERT_TRUE(sim.replay(dev::CsvRecording::parse("0,0,-1,0\n1,-1,0,0\n2,1,0,0\n", 4)));
  loop.advance(0.5);
  EXPECT_EQ(sim.deviceOrientation(), core::DeviceOrientation::Portrait);
  loop.advance(1.0);
  EXPECT_EQ(sim.deviceOrientation(), core::DeviceOrientation::LandscapeLeft);
  loop.advance(1.0);
  EXPECT_EQ(sim.deviceOrientation(), core::DeviceOrientation::LandscapeRight);
  loop.advance(1.0);  // the recording is over: flat again
  EXPECT_EQ(sim.deviceOrientation(), core::DeviceOrientation::FaceUp);
}

}  // namespace
