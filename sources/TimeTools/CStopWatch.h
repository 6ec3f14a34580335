// The stopwatch's time model: wall-clock instants, laps and splits, the 0.01 s poll, lap
// statistics, clock text and the session file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/AtomicFile.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Value.h"

class CStopWatchDelegate;

class CStopWatch {
 public:
  static constexpr std::int32_t kStateRunning = 0;
  static constexpr std::int32_t kStatePaused = 1;
  static constexpr std::int32_t kStateStopped = 2;
  static constexpr double kPollInterval = 0.01;
  // The total starts again from zero at this many whole hours.
  static constexpr double kRestartHours = 100;
  static constexpr const char* kClassName = "CStopWatch";
  static constexpr const char* kSessionName = "stopwatch_4.0.1b11";
  static constexpr const char* kSessionExtension = "sav";

  // A new stopwatch: stopped, no instants, empty lists.
  CStopWatch();
  ~CStopWatch();
  CStopWatch(const CStopWatch&) = delete;
  CStopWatch& operator=(const CStopWatch&) = delete;

  void start();
  void pause();
  void resume();
  void split();
  void lap();
  void reset();
  // Reset, then the poll ends; the owner sends it before letting the stopwatch go.
  void preRelease();

  bool isRunning() const { return mState == kStateRunning; }
  bool isPaused() const { return mState == kStatePaused; }
  bool isStopped() const { return mState == kStateStopped; }
  std::int32_t state() const { return mState; }

  // Readings. A clock set back before an instant reads 0, never a negative time.
  double elapsedSeconds() const;
  double lastElapsedSeconds() const;
  double getLapSeconds() const;
  double getLastLapSeconds() const;

  std::size_t getSplitCount() const { return mSplitData.size(); }
  std::size_t getLapCount() const { return mLapData.size(); }
  // Oldest is 0; an index out of range reads 0.
  double getSplitAtIndex(std::size_t i) const { return i < mSplitData.size() ? mSplitData[i] : 0; }
  double getLapAtIndex(std::size_t i) const { return i < mLapData.size() ? mLapData[i] : 0; }
  const std::vector<double>& getSplitData() const { return mSplitData; }
  const std::vector<double>& getLapData() const { return mLapData; }

  // Lap statistics on values taken to two decimals. With no laps the value is 0 and the
  // index list none.
  double lapAverage() const;
  std::optional<std::vector<std::int32_t>> lapMinIndexWithValue(double* value) const;
  std::optional<std::vector<std::int32_t>> lapMaxIndexWithValue(double* value) const;

  // Wall-clock instants, seconds since 1970.
  const std::optional<double>& startTime() const { return mStartTime; }
  const std::optional<double>& pauseTime() const { return mPauseTime; }
  const std::optional<double>& lastLap() const { return mLastLap; }

  CStopWatchDelegate* delegate() const { return mDelegate; }
  void setDelegate(CStopWatchDelegate* delegate) { mDelegate = delegate; }

  // The 0.01 s tick: the total to the delegate, and the restart at 100 hours.
  void pollMethod();
  // Whether the poll timer is waiting to fire (it sleeps while the stopwatch does not run).
  bool isPolling() const { return mPollTimer.isActive(); }

  // ---- session ----
  // The archive's root object: class "CStopWatch" with its six keys.
  core::Value encodeWithCoder() const;
  // A stopwatch from an archive's root, or nullptr and the reason when a key has the wrong type,
  // the state is not 0-2, or the instants do not fit the state.
  static std::unique_ptr<CStopWatch> initWithCoder(const core::Value& root, std::string* error = nullptr);

  // Documents/stopwatch_4.0.1b11.sav
  static std::string sessionPath();
  // Clears the pause instant unless paused, then writes the archive; a failure is not reported.
  void saveLastSession();
  bool saveToFile(const std::string& path, core::AtomicFile::Sync sync = core::AtomicFile::Sync::Full);
  // nullptr when there is no file. A file that cannot be read as a stopwatch is kept aside
  // (NAME.bad) and nullptr is returned, so the caller starts a new one.
  static std::unique_ptr<CStopWatch> loadLastSession();
  static std::unique_ptr<CStopWatch> loadFromFile(const std::string& path, std::string* error = nullptr);

  // ---- text ----
  static std::string doubleToString(double seconds, const std::string& sep);
  static double truncateDouble(double value, int decimals);

 private:
  static double now();
  // The poll runs only while the stopwatch does.
  void updatePolling();
  std::optional<std::vector<std::int32_t>> lapExtremeIndexes(bool minimum, double* value) const;

  std::optional<double> mStartTime;
  std::int32_t mState = kStateStopped;
  core::Timer mPollTimer;
  CStopWatchDelegate* mDelegate = nullptr;
  std::optional<double> mPauseTime;
  std::vector<double> mSplitData;
  std::vector<double> mLapData;
  std::optional<double> mLastLap;
};
