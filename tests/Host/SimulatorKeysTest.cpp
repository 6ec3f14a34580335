// The simulated phone's keys and steps, as the window and the headless host both press them:
// each sequence leaves the attitude it means, never one that piles up earlier presses.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Platform/Core/Clock.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Devices/FakeAudioOutput.h"
#include "Platform/Devices/LocationSimulator.h"
#include "Platform/Devices/MotionSimulator.h"
#include "Platform/Host/HeadlessScript.h"
#include "Platform/Host/SimulatorKeys.h"

namespace {

using host::SimulatorKeys;

struct Expected {
  int held;
  double pitch, roll, inPlane, yaw;
};

struct Sequence {
  const char* what;
  // Key names, or "tilt P R [I]" / "turn H" / "orientation N" steps.
  std::vector<std::string> presses;
  // The attitude after each press.
  std::vector<Expected> after;
};

class SimulatorKeysTest : public ::testing::Test {
 protected:
  // A press as the window makes it (a key) or as a script step.
  void press(const std::string& what) {
    std::istringstream words(what);
    std::string word;
    words >> word;
    double a = 0, b = 0, c = 0;
    if (word == "tilt") {
      words >> a >> b;
      if (!(words >> c)) c = 0;
      sim.tilt(a, b, c);
    } else if (word == "turn") {
      words >> a;
      sim.turn(a);
    } else if (word == "orientation") {
      words >> a;
      sim.setOrientation(core::deviceOrientationFromNumber(static_cast<long long>(a)));
    } else {
      auto key = SimulatorKeys::fromName(word);
      ASSERT_TRUE(key) << word;
      EXPECT_TRUE(SimulatorKeys::press(*key, &sim, &audio)) << word;
    }
  }

  core::ManualClock clock;
  core::RunLoop loop{clock};
  dev::MotionSimulator sim;
  dev::FakeAudioOutput audio;
};

TEST_F(SimulatorKeysTest, KeysAndStepsSetTheAttitudeTheyMean) {
  const Sequence sequences[] = {
      {"arrows a step at a time, 0, then fine steps",
       {"up", "up", "down", "0", "shift+up", "shift+up"},
       {{5, 5, 0, 0, 0}, {5, 10, 0, 0, 0}, {5, 5, 0, 0, 0}, {5, 0, 0, 0, 0}, {5, 1, 0, 0, 0}, {5, 2, 0, 0, 0}}},
      {"tilt steps set, never add", {"tilt 5 0", "tilt 10 0", "tilt 0 0"},
       {{5, 5, 0, 0, 0}, {5, 10, 0, 0, 0}, {5, 0, 0, 0, 0}}},
      {"keys go on from a tilt step", {"tilt 10 -3", "down", "shift+right"},
       {{5, 10, -3, 0, 0}, {5, 5, -3, 0, 0}, {5, 5, -2, 0, 0}}},
      {"standing on an edge and levelling it in its plane",
       {"3", ".", "shift+,", "tilt 0 0 2", "0", "left"},
       {{3, 0, 0, 0, 0}, {3, 0, 0, 5, 0}, {3, 0, 0, 4, 0}, {3, 0, 0, 2, 0}, {3, 0, 0, 0, 0}, {3, 0, -5, 0, 0}}},
      {"a held orientation clears the offsets and keeps the heading",
       {"turn 90", "up", "orientation 4", "5"},
       {{5, 0, 0, 0, 90}, {5, 5, 0, 0, 90}, {4, 0, 0, 0, 90}, {5, 0, 0, 0, 90}}},
      {"the heading keys turn from the heading, past north",
       {"[", "[", "]", "turn 355", "]", "turn 40"},
       {{5, 0, 0, 0, 350}, {5, 0, 0, 0, 340}, {5, 0, 0, 0, 350}, {5, 0, 0, 0, 355}, {5, 0, 0, 0, 5},
        {5, 0, 0, 0, 40}}},
  };
  for (const auto& s : sequences) {
    SCOPED_TRACE(s.what);
    sim.setAttitude({});
    ASSERT_EQ(s.presses.size(), s.after.size());
    for (std::size_t i = 0; i < s.presses.size(); ++i) {
      press(s.presses[i]);
      const dev::DeviceAttitude& a = sim.attitude();
      const Expected& e = s.after[i];
      SCOPED_TRACE(s.presses[i]);
      EXPECT_EQ(core::toNumber(a.held), e.held);
      EXPECT_DOUBLE_EQ(a.pitch, e.pitch);
      EXPECT_DOUBLE_EQ(a.roll, e.roll);
      EXPECT_DOUBLE_EQ(a.inPlane, e.inPlane);
      EXPECT_NEAR(a.yaw, e.yaw, 1e-9);
    }
  }
}

TEST_F(SimulatorKeysTest, HeldDownArrowsStopAtHalfATurn) {
  for (int i = 0; i < 50; ++i) press("up");
  EXPECT_EQ(sim.attitude().pitch, 180);
  for (int i = 0; i < 80; ++i) press("down");
  EXPECT_EQ(sim.attitude().pitch, -180);
}

TEST_F(SimulatorKeysTest, MuteShakeAndHomeAreTheirOwn) {
  press("mute");
  EXPECT_TRUE(audio.isMuted());
  press("mute");
  EXPECT_FALSE(audio.isMuted());
  press("shake");
  EXPECT_EQ(sim.attitude().pitch, 0);
  // Home is the host's: the window hides, the script sends the application away and back.
  EXPECT_FALSE(SimulatorKeys::press(*SimulatorKeys::fromName("home"), &sim, &audio));
  // Every key the window has is a key step too.
  for (const auto& name : SimulatorKeys::names()) {
    host::ScriptError err;
    EXPECT_TRUE(host::HeadlessScript::parse("key " + name + "\n", &err)) << name << ": " << err.message;
  }
}

TEST_F(SimulatorKeysTest, TheMagnetStepsAlongZAndAddsToTheField) {
  dev::LocationSimulator location;
  location.setFieldOverride(dev::Vector3{1, 2, 3});
  const auto g = SimulatorKeys::fromName("g");
  ASSERT_TRUE(g);
  for (double z : {100.0, 300.0, 1000.0, 0.0, 100.0}) {
    EXPECT_TRUE(SimulatorKeys::press(*g, &sim, &audio, &location));
    EXPECT_EQ(location.fieldOffset().z, z);
    const auto h = location.heading(0);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->z, 3 + z);
    EXPECT_EQ(h->x, 1);
  }
  // A magnet left at a value of another's making starts over.
  location.setFieldOffset({0, 0, 42});
  SimulatorKeys::press(*g, &sim, &audio, &location);
  EXPECT_EQ(location.fieldOffset().z, 0);
  // Without a location service the key does nothing, safely.
  EXPECT_TRUE(SimulatorKeys::press(*g, &sim, &audio));
}

}  // namespace
