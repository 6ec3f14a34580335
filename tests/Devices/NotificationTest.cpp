// Local notifications: persistence across restarts, delivery in time order, and the badge.
#include <gtest/gtest.h>

#include <memory>

#include "DeviceTestSupport.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Devices/LocalNotification.h"
#include "Platform/Devices/NotificationScheduler.h"
#include "Platform/Devices/RecordingNotificationPresenter.h"

namespace {

// Plays out scheduling, elapsed time and restarts inside one process, using a store in a temporary
// directory, a hand-driven loop and a presenter that records what it is shown. A restart is
// modelled by destroying one scheduler and calling start() again: the new one knows only what
// reached the directory. timer() sets fire dates relative to the loop's clock, and loop.advance()
// then moves time past some or all of them. The tests compare what is still in pending() with what
// the presenter or the callbacks received.
class NotificationTest : public ::testing::Test {
 protected:
  // Each scheduler shares the fixture's directory and presenter, so presented() keeps adding up
  // across restarts.
  std::unique_ptr<dev::NotificationScheduler> start() {
    return std::make_unique<dev::NotificationScheduler>(dev::NotificationStore(dir.path()), shown);
  }
  // The date is fixed from the clock at the moment of the call, so build it after any clock
  // change. The index travels in userInfo, which lets a test tell notifications apart without
  // knowing their identifiers.
  dev::LocalNotification timer(double inSeconds, int index, int badge) {
    dev::LocalNotification n;
    n.fireDate = loop.clock.wallTime() + inSeconds;
    n.timeZone = "Europe/Paris";
    n.alertBody = "Timer done!";
    n.alertAction = "More details";
    n.soundName = "/timer_alarm/Timer alarm 1.wav";
    n.applicationIconBadgeNumber = badge;
    n.userInfo.set("notificationID", index);
    return n;
  }

  devtest::ManualLoop loop;
  devtest::TempDir dir;
  std::shared_ptr<dev::RecordingNotificationPresenter> shown =
      std::make_shared<dev::RecordingNotificationPresenter>();
};

TEST_F(NotificationTest, PendingNotificationsSurviveARestart) {
  auto first = start();
  // The first one scheduled fires last, so scheduling order and firing order differ in this test.
  const auto a = first->schedule(timer(100, 0, 1));
  const auto b = first->schedule(timer(10, 1, 2));
  EXPECT_NE(a, b);
  const auto before = first->pending();
  first.reset();

  auto second = start();
  EXPECT_EQ(second->pending(), before);
  // Index 0 fires at 100 s and index 1 at 10 s, yet index 0 comes first: here the list follows
  // scheduling order, not fire date.
  EXPECT_EQ(second->pending()[0].userInfo["notificationID"].intValue(), 0);

  // 11 s passes the date at 10 s but not the one at 100 s.
  loop.advance(11);
  ASSERT_EQ(shown->presented().size(), 1u);
  EXPECT_EQ(shown->presented()[0].identifier, b);
  second.reset();

  // Delivery must also have removed b from the file, or it would be loaded again here.
  auto third = start();
  ASSERT_EQ(third->pending().size(), 1u);
  EXPECT_EQ(third->pending()[0].identifier, a);
  // New identifiers never repeat old ones.
  EXPECT_GT(third->schedule(timer(5, 2, 3)), a);
}

TEST_F(NotificationTest, DueNotificationsArriveInFireDateOrder) {
  auto s = start();
  std::vector<int> received;
  s->onReceive = [&](const dev::LocalNotification& n) {
    received.push_back(n.userInfo["notificationID"].intValue());
  };
  s->schedule(timer(30, 3, 1));
  s->schedule(timer(10, 1, 2));
  s->schedule(timer(20, 2, 3));
  loop.advance(15);
  EXPECT_EQ(received, (std::vector<int>{1}));
  // The clock now stands 115 s after the start, so the dates at 20 s and 30 s both pass in a
  // single advance and must still arrive in order.
  loop.advance(100);
  EXPECT_EQ(received, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(s->pending().empty());
  EXPECT_EQ(shown->presented().size(), 3u);
  EXPECT_EQ(s->applicationIconBadgeNumber(), 0);  // active: the application keeps its badge
}

TEST_F(NotificationTest, InTheBackgroundADueNotificationSetsTheBadge) {
  auto s = start();
  std::vector<int> badges;
  s->onBadgeChange = [&](int b) { badges.push_back(b); };
  int received = 0;
  s->onReceive = [&](const dev::LocalNotification&) { ++received; };
  // While inactive, a due notification goes to the presenter and the badge, and onReceive stays
  // uncalled.
  s->setApplicationActive(false);
  s->schedule(timer(1, 0, 2));
  s->schedule(timer(2, 1, 0));  // 0 leaves the badge alone
  loop.advance(5);
  EXPECT_EQ(badges, (std::vector<int>{2}));
  EXPECT_EQ(received, 0);
  EXPECT_EQ(shown->presented().size(), 2u);
}

TEST_F(NotificationTest, NotificationsThatCameDueWhileNotRunningAreShownAtStart) {
  auto first = start();
  first->schedule(timer(5, 0, 4));
  first->schedule(timer(500, 1, 5));
  first.reset();
  // The first scheduler is already gone, so nothing can deliver during the jump. 60 s passes the
  // date at 5 s but not the one at 500 s.
  loop.clock.setWallTime(loop.clock.wallTime() + 60);  // the program was away for a minute

  auto second = start();
  // No advance() has run since the restart, so the overdue one was shown during construction.
  ASSERT_EQ(shown->presented().size(), 1u);
  EXPECT_EQ(second->applicationIconBadgeNumber(), 4);
  ASSERT_EQ(second->pending().size(), 1u);
  // This scheduler is built while the second still exists, so it can only learn the state from
  // disk.
  EXPECT_EQ(start()->pending().size(), 1u);  // and it is gone from the file
}

TEST_F(NotificationTest, CancellingOneOrAll) {
  auto s = start();
  const auto a = s->schedule(timer(10, 0, 1));
  const auto b = s->schedule(timer(20, 1, 2));
  EXPECT_TRUE(s->cancel(a));
  EXPECT_FALSE(s->cancel(a));
  ASSERT_EQ(s->pending().size(), 1u);
  EXPECT_EQ(s->pending()[0].identifier, b);
  s->cancelAll();
  // Long enough to pass both dates, 10 s and 20 s, so a cancelled entry that was still armed would
  // show up.
  loop.advance(100);
  EXPECT_TRUE(shown->presented().empty());
  EXPECT_TRUE(start()->pending().empty());
}

TEST_F(NotificationTest, ADamagedFileIsKeptAsideAndNothingIsLost) {
  const auto file = dir.path() / dev::NotificationStore::kFileName;
  devtest::writeText(file, "<?xml version=\"1.0\"?><plist><array><dict><key>fireDate</key>");
  auto s = start();
  EXPECT_TRUE(s->pending().empty());
  // The copy must match byte for byte, so the damaged content can still be recovered.
  EXPECT_EQ(devtest::readText(file.string() + ".bad"),
            "<?xml version=\"1.0\"?><plist><array><dict><key>fireDate</key>");
  s->schedule(timer(10, 0, 1));
  // The damaged file does not block later saving: a new scheduler reads the entry back.
  EXPECT_EQ(start()->pending().size(), 1u);
}

TEST_F(NotificationTest, ForeignEntriesAreDroppedAndTheRestKept) {
  core::Value list = core::Value::emptyArray();
  list.append("not a notification");
  core::Value noDate = core::Value::emptyDictionary();
  noDate.set("alertBody", "no date");
  list.append(noDate);
  // This entry has a usable fireDate, so it is kept and its other fields are converted: 42 becomes
  // "42" and "7x" gives its leading number, 7.
  core::Value odd = core::Value::emptyDictionary();
  odd.set("fireDate", loop.clock.wallTime() + 50);
  odd.set("alertBody", 42);                     // a number where text belongs
  odd.set("applicationIconBadgeNumber", "7x");  // text where a number belongs
  odd.set("identifier", -3);
  list.append(odd);
  ASSERT_TRUE(core::PropertyList::writeFile(
      (dir.path() / dev::NotificationStore::kFileName).string(), list));

  auto s = start();
  ASSERT_EQ(s->pending().size(), 1u);
  EXPECT_EQ(s->pending()[0].alertBody, "42");
  EXPECT_EQ(s->pending()[0].applicationIconBadgeNumber, 7);
  // The stored -3 is not kept as it is; the loaded entry carries a positive identifier.
  EXPECT_GT(s->pending()[0].identifier, 0u);
}

}  // namespace
