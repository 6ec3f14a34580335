// Run-loop order under a hand-driven clock: timers, next-turn calls, input events, hand-over.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Core/Clock.h"
#include "Platform/Core/RunLoop.h"

using core::ManualClock;
using core::RunLoop;
using core::Timer;

namespace {

// Drives a run loop from a hand-moved clock, so tests can compare both the order of callbacks and
// the exact time each one sees. The clock starts at 1000, and callables made by note() add a name
// to log and the current time to times. A test queues work, then advances the clock or turns the
// loop itself, and checks the two lists. Timer handles are kept in locals because a destroyed
// handle cancels its callback. The system clock and main loop tests build their own loops instead.
struct LoopTest : testing::Test {
  ManualClock clock{1000.0};
  // Members are built in declaration order, so clock must stay above the loop that is constructed
  // from it.
  RunLoop loop{clock};
  std::vector<std::string> log;
  std::vector<double> times;

  // Only builds the callable and logs nothing yet, which is why callbacks that log directly write
  // note("x")() with a second pair of parentheses. It holds the fixture's this, so it must not run
  // after the test ends.
  std::function<void()> note(std::string what) {
    return [this, what] {
      log.push_back(what);
      times.push_back(clock.now());
    };
  }
};

TEST_F(LoopTest, TimersFireInTimeOrderAtTheirOwnTimes) {
  Timer c = loop.callAfter(3, note("c"));
  Timer a = loop.callAfter(1, note("a"));
  Timer b1 = loop.callAfter(2, note("b1"));
  Timer b2 = loop.callAfter(2, note("b2"));  // same time: in the order they were made
  clock.advance(5);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b1", "b2", "c"}));
  // Each callback sees its own due time and not 1005, so advance() has to stop the clock at every
  // due time on the way.
  EXPECT_EQ(times, (std::vector<double>{1001, 1002, 1002, 1003}));
  EXPECT_EQ(clock.now(), 1005);
  EXPECT_FALSE(a.isActive());
}

TEST_F(LoopTest, CallsQueuedByATimerRunBeforeTheNextTimer) {
  Timer t1 = loop.callAfter(1, [&] {
    note("t1")();
    loop.post(note("posted by t1"));
  });
  Timer t2 = loop.callAfter(2, note("t2"));
  clock.advance(3);
  EXPECT_EQ(log, (std::vector<std::string>{"t1", "posted by t1", "t2"}));
  // The posted call still reads 1001, so it ran before the clock moved on to t2 at 1002.
  EXPECT_EQ(times, (std::vector<double>{1001, 1001, 1002}));
}

TEST_F(LoopTest, RepeatingTimerKeepsPhaseAndSkipsMissedFires) {
  Timer t = loop.schedule(1.0, true, note("tick"));
  clock.advance(2.5);                                             // 1001, 1002
  Timer block = loop.callAfter(0, [&] { loop.blockFor(3.25); });  // busy until 1005.75
  loop.runUntilIdle();  // one late fire for 1003..1005, not three
  clock.advance(0.25);  // 1006: back on the original phase
  clock.advance(1.0);   // 1007
  // The late fire reads 1005.75 and the next comes only 0.25 later, because fire times are counted
  // from the first schedule and not from the last actual fire.
  EXPECT_EQ(times, (std::vector<double>{1001, 1002, 1005.75, 1006, 1007}));
  EXPECT_EQ(t.fireTime(), 1008);
}

TEST_F(LoopTest, ATimerFiresAtMostOncePerTurnEvenWhenItsCallbackBlocks) {
  bool blocked = false;
  Timer frame = loop.schedule(0.25, true, [&] {
    note("frame")();
    // Only the first fire posts and blocks; later ones just log.
    if (blocked) return;
    blocked = true;
    loop.post(note("queued by frame"));
    loop.blockFor(1.0);  // past the next fire: it must not fire again before the queued call
  });
  clock.advance(0.25);
  EXPECT_EQ(log, (std::vector<std::string>{"frame", "queued by frame", "frame"}));
  EXPECT_EQ(times, (std::vector<double>{1000.25, 1001.25, 1001.25}));
  // The single late fire at 1001.25 stands for those due at 1000.5, 1000.75, 1001 and 1001.25, so
  // the next on the quarter-second grid is 1001.5.
  EXPECT_EQ(frame.fireTime(), 1001.5);
}

TEST_F(LoopTest, DestroyingOrReassigningTheHandleCancels) {
  auto captured = std::make_shared<int>(0);
  {
    Timer gone = loop.callAfter(1, [captured, this] { note("gone")(); });
    // One reference is held here and one by the stored callback, so the count shows when the loop
    // lets the callback go.
    EXPECT_EQ(captured.use_count(), 2);
  }
  EXPECT_EQ(captured.use_count(), 1);  // what the callback held is released at once
  Timer replaced = loop.callAfter(1, note("replaced"));
  replaced = loop.callAfter(1, note("replacement"));
  Timer moved = loop.callAfter(1, note("moved"));
  // Moving hands the pending call to keeper, so "moved" still fires although its first handle is
  // empty.
  Timer keeper = std::move(moved);
  Timer next = loop.callNextTurn(note("next turn"));
  next.cancel();
  clock.advance(2);
  EXPECT_EQ(log, (std::vector<std::string>{"replacement", "moved"}));
}

TEST_F(LoopTest, NextTurnCallsQueuedDuringATurnWaitForTheNextTurn) {
  Timer first = loop.callNextTurn([&] {
    note("first")();
    loop.post(note("second"));
  });
  // runTurn() reports whether it ran something: true for each of the two calls, then false once
  // the queue is empty.
  EXPECT_TRUE(loop.runTurn());
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  EXPECT_FALSE(first.isActive());
  EXPECT_TRUE(loop.runTurn());
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(loop.runTurn());
}

TEST_F(LoopTest, OneInputEventPerTurnWithQueuedCallsBetween) {
  loop.postInput([&] {
    note("tap 1")();
    loop.post(note("work of tap 1"));
  });
  loop.postInput(note("tap 2"));
  loop.runTurn();
  EXPECT_EQ(log, std::vector<std::string>{"tap 1"});
  loop.runTurn();
  // The second turn runs the queued call before it takes the next input event, so the work of one
  // tap is done before the next tap is seen.
  EXPECT_EQ(log, (std::vector<std::string>{"tap 1", "work of tap 1", "tap 2"}));
}

TEST_F(LoopTest, BlockForLetsTimePassWithNothingRunning) {
  Timer due = loop.callAfter(1, note("due at 1001"));
  Timer blocker = loop.callAfter(0.5, [&] {
    loop.blockFor(2);
    note("after block")();
  });
  clock.advance(5);
  EXPECT_EQ(log, (std::vector<std::string>{"after block", "due at 1001"}));
  // The timer due at 1001 falls inside the block from 1000.5 to 1002.5, so it waits for the
  // blocker to return and both read 1002.5.
  EXPECT_EQ(times, (std::vector<double>{1002.5, 1002.5}));
}

TEST_F(LoopTest, HandOverFromAnotherThreadRunsOnTheLoopThread) {
  std::thread::id ranOn;
  bool woken = false;
  loop.setWakeHandler([&] { woken = true; });
  std::thread other([&] { loop.postFromAnyThread([&] { ranOn = std::this_thread::get_id(); }); });
  // The join makes the other thread's write to the plain bool woken visible here; reading it
  // earlier would be a data race.
  other.join();
  EXPECT_EQ(ranOn, std::thread::id());  // nothing runs until the loop turns
  EXPECT_TRUE(woken);
  EXPECT_TRUE(loop.hasWorkNow());
  loop.runUntilIdle();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(RunLoopSystemClock, StopFromAnotherThreadEndsRun) {
  core::SystemClock clock;
  RunLoop loop(clock);
  int ran = 0;
  std::thread other([&] {
    loop.postFromAnyThread([&] { ++ran; });
    // Posted after the increment, so by the time stop() ends run() the count is already 1.
    loop.postFromAnyThread([&] { loop.stop(); });
  });
  loop.run();
  other.join();
  EXPECT_EQ(ran, 1);
}

TEST_F(LoopTest, ACallbackCancellingItsOwnTimer) {
  // Declared before it is assigned so the callback can refer to it; the first fire comes only with
  // advance(), when the handle is in place.
  Timer t;
  int fires = 0;
  t = loop.schedule(1.0, true, [&] {
    note("tick")();
    if (++fires == 2) t.cancel();
  });
  clock.advance(10);
  EXPECT_EQ(fires, 2);
  EXPECT_FALSE(t.isActive());
  // A one-shot that destroys its own handle while it runs: its captures live until it returns.
  auto state = std::make_shared<std::string>("alive");
  Timer self;
  self = loop.callAfter(1, [&, state] {
    self = Timer();
    log.push_back(*state);
  });
  clock.advance(1);
  EXPECT_EQ(log.back(), "alive");
}

TEST_F(LoopTest, ACallbackDestroyingTheLoopsOtherHandles) {
  std::unique_ptr<Timer> sameTurn, later, nextTurn, repeating;
  repeating = std::make_unique<Timer>(loop.schedule(0.25, true, note("repeating")));
  clock.advance(0.75);  // three ticks
  // Queued ahead of nextTurn in the same batch, so it runs first and can still cancel a call that
  // this turn was about to make.
  Timer killer = loop.callNextTurn([&] {
    note("killer")();
    sameTurn.reset();
    later.reset();
    nextTurn.reset();
    repeating.reset();
  });
  nextTurn = std::make_unique<Timer>(loop.callNextTurn(note("next turn, same batch")));
  sameTurn = std::make_unique<Timer>(loop.callAfter(0, note("timer due this turn")));
  later = std::make_unique<Timer>(loop.callAfter(2, note("later")));
  loop.runTurn();
  // Goes past the due time of later and many quarter-second periods, so any handle that survived
  // would show in the log.
  clock.advance(5);
  EXPECT_EQ(log, (std::vector<std::string>{"repeating", "repeating", "repeating", "killer"}));
}

TEST_F(LoopTest, CallsThatKeepQueueingCallsCannotHangAdvance) {
  std::function<void()> again;
  Timer chain;
  int runs = 0;
  again = [&] {
    ++runs;
    // Replaces the handle of the timer that is running now, and the new one is due at once, so
    // time alone would never end the chain.
    chain = loop.callAfter(0, again);
  };
  chain = loop.callAfter(0, again);
  clock.advance(1);  // returns: the endless chain is cut off
  EXPECT_GT(runs, 1);
  EXPECT_EQ(clock.now(), 1001);
  // The last link is still pending and refers to locals of this test.
  chain.cancel();
}

TEST_F(LoopTest, NextWorkTimeAndIdle) {
  EXPECT_EQ(loop.nextWorkTime(), std::numeric_limits<double>::infinity());
  Timer t = loop.callAfter(2, note("t"));
  EXPECT_EQ(loop.nextWorkTime(), 1002);
  loop.post(note("p"));
  // A queued call counts as work due now, ahead of the timer at 1002.
  EXPECT_EQ(loop.nextWorkTime(), 1000);
  loop.runUntilIdle();
  EXPECT_FALSE(loop.hasWorkNow());
  EXPECT_EQ(log, std::vector<std::string>{"p"});
}

TEST(RunLoopMain, TheFirstLiveLoopIsMain) {
  ManualClock clock;
  {
    RunLoop first(clock);
    RunLoop second(clock);
    EXPECT_EQ(RunLoop::main(), &first);
  }
  EXPECT_EQ(RunLoop::main(), nullptr);
}

}  // namespace
