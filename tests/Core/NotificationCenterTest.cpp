// Delivery order, removal during delivery, and posts from other threads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Core/Clock.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Value.h"

using core::Notification;
using core::NotificationCenter;
using core::Subscription;

namespace {

// Registers observers that append to a shared log, posts notifications, and compares the log with
// the expected order. An observer stays registered only while its Subscription is held, so each
// test keeps these in named variables. Several tests cancel or add observers from inside a
// callback, where the center is in the middle of a delivery. The last one posts from a second
// thread and runs the main loop to receive it.
struct CenterTest : testing::Test {
  NotificationCenter center;
  std::vector<std::string> log;

  // Captures who by value, because the callback outlives this call. The returned subscription must
  // be kept, or the observer is removed at once.
  Subscription record(const std::string& name, const std::string& who) {
    return center.addObserver(
        name, [this, who](const Notification& n) { log.push_back(who + ":" + n.name); });
  }
};

TEST_F(CenterTest, DeliversInRegistrationOrderToMatchingNames) {
  auto a = record("kNotifyShowHelp", "a");
  // An empty name matches every notification, and this observer still takes its turn by
  // registration order, between a and b.
  auto all = record("", "all");
  auto b = record("kNotifyShowHelp", "b");
  auto other = record("kNotifyHideHelp", "other");
  center.post("kNotifyShowHelp");
  EXPECT_EQ(log, (std::vector<std::string>{"a:kNotifyShowHelp", "all:kNotifyShowHelp",
                                           "b:kNotifyShowHelp"}));
}

TEST_F(CenterTest, CarriesObjectAndSender) {
  core::Value got;
  const void* from = nullptr;
  auto s = center.addObserver("kUpdateAxisSetting", [&](const Notification& n) {
    // The cast throws if the posted object is of another type, so poster and observer must agree
    // on it exactly.
    got = std::any_cast<core::Value>(n.object);
    from = n.sender;
  });
  int sender = 0;
  center.post("kUpdateAxisSetting", core::Value(3), &sender);
  EXPECT_EQ(got, core::Value(3));
  EXPECT_EQ(from, &sender);
}

TEST_F(CenterTest, AnObserverRemovingItselfDuringDelivery) {
  // Declared before the callback that refers to it, so that the callback can cancel its own
  // subscription.
  Subscription self;
  auto first = record("n", "first");
  self = center.addObserver("n", [&](const Notification&) {
    log.push_back("self");
    self.cancel();
  });
  auto last = record("n", "last");
  center.post("n");
  center.post("n");
  // The observer after the cancelled one is still reached in the same post. The second post skips
  // only the cancelled one.
  EXPECT_EQ(log, (std::vector<std::string>{"first:n", "self", "last:n", "first:n", "last:n"}));
  EXPECT_EQ(center.observerCount("n"), 2u);
}

TEST_F(CenterTest, AnObserverRemovingOthersDuringDelivery) {
  std::unique_ptr<Subscription> victim = std::make_unique<Subscription>();
  auto before = record("n", "before");
  auto remover = center.addObserver("n", [&](const Notification&) {
    log.push_back("remover");
    // The victim comes later in the order and has not been reached yet, so it must miss even the
    // current post. The observer called before has already run, and falls silent from the next
    // post on.
    victim.reset();
    before.cancel();
  });
  *victim = record("n", "victim");
  center.post("n");
  center.post("n");
  EXPECT_EQ(log, (std::vector<std::string>{"before:n", "remover", "remover"}));
}

TEST_F(CenterTest, AnObserverAddedDuringDeliveryHearsOnlyLaterPosts) {
  Subscription added;
  auto adder = center.addObserver("n", [&](const Notification&) {
    // Without this check the second post would register the observer again.
    if (!added.isActive()) added = record("n", "added");
  });
  center.post("n");
  EXPECT_TRUE(log.empty());
  center.post("n");
  EXPECT_EQ(log, std::vector<std::string>{"added:n"});
}

TEST_F(CenterTest, DestroyedSubscriptionHearsNothing) {
  { auto gone = record("n", "gone"); }
  auto moved = record("n", "moved");
  // Moving hands over the registration, so the destruction of the emptied source does not end it.
  Subscription keeper = std::move(moved);
  center.post("n");
  EXPECT_EQ(log, std::vector<std::string>{"moved:n"});
  center.reset();
  center.post("n");
  EXPECT_EQ(log.size(), 1u);
  EXPECT_FALSE(keeper.isActive());
}

TEST_F(CenterTest, PostFromAnotherThreadIsHandedToTheMainLoop) {
  core::ManualClock clock;
  core::RunLoop loop(clock);
  // Constructing the loop makes it the main one, which the center needs as a target for posts from
  // other threads.
  ASSERT_EQ(core::RunLoop::main(), &loop);
  std::thread::id deliveredOn;
  auto s = center.addObserver("kNotifyUpdateSettingsChanged", [&](const Notification& n) {
    deliveredOn = std::this_thread::get_id();
    log.push_back(std::any_cast<std::string>(n.object));
  });
  std::thread other(
      [&] { center.post("kNotifyUpdateSettingsChanged", std::string("from thread")); });
  // Once joined, the post has certainly been made, so an empty log proves it was queued and not
  // delivered on that thread.
  other.join();
  EXPECT_TRUE(log.empty());
  loop.runUntilIdle();
  EXPECT_EQ(log, std::vector<std::string>{"from thread"});
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
}

}  // namespace
