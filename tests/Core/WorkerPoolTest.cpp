// The worker pool: work runs off the caller's thread in the order posted, and a pool that goes
// drops what has not started, lets the running work finish and releases what the dropped held.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/Core/WorkerPool.h"

namespace {

TEST(WorkerPool, RunsEveryPieceOfWorkOffTheCallersThreadInTheOrderPosted) {
  const std::thread::id caller = std::this_thread::get_id();
  std::mutex m;
  std::vector<int> order;
  bool offCaller = true;
  std::promise<void> last;
  {
    core::WorkerPool pool(1);
    EXPECT_EQ(pool.threadCount(), 1);
    for (int i = 0; i < 20; ++i) {
      EXPECT_TRUE(pool.post([&, i] {
        std::lock_guard<std::mutex> lock(m);
        order.push_back(i);
        offCaller = offCaller && std::this_thread::get_id() != caller;
        if (i == 19) last.set_value();
      }));
    }
    last.get_future().wait();
  }
  std::vector<int> expected(20);
  for (int i = 0; i < 20; ++i) expected[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(order, expected);
  EXPECT_TRUE(offCaller);
  // Empty work is refused rather than run; a pool never has fewer than one thread.
  core::WorkerPool tiny(0);
  EXPECT_EQ(tiny.threadCount(), 1);
  EXPECT_FALSE(tiny.post({}));
}

TEST(WorkerPool, ManyThreadsRunAllOfIt) {
  std::atomic<int> done{0};
  std::promise<void> all;
  {
    core::WorkerPool pool(3);
    for (int i = 0; i < 100; ++i) {
      pool.post([&] {
        if (done.fetch_add(1) + 1 == 100) all.set_value();
      });
    }
    all.get_future().wait();
  }
  EXPECT_EQ(done.load(), 100);
}

TEST(WorkerPool, GoingDropsWorkNotStartedAndWaitsForTheRunning) {
  auto* pool = new core::WorkerPool(1);
  std::promise<void> started, gate;
  std::shared_future<void> open = gate.get_future().share();
  std::atomic<bool> firstFinished{false}, droppedRan{false};
  pool->post([&, open] {
    started.set_value();
    open.wait();
    firstFinished = true;
  });
  started.get_future().wait();
  // Queued behind the busy thread, holding something of its own.
  auto held = std::make_shared<int>(7);
  pool->post([&droppedRan, held] { droppedRan = true; });
  std::weak_ptr<int> watch = held;
  held.reset();

  std::thread owner([pool] { delete pool; });
  // Once the pool refuses work it is going; only then may the running work end.
  while (pool->post([] {})) std::this_thread::yield();
  gate.set_value();
  owner.join();

  EXPECT_TRUE(firstFinished.load());
  EXPECT_FALSE(droppedRan.load());
  EXPECT_TRUE(watch.expired());
}

}  // namespace
