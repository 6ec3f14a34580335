// The sound-level engine: one per process while the sound-level meter is the tool. The microphone
// thread turns buffers into a current level and a running peak; a main-loop poll keeps maximum and
// average, logs CSV lines and tells the delegates.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Devices/Microphone.h"
#include "SensorMeters/DecibelDelegate.h"

class DecibelCore {
 public:
  static constexpr std::size_t kMaxLogEntries = 20001;  // header and 20000 lines
  static constexpr const char* kLogHeader = "Date,Time,Average,Peak\n";

  static DecibelCore* sharedInstance();
  // Pauses a running engine first, so no timer or callback outlives it.
  static void destroyInstance();
  static bool hasInstance();

  DecibelCore();
  ~DecibelCore();
  DecibelCore(const DecibelCore&) = delete;
  DecibelCore& operator=(const DecibelCore&) = delete;

  void initWithDelegate(const std::shared_ptr<DecibelDelegate>& delegate);
  void onRequestRecordPermissionFinished(bool granted);
  void setDelegate(const std::shared_ptr<DecibelDelegate>& delegate);
  void addDelegate(const std::shared_ptr<DecibelDelegate>& delegate);
  std::size_t delegateCount() const { return mDelegateArray.size(); }

  void initAudioUnit();
  void startDecibel();
  void pauseDecibel();
  void startStopDecibel();
  void pollingDecibel();
  void recordValue();
  void resetSessionData();
  void resetMaxValue() { mMaxValue = 0.0; }
  void setRecordDataEnabled(bool enabled);
  const std::vector<std::string>* decibelData() const { return mDecibelData ? &*mDecibelData : nullptr; }
  bool isRunning() const { return mIsRunning; }
  bool isInitialized() const { return mInitialized; }
  bool hasMicrophone() const { return mMicrophone != nullptr; }

  // The microphone thread's work for one buffer (also driven directly by tests).
  void processBuffer(std::span<const std::int32_t> samples);

  double currentValue() const { return mCurrentValue.load(); }
  double peakValue() const { return mPeakValue.load(); }
  double maxValue() const { return mMaxValue; }
  // The running average the delegates are told (0 before the first poll).
  double averageValue() const { return mTotalSampleCount ? mTotalSampleValue / double(mTotalSampleCount) : 0.0; }
  double calibrationValue() const { return mCalibrationValue.load(); }
  std::int32_t peakResetCount() const { return mPeakResetCount; }

  // The polling interval from the settings, held to 0.1–0.5 s (missing, 0 or NaN read 0.1).
  static double sensitivity();
  // The calibration from the settings, held to −10…10 dB (NaN reads 0).
  static double calibrationSetting();

 private:
  enum class DelegateMessage { InitSuccessful, AccessDenied };
  void delegatesPerformSelector(DelegateMessage message);
  std::vector<std::shared_ptr<DecibelDelegate>> liveDelegates();

  bool mRecordDataEnabled = false;
  core::Timer mPollingTimer;
  std::optional<std::vector<std::string>> mDecibelData;
  bool mIsRunning = false;
  std::vector<std::weak_ptr<DecibelDelegate>> mDelegateArray;
  std::atomic<double> mCurrentValue{0.0};
  std::atomic<double> mPeakValue{0.0};
  double mMaxValue = 0.0;
  std::atomic<double> mCalibrationValue{0.0};
  std::int32_t mPeakResetCount = 0;
  // Kept as a double so the average keeps the levels' fractions.
  double mTotalSampleValue = 0.0;
  std::int64_t mTotalSampleCount = 0;
  bool mInitialized = false;
  bool mHasTimer = false;
  std::unique_ptr<dev::Microphone> mMicrophone;
  core::Subscription mCalibrationChanged;
  // Lets a permission answer that arrives after destruction fall on the floor.
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
