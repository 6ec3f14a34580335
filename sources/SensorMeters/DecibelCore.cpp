// The sound-level engine: levels from the microphone thread through atomics, everything else on
// the main loop.
#include "SensorMeters/DecibelCore.h"

#include <cmath>
#include <ctime>
#include <mutex>

#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "Platform/Core/Format.h"
#include "Platform/Devices/MicrophonePermission.h"
#include "SensorMeters/DecibelGraphHistory.h"
#include "SensorMeters/DecibelLevel.h"

namespace {
// Guards the pointer below and nothing inside the engine. Callers use the engine after the lock is
// released, so its own members rely on atomics or on staying on the main loop.
std::mutex gInstanceLock;
std::unique_ptr<DecibelCore> gInstance;
}  // namespace

// The check and the creation happen under one lock, so two threads asking first still get the same
// engine. The returned pointer is borrowed and becomes invalid with destroyInstance().
DecibelCore* DecibelCore::sharedInstance() {
  std::lock_guard lock(gInstanceLock);
  if (!gInstance) gInstance = std::make_unique<DecibelCore>();
  return gInstance.get();
}

void DecibelCore::destroyInstance() {
  std::unique_ptr<DecibelCore> old;
  {
    std::lock_guard lock(gInstanceLock);
    // The engine is moved out under the lock but destroyed after it is released. Its destructor
    // stops the microphone and timer, and anything that asks for the instance meanwhile would
    // block, or deadlock on the same thread, if the lock were still held.
    old = std::move(gInstance);
  }
  old.reset();
}

bool DecibelCore::hasInstance() {
  std::lock_guard lock(gInstanceLock);
  return gInstance != nullptr;
}

double DecibelCore::sensitivity() {
  const double v = gGlobalInfo[kSettingDecibelSensitivity].doubleValue();
  // Infinity is caught here too and reads 0.1, where the clamp would have made it 0.5. Finite
  // values are clamped: 0.05 becomes 0.1 and 2 becomes 0.5.
  if (!std::isfinite(v) || v <= 0.0) return 0.1;
  return std::clamp(v, 0.1, 0.5);
}

double DecibelCore::calibrationSetting() {
  const double v = gGlobalInfo[kSettingDecibelCalibration].doubleValue();
  // NaN has to be tested first, because every comparison in the clamp is false for it and it would
  // pass through unchanged. Infinities need no test, as they end at -10 or 10.
  if (std::isnan(v)) return 0.0;
  return std::clamp(v, -10.0, 10.0);
}

DecibelCore::DecibelCore() {
  mCalibrationValue = calibrationSetting();
  gDecibelGraphCount = 0;
  // A calibration set on the page reaches the engine at its next buffer.
  mCalibrationChanged = core::NotificationCenter::defaultCenter().addObserver(
      kNotifyDecibelCalibrationChanged, [this](const core::Notification&) { mCalibrationValue = calibrationSetting(); });
}

DecibelCore::~DecibelCore() {
  // The timer and the microphone callback both hold a bare this, so both are stopped, and the
  // microphone released, before the members they use go away.
  pauseDecibel();
  mMicrophone.reset();
  *mAlive = false;
}

void DecibelCore::initWithDelegate(const std::shared_ptr<DecibelDelegate>& delegate) {
  // Set before the user has answered, so isInitialized() means that access was requested;
  // hasMicrophone() tells whether it led to a microphone.
  mInitialized = true;
  addDelegate(delegate);
  std::weak_ptr<bool> alive = mAlive;
  // The answer may come on another thread, so it is posted to the main loop, where the delegates
  // and the microphone are handled. The alive flag is tested inside the posted task, since the
  // engine may be destroyed between posting and running.
  dev::MicrophonePermission::request([this, alive](bool granted) {
    auto* loop = core::RunLoop::main();
    if (!loop) return;
    loop->postFromAnyThread([this, alive, granted] {
      if (auto a = alive.lock(); a && *a) onRequestRecordPermissionFinished(granted);
    });
  });
}

void DecibelCore::onRequestRecordPermissionFinished(bool granted) {
  if (granted) {
    // The microphone is made before the delegates hear of success, so one that calls
    // startDecibel() in reply finds it ready.
    initAudioUnit();
    delegatesPerformSelector(DelegateMessage::InitSuccessful);
  } else {
    delegatesPerformSelector(DelegateMessage::AccessDenied);
  }
}

void DecibelCore::setDelegate(const std::shared_ptr<DecibelDelegate>& delegate) {
  // The list is emptied even for a null delegate, so setDelegate(nullptr) leaves the engine with
  // no listeners.
  mDelegateArray.clear();
  addDelegate(delegate);
}

void DecibelCore::addDelegate(const std::shared_ptr<DecibelDelegate>& delegate) {
  if (!delegate) return;
  std::erase_if(mDelegateArray, [](const auto& w) { return w.expired(); });
  for (const auto& w : mDelegateArray)
    if (w.lock() == delegate) return;
  mDelegateArray.push_back(delegate);
}

std::vector<std::shared_ptr<DecibelDelegate>> DecibelCore::liveDelegates() {
  std::vector<std::shared_ptr<DecibelDelegate>> out;
  for (const auto& w : mDelegateArray)
    if (auto d = w.lock()) out.push_back(std::move(d));
  return out;
}

void DecibelCore::delegatesPerformSelector(DelegateMessage message) {
  // By index, re-reading the length: a delegate may add another while being told.
  for (std::size_t i = 0; i < mDelegateArray.size(); ++i) {
    // The locked shared_ptr keeps the delegate alive for the whole call, even if its last other
    // owner lets go during it.
    auto d = mDelegateArray[i].lock();
    if (!d) continue;
    if (message == DelegateMessage::InitSuccessful)
      d->onMicrophoneInitSuccessful();
    else
      d->onMicrophoneAccessDenied();
  }
}

void DecibelCore::initAudioUnit() {
  if (mMicrophone) return;
  mMicrophone = dev::Microphone::make();
  mMicrophone->setCallback([this](std::span<const std::int32_t> s) { processBuffer(s); });
}

void DecibelCore::processBuffer(std::span<const std::int32_t> samples) {
  const auto level = DecibelLevel::measure(samples);
  // Relaxed order is enough because the calibration is a single number and no other data is
  // published through it. The same offset goes to current and peak, which keeps them comparable.
  const double offset = DecibelLevel::kOffset + mCalibrationValue.load(std::memory_order_relaxed);
  mCurrentValue.store(level.current + offset);
  const double candidate = level.peak + offset;
  // Raises the peak without a lock while the poll may reset it. With 60 stored and a candidate of
  // 72, a reset in between makes the exchange fail, peak is reloaded as 0, and the next round
  // stores 72.
  double peak = mPeakValue.load();
  while (peak < candidate && !mPeakValue.compare_exchange_weak(peak, candidate)) {
  }
}

void DecibelCore::startDecibel() {
  if (!mIsRunning) {
    // After a refusal there is no microphone: the flag and the timer still follow the user.
    if (mMicrophone) mMicrophone->start();
    mIsRunning = true;
  }
  if (!mHasTimer) {
    auto* loop = core::RunLoop::main();
    if (!loop) return;
    // The interval is read when the timer is made, so a changed sensitivity reaches the timer
    // after a pause and a new start.
    mPollingTimer = loop->schedule(sensitivity(), true, [this] { pollingDecibel(); });
    mHasTimer = true;
  }
}

void DecibelCore::pauseDecibel() {
  if (mHasTimer) {
    mPollingTimer.cancel();
    mHasTimer = false;
  }
  if (mIsRunning) {
    if (mMicrophone) mMicrophone->stop();
    mIsRunning = false;
  }
}

void DecibelCore::startStopDecibel() {
  if (mIsRunning)
    pauseDecibel();
  else
    startDecibel();
}

void DecibelCore::pollingDecibel() {
  const double current = mCurrentValue.load();
  // A level of 0 is the state before the first buffer and after a reset. Skipping it keeps it out
  // of the average and the log, while the peak counter below goes on.
  if (current > 0.0) {
    const double peak = mPeakValue.load();
    if (mMaxValue < peak) mMaxValue = peak;
    recordValue();
    if (mIsRunning) {
      mTotalSampleValue += current;
      mTotalSampleCount += 1;
      const float average = float(mTotalSampleValue / double(mTotalSampleCount));
      for (std::size_t i = 0; i < mDelegateArray.size(); ++i) {
        if (auto d = mDelegateArray[i].lock())
          d->updateWithCurrentValue(float(mCurrentValue.load()), average, float(mPeakValue.load()),
                                    float(mMaxValue));
      }
    }
  }
  // The peak is held for about two seconds. At 0.1 s, n is 20 and the 21st poll clears it, after
  // 2.1 s; at 0.5 s, n is 4 and the fifth poll does, after 2.5 s.
  const auto n = static_cast<std::int32_t>(std::round(2.0 / sensitivity()));
  const std::int32_t old = mPeakResetCount++;
  if (old >= n) {
    mPeakResetCount = 0;
    mPeakValue = 0.0;
  }
}

void DecibelCore::recordValue() {
  if (!mRecordDataEnabled || !mDecibelData) return;
  auto& log = *mDecibelData;
  // Drops the oldest data line and spares the header at index 0, so the line added below brings
  // the log back to exactly kMaxLogEntries.
  if (log.size() >= kMaxLogEntries)
    log.erase(log.begin() + 1);
  else if (log.empty())
    log.emplace_back(kLogHeader);
  double wall = 0.0;
  if (auto* loop = core::RunLoop::main()) wall = loop->clock().wallTime();
  const double whole = std::floor(wall);
  const auto t = static_cast<std::time_t>(whole);
  std::tm tm{};
  localtime_r(&t, &tm);
  // localtime_r works in whole seconds, so the fraction cut off above is added back here for the
  // milliseconds.
  const double seconds = tm.tm_sec + (wall - whole);
  log.push_back(core::format("%02d:%02d:%02d,%02d:%02d:%2.3f,%f,%f\n", tm.tm_year + 1900, tm.tm_mon + 1,
                             tm.tm_mday, tm.tm_hour, tm.tm_min, seconds, mCurrentValue.load(),
                             mPeakValue.load()));
}

// Clears the figures but leaves the timer, microphone and calibration alone, so a running engine
// simply starts counting afresh. The log loses its header too, which recordValue() writes again
// when it finds the log empty.
void DecibelCore::resetSessionData() {
  mMaxValue = 0.0;
  mCurrentValue = 0.0;
  mPeakValue = 0.0;
  mTotalSampleValue = 0.0;
  mTotalSampleCount = 0;
  for (int i = 0; i < gDecibelGraphCount && i < kDecibelGraphCapacity; ++i) gDecibelGraphValues[i] = 0.0;
  gDecibelGraphCount = 0;
  if (mDecibelData) mDecibelData->clear();
}

// Switching off discards the log, after which decibelData() is null. Switching on twice keeps the
// lines already gathered.
void DecibelCore::setRecordDataEnabled(bool enabled) {
  mRecordDataEnabled = enabled;
  if (enabled && !mDecibelData)
    mDecibelData.emplace();
  else if (!enabled && mDecibelData)
    mDecibelData.reset();
}
