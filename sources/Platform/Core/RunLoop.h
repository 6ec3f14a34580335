// The main thread's run loop: timers, delayed and next-turn calls, input events, hand-over from
// other threads. Everything the program does on the main thread is called from here.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/Core/Clock.h"

namespace core {

namespace detail {
struct TimerEntry {
  std::function<void()> fn;
  double fireTime = 0;
  double interval = 0;
  bool repeats = false;
  bool cancelled = false;
  std::uint64_t seq = 0;
};
}  // namespace detail

// An owned timer or delayed call: destroying or reassigning the handle cancels it, so a callback
// never reaches an object that has gone.
class Timer {
 public:
  Timer() = default;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  Timer(Timer&& other) noexcept : mEntry(std::move(other.mEntry)) {}
  Timer& operator=(Timer&& other) noexcept {
    if (this != &other) {
      cancel();
      mEntry = std::move(other.mEntry);
    }
    return *this;
  }
  ~Timer() { cancel(); }

  void cancel();
  // True while it may still fire (a fired one-shot is no longer active).
  bool isActive() const { return mEntry && !mEntry->cancelled; }
  double fireTime() const { return mEntry ? mEntry->fireTime : 0; }
  double interval() const { return mEntry ? mEntry->interval : 0; }

 private:
  friend class RunLoop;
  explicit Timer(std::shared_ptr<detail::TimerEntry> e) : mEntry(std::move(e)) {}
  std::shared_ptr<detail::TimerEntry> mEntry;
};

class RunLoop {
 public:
  // The shortest interval a repeating timer may have.
  static constexpr double kMinimumInterval = 0.0001;

  explicit RunLoop(Clock& clock);
  ~RunLoop();
  RunLoop(const RunLoop&) = delete;
  RunLoop& operator=(const RunLoop&) = delete;

  // The loop of the main thread (the first one made that is still alive), or nullptr.
  static RunLoop* main();

  Clock& clock() { return mClock; }
  double now() const { return mClock.now(); }
  bool isLoopThread() const { return std::this_thread::get_id() == mThread; }

  // First fire at now + interval; a repeating timer keeps its phase and skips missed fires.
  Timer schedule(double interval, bool repeats, std::function<void()> fn);
  Timer callAfter(double delay, std::function<void()> fn) {
    return schedule(delay, false, std::move(fn));
  }
  // Runs at the start of the next turn (after the current event has been handled).
  Timer callNextTurn(std::function<void()> fn);
  // Fire-and-forget next-turn call, for callers that own nothing the call could outlive.
  void post(std::function<void()> fn);
  // Thread-safe: runs on the loop's thread at its next turn, and wakes the loop.
  void postFromAnyThread(std::function<void()> fn);
  // An input event: the loop dispatches one per turn, with queued calls run between them.
  void postInput(std::function<void()> event);
  // A blocking pause of the loop's thread: time passes and nothing runs meanwhile.
  void blockFor(double seconds) { mClock.sleepFor(seconds); }

  // Runs one turn at the current time; returns whether it ran anything.
  bool runTurn();
  // Runs turns until nothing is due at the current time.
  void runUntilIdle();
  // With a manual clock: moves time forward to `target`, firing everything due in time order.
  void advanceTo(double target);
  // When the next timer is due (+infinity when none); now() or earlier when work is waiting.
  double nextWorkTime() const;
  bool hasWorkNow() const;
  // Timers and next-turn calls that are still to fire (the soak watches it for leaks).
  std::size_t activeTimerCount() const;

  // With the system clock: runs until stop(), sleeping until the next timer or hand-over.
  void run();
  void stop();
  // Runs in every turn after its calls and timers, just before its input event (a host's layout
  // pass, so an input lands on views laid out after what the timers changed). nullptr: none.
  void setTurnObserver(std::function<void()> observer) { mTurnObserver = std::move(observer); }
  // Called (from any thread) when work is handed over, so a host waiting on its own events
  // (a window system) can wake up.
  void setWakeHandler(std::function<void()> handler);
  // Waits (system clock) until work is due or handed over, at most maxSeconds.
  void waitForWork(double maxSeconds);

 private:
  struct Later {
    bool operator()(const std::shared_ptr<detail::TimerEntry>& a,
                    const std::shared_ptr<detail::TimerEntry>& b) const {
      if (a->fireTime != b->fireTime) return a->fireTime > b->fireTime;
      return a->seq > b->seq;
    }
  };
  void push(std::shared_ptr<detail::TimerEntry> e);
  void dropCancelledTop() const;
  void compact();
  void drainHandOver();

  Clock& mClock;
  std::thread::id mThread;
  std::uint64_t mSeq = 0;
  mutable std::vector<std::shared_ptr<detail::TimerEntry>> mTimers;  // a heap ordered by Later
  std::size_t mCompactAt = 64;  // cancelled entries are swept out when the heap grows past this
  std::vector<std::shared_ptr<detail::TimerEntry>> mNextTurn;
  std::deque<std::function<void()>> mInputs;
  std::atomic<bool> mStopped{false};

  mutable std::mutex mHandOverMutex;
  std::condition_variable mHandOverSignal;
  std::vector<std::function<void()>> mHandOver;
  std::function<void()> mWakeHandler;
  std::function<void()> mTurnObserver;
};

}  // namespace core
