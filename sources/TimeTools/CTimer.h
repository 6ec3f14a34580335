// One timer's time model: a duration counted down or up from wall-clock instants, a 0.01 s poll
// while it runs with a delegate, its end, and its session file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Core/AtomicFile.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Value.h"

class CTimerDelegate;

class CTimer {
 public:
  static constexpr std::int32_t kStateRunning = 0;
  static constexpr std::int32_t kStatePaused = 1;
  static constexpr std::int32_t kStateStopped = 2;
  static constexpr double kPollInterval = 0.01;
  static constexpr const char* kClassName = "CTimer";
  static constexpr const char* kSessionName = "timer_4.0.1b11";
  static constexpr const char* kSessionExtension = "sav";

  // Countdown mode, duration 0, stopped.
  CTimer();
  ~CTimer();
  CTimer(const CTimer&) = delete;
  CTimer& operator=(const CTimer&) = delete;

  void start();
  void pause();
  void resume();
  // Stopped, no instants, and a duration of 0.
  void reset();
  void preRelease();

  bool isRunning() const { return mState == kStateRunning; }
  bool isPaused() const { return mState == kStatePaused; }
  bool isStopped() const { return mState == kStateStopped; }
  std::int32_t state() const { return mState; }

  double timeInterval() const { return mTimeInterval; }
  void setTimeInterval(double seconds) { mTimeInterval = seconds; }
  bool isCountdownMode() const { return mIsCountdown; }
  void setCountdownMode(bool countdown) { mIsCountdown = countdown; }
  CTimerDelegate* delegate() const { return mDelegate; }
  // The poll runs only while the timer runs with a delegate.
  void setDelegate(CTimerDelegate* delegate);

  // The duration less the time since the start; negative once overdue.
  double remainedSeconds() const;
  double lastElapsedSeconds() const;
  const std::optional<double>& startTime() const { return mStartTime; }
  const std::optional<double>& pauseTime() const { return mPauseTime; }

  void pollMethod();
  bool isPolling() const { return mPollTimer.isActive(); }

  // ---- session ----
  core::Value encodeWithCoder() const;
  // A timer from an archive's root, or nullptr and the reason (a key of the wrong type, a value
  // that is not finite, a state outside 0-2, instants that do not fit the state).
  static std::unique_ptr<CTimer> initWithCoder(const core::Value& root, std::string* error = nullptr);
  // Documents/timer_4.0.1b11_ID.sav
  static std::string sessionPath(std::int32_t identifier);
  void saveLastSessionWithID(std::int32_t identifier);
  bool saveToFile(const std::string& path, core::AtomicFile::Sync sync = core::AtomicFile::Sync::Full);
  // nullptr when there is no file; a file that cannot be read as a timer is kept aside (NAME.bad).
  static std::unique_ptr<CTimer> loadLastSessionWithID(std::int32_t identifier);
  static std::unique_ptr<CTimer> loadFromFile(const std::string& path, std::string* error = nullptr);

  // The wall clock the instants are read from (seconds since 1970).
  static double now();

 private:
  void updatePolling();

  double mTimeInterval = 0;
  std::optional<double> mStartTime;
  std::int32_t mState = kStateStopped;
  core::Timer mPollTimer;
  CTimerDelegate* mDelegate = nullptr;
  std::optional<double> mPauseTime;
  bool mIsCountdown = true;
};
