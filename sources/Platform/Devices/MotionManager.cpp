// Accelerometer updates on a repeating main-loop timer.
#include "Platform/Devices/MotionManager.h"

#include <algorithm>
#include <cmath>

#include "Platform/Devices/Devices.h"
#include "Platform/Devices/MainLoopTime.h"

namespace dev {

// Polls a motion source from a repeating main-loop timer and hands each sample to one handler.
// Starting stores the handler and schedules the timer, whose ticks run deliver until a stop
// cancels it.
MotionManager::MotionManager() : MotionManager(Devices::current().motion) {}

MotionManager::MotionManager(std::shared_ptr<MotionSource> source) : mSource(std::move(source)) {}

MotionManager::~MotionManager() = default;

void MotionManager::setAccelerometerUpdateInterval(double seconds) {
  // NaN is tested first because std::clamp would pass it through. An interval of 0.001 becomes
  // 0.01.
  mInterval = std::isnan(seconds) ? kMinimumInterval
                                  : std::clamp(seconds, kMinimumInterval, kMaximumInterval);
  if (mTimer.isActive()) schedule();
}

void MotionManager::startAccelerometerUpdates(AccelerometerHandler handler) {
  if (!isAccelerometerAvailable() || !core::RunLoop::main()) return;
  // When the checks above fail, an earlier handler and its timer stay as they were.
  mHandler = std::move(handler);
  schedule();
}

void MotionManager::stopAccelerometerUpdates() {
  mTimer.cancel();
  mHandler = nullptr;
}

void MotionManager::schedule() {
  if (auto* loop = core::RunLoop::main())
    mTimer = loop->schedule(mInterval, true, [this] { deliver(); });
}

void MotionManager::deliver() {
  if (!mSource) return;
  const double now = mainLoopNow();
  std::optional<AccelerometerData> data;
  if (auto a = mSource->acceleration(now)) data = AccelerometerData{a->x, a->y, a->z, now};
  // The handler may stop the updates or release this manager: nothing here runs after it.
  auto handler = mHandler;
  // Calling the copy matters: stopAccelerometerUpdates clears mHandler, which would otherwise
  // destroy the function while it runs.
  if (handler) handler(data);
}

}  // namespace dev
