// Run loop turns: hand-over, next-turn calls, due timers in time order (each once), one input
// event.
#include "Platform/Core/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace core {

namespace {
std::atomic<RunLoop*> gMainLoop{nullptr};
// A loop that keeps finding new work at one instant is cut off rather than hanging the program.
constexpr int kMaxTurnsPerInstant = 200000;
}  // namespace

void Timer::cancel() {
  if (mEntry) {
    mEntry->cancelled = true;
    mEntry->fn = nullptr;  // release what the callback captured now, not when the entry drains
    mEntry.reset();
  }
}

RunLoop::RunLoop(Clock& clock) : mClock(clock), mThread(std::this_thread::get_id()) {
  RunLoop* none = nullptr;
  gMainLoop.compare_exchange_strong(none, this);
  if (auto* manual = dynamic_cast<ManualClock*>(&mClock)) {
    manual->setDriver([this](double target) { advanceTo(target); });
  }
}

RunLoop::~RunLoop() {
  if (auto* manual = dynamic_cast<ManualClock*>(&mClock)) manual->setDriver(nullptr);
  RunLoop* self = this;
  gMainLoop.compare_exchange_strong(self, nullptr);
  // Releasing a callback may destroy objects that touch the loop: take the queues out first.
  auto timers = std::move(mTimers);
  auto nextTurn = std::move(mNextTurn);
  mTimers.clear();
  mNextTurn.clear();
  for (auto& e : timers) {
    e->cancelled = true;
    e->fn = nullptr;
  }
  for (auto& e : nextTurn) {
    e->cancelled = true;
    e->fn = nullptr;
  }
}

RunLoop* RunLoop::main() { return gMainLoop.load(); }

void RunLoop::push(std::shared_ptr<detail::TimerEntry> e) {
  mTimers.push_back(std::move(e));
  std::push_heap(mTimers.begin(), mTimers.end(), Later{});
  if (mTimers.size() >= mCompactAt) compact();
}

// Cancelled timers stay in the heap until they reach the top; a program that keeps replacing a
// long timer would pile them up, so they are swept out whenever the heap has doubled.
void RunLoop::compact() {
  mTimers.erase(
      std::remove_if(mTimers.begin(), mTimers.end(), [](const auto& e) { return e->cancelled; }),
      mTimers.end());
  std::make_heap(mTimers.begin(), mTimers.end(), Later{});
  mCompactAt = std::max<std::size_t>(64, mTimers.size() * 2);
}

Timer RunLoop::schedule(double interval, bool repeats, std::function<void()> fn) {
  auto e = std::make_shared<detail::TimerEntry>();
  if (!std::isfinite(interval) || interval < 0) interval = repeats ? kMinimumInterval : 0;
  if (repeats && interval < kMinimumInterval) interval = kMinimumInterval;
  e->fn = std::move(fn);
  e->interval = interval;
  e->repeats = repeats;
  e->fireTime = now() + interval;
  e->seq = ++mSeq;
  push(e);
  return Timer(e);
}

Timer RunLoop::callNextTurn(std::function<void()> fn) {
  auto e = std::make_shared<detail::TimerEntry>();
  e->fn = std::move(fn);
  e->fireTime = now();
  e->seq = ++mSeq;
  mNextTurn.push_back(e);
  return Timer(e);
}

void RunLoop::post(std::function<void()> fn) {
  auto e = std::make_shared<detail::TimerEntry>();
  e->fn = std::move(fn);
  e->seq = ++mSeq;
  mNextTurn.push_back(std::move(e));
}

void RunLoop::postFromAnyThread(std::function<void()> fn) {
  std::function<void()> wake;
  {
    std::lock_guard<std::mutex> lock(mHandOverMutex);
    mHandOver.push_back(std::move(fn));
    wake = mWakeHandler;
  }
  mHandOverSignal.notify_all();
  if (wake) wake();
}

void RunLoop::setWakeHandler(std::function<void()> handler) {
  std::lock_guard<std::mutex> lock(mHandOverMutex);
  mWakeHandler = std::move(handler);
}

void RunLoop::postInput(std::function<void()> event) { mInputs.push_back(std::move(event)); }

void RunLoop::drainHandOver() {
  std::vector<std::function<void()>> calls;
  {
    std::lock_guard<std::mutex> lock(mHandOverMutex);
    calls.swap(mHandOver);
  }
  for (auto& c : calls) {
    auto e = std::make_shared<detail::TimerEntry>();
    e->fn = std::move(c);
    e->seq = ++mSeq;
    mNextTurn.push_back(std::move(e));
  }
}

void RunLoop::dropCancelledTop() const {
  while (!mTimers.empty() && mTimers.front()->cancelled) {
    std::pop_heap(mTimers.begin(), mTimers.end(), Later{});
    mTimers.pop_back();
  }
}

bool RunLoop::runTurn() {
  bool ran = false;
  drainHandOver();

  // Calls queued before this turn; those they queue wait for the next one.
  std::vector<std::shared_ptr<detail::TimerEntry>> batch;
  batch.swap(mNextTurn);
  for (auto& e : batch) {
    if (e->cancelled || !e->fn) continue;
    e->cancelled = true;  // a next-turn call runs once; its handle reads inactive from now on
    auto fn = std::move(e->fn);
    e->fn = nullptr;
    fn();
    ran = true;
  }

  // Timers due now that existed when the turn began, in time order.
  const std::uint64_t turnStart = mSeq;
  std::vector<std::shared_ptr<detail::TimerEntry>> deferred;
  for (;;) {
    dropCancelledTop();
    if (mTimers.empty() || mTimers.front()->fireTime > now()) break;
    std::pop_heap(mTimers.begin(), mTimers.end(), Later{});
    auto e = std::move(mTimers.back());
    mTimers.pop_back();
    if (e->seq > turnStart) {
      deferred.push_back(std::move(e));
      continue;
    }
    ran = true;
    if (e->repeats) {
      // Keep the phase; fires missed while the thread was busy are skipped, not bunched.
      double next = e->fireTime + e->interval;
      if (next <= now()) next += std::ceil((now() - next) / e->interval + 1e-9) * e->interval;
      if (next <= now()) next = now() + e->interval;
      e->fireTime = next;
      // Back into the heap after the turn: a timer fires at most once per turn, even when its
      // callback blocks the thread past its next fire (or rounding swallows a tiny interval).
      deferred.push_back(e);
      auto fn = e->fn;  // a copy: the callback may cancel its own timer
      if (fn) fn();
    } else {
      e->cancelled = true;
      auto fn = std::move(e->fn);
      e->fn = nullptr;
      if (fn) fn();
    }
  }
  for (auto& e : deferred) push(std::move(e));

  if (mTurnObserver) {
    auto observer = mTurnObserver;  // a copy: the observer may replace itself
    observer();
  }
  if (!mInputs.empty()) {
    auto ev = std::move(mInputs.front());
    mInputs.pop_front();
    if (ev) ev();
    ran = true;
  }
  return ran;
}

bool RunLoop::hasWorkNow() const {
  {
    std::lock_guard<std::mutex> lock(mHandOverMutex);
    if (!mHandOver.empty()) return true;
  }
  if (!mInputs.empty()) return true;
  for (auto& e : mNextTurn) {
    if (!e->cancelled) return true;
  }
  dropCancelledTop();
  return !mTimers.empty() && mTimers.front()->fireTime <= now();
}

double RunLoop::nextWorkTime() const {
  if (hasWorkNow()) return now();
  dropCancelledTop();
  return mTimers.empty() ? std::numeric_limits<double>::infinity() : mTimers.front()->fireTime;
}

void RunLoop::runUntilIdle() {
  for (int i = 0; i < kMaxTurnsPerInstant && hasWorkNow(); ++i) runTurn();
}

void RunLoop::advanceTo(double target) {
  auto* manual = dynamic_cast<ManualClock*>(&mClock);
  runUntilIdle();
  for (;;) {
    dropCancelledTop();
    if (mTimers.empty()) break;
    double t = mTimers.front()->fireTime;
    if (t > target) break;
    if (manual) manual->setNow(t);
    runUntilIdle();
    // Work still due means runUntilIdle was cut off (calls that keep queueing calls at one
    // instant): stop here rather than spin, as runUntilIdle does.
    if (hasWorkNow()) break;
    if (!manual && now() < t) break;
  }
  if (manual) manual->setNow(target);
  runUntilIdle();
}

void RunLoop::waitForWork(double maxSeconds) {
  // At most a day at a time: an endless wait would overflow the clock arithmetic of wait_for.
  double wait = std::min({maxSeconds, nextWorkTime() - now(), 86400.0});
  if (!(wait > 0)) return;
  std::unique_lock<std::mutex> lock(mHandOverMutex);
  mHandOverSignal.wait_for(lock, std::chrono::duration<double>(wait),
                           [this] { return !mHandOver.empty() || mStopped; });
}

void RunLoop::run() {
  mStopped = false;
  while (!mStopped) {
    runUntilIdle();
    if (mStopped) break;
    waitForWork(1.0);
  }
}

void RunLoop::stop() {
  {
    std::lock_guard<std::mutex> lock(mHandOverMutex);
    mStopped = true;
  }
  mHandOverSignal.notify_all();
}

std::size_t RunLoop::activeTimerCount() const {
  std::size_t n = 0;
  for (const auto& e : mTimers) n += !e->cancelled;
  for (const auto& e : mNextTurn) n += !e->cancelled;
  return n;
}

}  // namespace core
