// Accelerometer updates at a set interval on the main loop; each instrument owns one.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "Platform/Core/RunLoop.h"
#include "Platform/Devices/AccelerometerData.h"
#include "Platform/Devices/MotionSource.h"

namespace dev {

class MotionManager {
 public:
  // The fastest the accelerometer delivers (100 a second); shorter intervals are raised to it.
  static constexpr double kMinimumInterval = 0.01;
  static constexpr double kMaximumInterval = 3600;
  static constexpr double kDefaultInterval = 0.1;

  // An update without data passes nullopt.
  using AccelerometerHandler = std::function<void(const std::optional<AccelerometerData>&)>;

  // Reads the installed devices' motion source.
  MotionManager();
  explicit MotionManager(std::shared_ptr<MotionSource> source);
  ~MotionManager();
  MotionManager(const MotionManager&) = delete;
  MotionManager& operator=(const MotionManager&) = delete;

  bool isAccelerometerAvailable() const { return mSource && mSource->accelerometerAvailable(); }
  bool isAccelerometerActive() const { return mTimer.isActive(); }

  // Takes effect at once, also while updates run. NaN and out-of-range values are clamped.
  void setAccelerometerUpdateInterval(double seconds);
  double accelerometerUpdateInterval() const { return mInterval; }

  // Does nothing without an accelerometer or main loop; restarts updates already running.
  void startAccelerometerUpdates(AccelerometerHandler handler);
  void stopAccelerometerUpdates();

 private:
  void schedule();
  void deliver();

  std::shared_ptr<MotionSource> mSource;
  double mInterval = kDefaultInterval;
  AccelerometerHandler mHandler;
  core::Timer mTimer;
};

}  // namespace dev
