// Choosing the device services: fakes for tests, the desktop's backends with or without sound.
#include <gtest/gtest.h>

#include <algorithm>

#include "DeviceTestSupport.h"
#include "Platform/Devices/AudioOutput.h"
#include "Platform/Devices/Devices.h"
#include "Platform/Devices/FakeAudioOutput.h"
#include "Platform/Devices/LocationManager.h"
#include "Platform/Devices/LocationSimulator.h"
#include "Platform/Devices/MotionManager.h"
#include "Platform/Devices/MotionSimulator.h"
#include "Platform/Devices/NotificationScheduler.h"

namespace {

TEST(Devices, FakesAreWhatTheManagersUse) {
  devtest::ManualLoop loop;
  auto fakes = dev::Devices::installFakes();
  EXPECT_EQ(dev::Devices::current().audio, fakes.audio);

  fakes.motion->setOrientation(core::DeviceOrientation::LandscapeRight);
  dev::MotionManager motion;
  double x = 0;
  motion.setAccelerometerUpdateInterval(0.05);
  motion.startAccelerometerUpdates([&](const auto& d) { x = d->x; });
  loop.advance(0.051);
  EXPECT_DOUBLE_EQ(x, 1.0);

  fakes.location->setHeadingAvailable(false);
  EXPECT_FALSE(dev::LocationManager::headingAvailable());

  dev::Devices::current().audio->playEffect("soundfx/tick.wav");
  EXPECT_EQ(fakes.audio->events().size(), 1u);
  dev::Devices::uninstall();
  EXPECT_FALSE(dev::Devices::current().audio);
  EXPECT_FALSE(dev::LocationManager::headingAvailable());
}

TEST(Devices, TheDesktopRunsWithOrWithoutASoundCard) {
  devtest::ManualLoop loop;
  devtest::TempDir dir;
  ASSERT_TRUE(devtest::writeTone(dir.path() / "tone.wav", 0.5));
  ::testing::internal::CaptureStderr();
  dev::DeviceOptions options;
  options.bundleDir = dir.path();
  options.configDir = dir.path();
  dev::Devices::installDesktop(options);
  const std::string said = ::testing::internal::GetCapturedStderr();
  // Nothing when a device opened; otherwise exactly one line.
  EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1);

  auto& d = dev::Devices::current();
  ASSERT_TRUE(d.audio && d.motion && d.location && d.urls && d.notifications && d.ratingPrompt &&
              d.usageReporter);
  d.audio->setMuted(true);  // a developer's speakers stay quiet
  auto track = d.audio->makeTrack();
  ASSERT_TRUE(track->preloadFile("tone.wav"));
  track->play();
  EXPECT_TRUE(track->isPlaying());
  d.audio->playEffect("tone.wav");

  dev::LocalNotification n;
  n.fireDate = loop.clock.wallTime() + 3600;
  d.notifications->schedule(n);
  dev::Devices::uninstall();
  EXPECT_FALSE(track->isPlaying());  // the device closed under it
  EXPECT_TRUE(std::filesystem::exists(dir.path() / dev::NotificationStore::kFileName));
}

}  // namespace
