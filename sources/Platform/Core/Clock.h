// Where time comes from: the system's clocks in the application, a hand-driven clock in tests.
#pragma once

#include <functional>

namespace core {

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic seconds; only differences mean anything.
  virtual double now() const = 0;
  // Wall-clock seconds since 1970-01-01 UTC.
  virtual double wallTime() const = 0;
  // Lets time pass without anything running (a blocking pause of the main thread).
  virtual void sleepFor(double seconds) = 0;
  virtual bool isManual() const { return false; }
};

class SystemClock final : public Clock {
 public:
  double now() const override;
  double wallTime() const override;
  void sleepFor(double seconds) override;
};

// Time moves only when told. `advance` hands the stretch to whoever drives the clock (the run
// loop), which fires everything due in time order; without a driver it just moves the time.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(double start = 1000.0, double wallStart = 1798761600.0)  // 2027-01-01
      : mNow(start), mWallOffset(wallStart - start) {}

  double now() const override { return mNow; }
  double wallTime() const override { return mNow + mWallOffset; }
  void sleepFor(double seconds) override {
    if (seconds > 0) setNow(mNow + seconds);
  }
  bool isManual() const override { return true; }

  void advance(double seconds);
  // Moves the time to `t` (never backwards) without running anything.
  void setNow(double t) {
    if (t > mNow) {
      mNow = t;
      if (mObserver) mObserver(mNow);
    }
  }
  // Told every time the time moves, before anything due then runs (a recorder of the audio
  // that plays on this clock). nullptr: none.
  void setTimeObserver(std::function<void(double now)> observer) { mObserver = std::move(observer); }
  void setWallTime(double wall) { mWallOffset = wall - mNow; }
  void setDriver(std::function<void(double target)> driver) { mDriver = std::move(driver); }

 private:
  double mNow;
  double mWallOffset;
  std::function<void(double)> mDriver;
  std::function<void(double)> mObserver;
};

}  // namespace core
