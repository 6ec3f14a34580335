// The timers' notification manager: badge numbering, clearing, lowering and cancelling.
#include <gtest/gtest.h>

#include "Platform/Core/Clock.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Devices/Devices.h"
#include "Platform/Devices/NotificationScheduler.h"
#include "TimeTools/LocalNotificationManager.h"

namespace {

// Drives the shared notification manager against fake devices and reads the outcome back from the
// fake scheduler, through its pending list and its icon number. Tests post through schedule(),
// whose timer number travels in the user info, and then change the manager's count. The manager is
// a singleton that outlives a single test, so SetUp has to zero its count once the fakes are in
// place.
class LocalNotificationManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fakes = dev::Devices::installFakes();
    manager().setBadgeCount(0);
  }
  void TearDown() override { dev::Devices::uninstall(); }
  static LocalNotificationManager& manager() { return LocalNotificationManager::sharedInstance(); }
  dev::NotificationScheduler& scheduler() { return *fakes.notifications; }
  void schedule(int timer, std::optional<std::string> sound = "/timer_alarm/Timer alarm 1.wav") {
    core::Value info;
    info.set("notificationID", timer);
    // Due a minute ahead on a manual clock that no test here advances, so what is scheduled stays
    // pending.
    manager().scheduleNotificationOn(clock.wallTime() + 60, "Timer done!", "More details", sound, std::nullopt,
                                     info);
  }

  // Declared before the loop, which is built from it; members are constructed in this order.
  core::ManualClock clock;
  core::RunLoop loop{clock};
  dev::FakeDevices fakes;
};

TEST_F(LocalNotificationManagerTest, EachNotificationCarriesTheNextNumber) {
  schedule(0);
  schedule(1);
  schedule(2);
  ASSERT_EQ(scheduler().pending().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const auto& n = scheduler().pending()[static_cast<std::size_t>(i)];
    EXPECT_EQ(n.applicationIconBadgeNumber, i + 1);
    EXPECT_EQ(n.alertBody, "Timer done!");
    EXPECT_EQ(n.alertAction, "More details");
    EXPECT_EQ(n.userInfo["notificationID"].intValue(), i);
  }
}

TEST_F(LocalNotificationManagerTest, ClearingAndLoweringChangeTheIconButNotScheduledNumbers) {
  schedule(0);
  schedule(1);
  manager().clearBadgeCount();
  EXPECT_EQ(manager().badgeCount(), 0);
  EXPECT_EQ(scheduler().applicationIconBadgeNumber(), 0);
  EXPECT_EQ(scheduler().pending()[1].applicationIconBadgeNumber, 2);  // keeps its own number
  manager().handleReceivedNotification();  // lowering below 0 stays at 0
  EXPECT_EQ(manager().badgeCount(), 0);
  EXPECT_EQ(scheduler().applicationIconBadgeNumber(), 0);
  schedule(2);
  schedule(3);
  // The two notifications scheduled after the clearing raised the count from 0 to 2, so lowering
  // by one leaves 1.
  manager().decreaseBadgeCountBy(1);
  EXPECT_EQ(manager().badgeCount(), 1);
  EXPECT_EQ(scheduler().applicationIconBadgeNumber(), 1);
}

TEST_F(LocalNotificationManagerTest, RemovingAllKeepsTheCountAndNoSoundMeansTheDefault) {
  schedule(0);
  manager().removeAllNotifications();
  EXPECT_TRUE(scheduler().pending().empty());
  schedule(1, std::nullopt);
  ASSERT_EQ(scheduler().pending().size(), 1u);
  // Timer 0 took number 1 and its removal did not give it back, so this one gets 2.
  EXPECT_EQ(scheduler().pending()[0].applicationIconBadgeNumber, 2);
  EXPECT_EQ(scheduler().pending()[0].soundName, dev::LocalNotification::kDefaultSoundName);
}

}  // namespace
