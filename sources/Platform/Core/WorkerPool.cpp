// WorkerPool: a queue and its threads.
#include "Platform/Core/WorkerPool.h"

#include <algorithm>

namespace core {

// Runs posted callbacks on a fixed set of threads that share one queue, with mMutex guarding the
// queue and the stop flag. post() adds at the back and wakes one thread; run() takes from the
// front and calls the work after releasing the lock. Destruction sets the flag, takes away the
// waiting work, wakes every thread and joins them.
WorkerPool::WorkerPool(int threads) {
  const int n = std::max(1, threads);
  mThreads.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) mThreads.emplace_back([this] { run(); });
}

WorkerPool::~WorkerPool() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mStopping = true;
    dropped.swap(mQueue);
  }
  mWake.notify_all();
  for (auto& t : mThreads) t.join();
  // What the dropped work held goes here, on the owner's thread.
  dropped.clear();
}

bool WorkerPool::post(std::function<void()> work) {
  if (!work) return false;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mStopping) return false;
    mQueue.push_back(std::move(work));
  }
  mWake.notify_one();
  return true;
}

int WorkerPool::defaultThreadCount() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency() may return 0 when the count is unknown; -1 is then raised to 1. Eight
  // cores give 3.
  return std::clamp(cores - 1, 1, 3);
}

void WorkerPool::run() {
  for (;;) {
    std::function<void()> work;
    {
      std::unique_lock<std::mutex> lock(mMutex);
      mWake.wait(lock, [this] { return mStopping || !mQueue.empty(); });
      // Tested before the queue is touched, since the destructor has emptied it by then.
      if (mStopping) return;
      work = std::move(mQueue.front());
      mQueue.pop_front();
    }
    work();
  }
}

}  // namespace core
