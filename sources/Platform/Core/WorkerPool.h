// A few threads for work the main thread hands off ahead of need (decoding pictures); they are
// joined when the pool goes, so no work outlives its owner.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace core {

class WorkerPool {
 public:
  // At least one thread.
  explicit WorkerPool(int threads);
  // Work not yet started is dropped (it must hold only what it owns); running work finishes.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Runs on one of the threads, in the order posted. False (and dropped) once the pool is going.
  bool post(std::function<void()> work);
  int threadCount() const { return static_cast<int>(mThreads.size()); }

  // The threads a pool for work ahead of need gets on this machine: all but one core, at most 3.
  static int defaultThreadCount();

 private:
  void run();

  std::mutex mMutex;
  std::condition_variable mWake;
  std::deque<std::function<void()>> mQueue;
  bool mStopping = false;
  std::vector<std::thread> mThreads;
};

}  // namespace core
