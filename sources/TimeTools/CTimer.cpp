// One timer's time model: a duration counted down or up from wall-clock instants, a 0.01 s poll
// while it runs with a delegate, its end, and its session file.
#include "TimeTools/CTimer.h"

#include <cmath>

#include "Platform/Core/Format.h"
#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/Paths.h"
#include "TimeTools/SessionFile.h"
#include "TimeTools/CTimerDelegate.h"

// Time is kept as wall-clock instants, not as a running count: elapsed time is now() less
// mStartTime, so a late poll loses nothing. start(), pause(), resume() and reset() change mState
// and then call updatePolling(), which alone schedules the poll. pollMethod() reports to the
// delegate and, once the duration is used up, stops the timer. encodeWithCoder() and
// initWithCoder() mirror each other key for key. A timer restored as running has no delegate yet,
// so it polls only after setDelegate().
CTimer::CTimer() = default;

CTimer::~CTimer() = default;

double CTimer::now() {
  core::RunLoop* loop = core::RunLoop::main();
  return loop ? loop->clock().wallTime() : 0.0;
}

void CTimer::updatePolling() {
  if (mState != kStateRunning || !mDelegate) {
    mPollTimer.cancel();
    return;
  }
  // A poll already under way keeps its rhythm, so this can be called after any change without
  // starting a second one.
  if (mPollTimer.isActive()) return;
  if (core::RunLoop* loop = core::RunLoop::main()) {
    mPollTimer = loop->schedule(kPollInterval, true, [this] { pollMethod(); });
  }
}

void CTimer::setDelegate(CTimerDelegate* delegate) {
  mDelegate = delegate;
  updatePolling();
}

void CTimer::start() {
  mStartTime = now();
  mState = kStateRunning;
  updatePolling();
}

void CTimer::pause() {
  mState = kStatePaused;
  mPauseTime = now();
  updatePolling();
  if (!mDelegate) return;
  // lastElapsedSeconds() reads 0 unless the state is paused and both instants exist, so mState and
  // mPauseTime must be set before this call.
  const double elapsed = lastElapsedSeconds();
  if (mIsCountdown) {
    mDelegate->timerRemainedSeconds(*this, std::max(0.0, mTimeInterval - elapsed));
  } else {
    mDelegate->timerElapsedSeconds(*this, elapsed);
  }
}

void CTimer::resume() {
  // Moves the start forward by the length of the pause, so the paused time is not counted. Started
  // at 100, paused at 130 and resumed at 150, the start becomes 120 and the elapsed time goes on
  // from 30.
  if (mPauseTime && mStartTime) *mStartTime += now() - *mPauseTime;
  mState = kStateRunning;
  updatePolling();
}

void CTimer::reset() {
  mStartTime.reset();
  mPauseTime.reset();
  mState = kStateStopped;
  // The duration goes too, so setTimeInterval() has to come before the next start(); with 0 the
  // first poll would already end the timer.
  mTimeInterval = 0;
  updatePolling();
}

void CTimer::preRelease() {
  reset();
  mPollTimer.cancel();
}

double CTimer::remainedSeconds() const { return mTimeInterval - (mStartTime ? now() - *mStartTime : 0.0); }

double CTimer::lastElapsedSeconds() const {
  return mState == kStatePaused && mPauseTime && mStartTime ? *mPauseTime - *mStartTime : 0;
}

void CTimer::pollMethod() {
  if (!mDelegate || mState != kStateRunning) return;
  const double e = mStartTime ? now() - *mStartTime : 0.0;
  // The remainder is worked out in both modes because it also decides the end. With a duration of
  // 60 and 60.004 elapsed, r is clamped to 0, while a count-up delegate is still told 60.004.
  double r = mTimeInterval - e;
  if (r < 0) r = 0;
  if (mIsCountdown) {
    mDelegate->timerRemainedSeconds(*this, r);
  } else {
    mDelegate->timerElapsedSeconds(*this, e);
  }
  // The clamp above makes the exact comparison with 0 sound. The delegate is tested again because
  // the report just sent may have cleared it.
  if (r != 0 || !mDelegate) return;
  mState = kStateStopped;
  updatePolling();
  // Last: the delegate may start the timer again from here.
  mDelegate->timerDone(*this);
}

// ---- session ----

core::Value CTimer::encodeWithCoder() const {
  core::Dictionary fields;
  fields.emplace("timeInterval", core::Value(mTimeInterval));
  fields.emplace("startTime", SessionFile::dateOrNull(mStartTime));
  fields.emplace("state", core::Value(static_cast<int>(mState)));
  fields.emplace("pauseTime", SessionFile::dateOrNull(mPauseTime));
  fields.emplace("isCountdown", core::Value(mIsCountdown));
  return core::KeyedArchiver::object(kClassName, std::move(fields));
}

std::unique_ptr<CTimer> CTimer::initWithCoder(const core::Value& root, std::string* error) {
  if (!root.isDictionary()) return SessionFile::fail(error, "the root is not an object"), nullptr;
  const core::Value& className = root[core::KeyedArchiver::kClassNameKey];
  if (!className.isString() || className.stringValue() != kClassName) return SessionFile::fail(error, "the root is not a timer"), nullptr;
  const core::Value& state = root["state"];
  if (!state.isInteger()) return SessionFile::fail(error, "the state is not an integer"), nullptr;
  const std::int64_t s = state.integerValue();
  if (s < kStateRunning || s > kStateStopped) return SessionFile::fail(error, "the state is not 0, 1 or 2"), nullptr;
  const core::Value& interval = root["timeInterval"];
  if (!interval.isNull() && !interval.isReal() && !interval.isInteger()) {
    return SessionFile::fail(error, "the duration is not a number"), nullptr;
  }
  // NaN or infinity would never bring the remainder in pollMethod() to 0, so such a timer could
  // not end.
  if (!std::isfinite(interval.doubleValue())) return SessionFile::fail(error, "the duration is not a finite number"), nullptr;
  const core::Value& countdown = root["isCountdown"];
  if (!countdown.isNull() && !countdown.isBool()) return SessionFile::fail(error, "the mode is not a boolean"), nullptr;

  auto t = std::make_unique<CTimer>();
  t->mState = static_cast<std::int32_t>(s);
  t->mTimeInterval = interval.doubleValue();
  t->mIsCountdown = countdown.boolValue();
  if (!SessionFile::readDate(root["startTime"], t->mStartTime, error) || !SessionFile::readDate(root["pauseTime"], t->mPauseTime, error)) {
    return nullptr;
  }
  // pollMethod() takes a missing start as 0 elapsed, so a running timer without one would stand
  // still for good.
  if (t->mState != kStateStopped && !t->mStartTime) return SessionFile::fail(error, "a running or paused timer without its start"), nullptr;
  if (t->mState == kStatePaused && !t->mPauseTime) return SessionFile::fail(error, "a paused timer without its pause instant"), nullptr;
  return t;
}

std::string CTimer::sessionPath(std::int32_t identifier) {
  return core::format("%s/%s_%d.%s", core::Paths::shared().documentsFolder().c_str(), kSessionName, identifier,
                      kSessionExtension);
}

void CTimer::saveLastSessionWithID(std::int32_t identifier) { saveToFile(sessionPath(identifier)); }

bool CTimer::saveToFile(const std::string& path, core::AtomicFile::Sync sync) {
  // resume() leaves the old pause instant in place; dropping it here means that only a paused
  // timer is written with one.
  if (mState != kStatePaused) mPauseTime.reset();
  return core::KeyedArchiver::archiveToFile(path, encodeWithCoder(), sync);
}

std::unique_ptr<CTimer> CTimer::loadLastSessionWithID(std::int32_t identifier) {
  return loadFromFile(sessionPath(identifier));
}

std::unique_ptr<CTimer> CTimer::loadFromFile(const std::string& path, std::string* error) {
  auto root = SessionFile::readRoot(path, error);
  if (!root) return nullptr;
  // The reason is collected locally because error may be null, while refuse() is given it in
  // either case.
  std::string why;
  auto made = initWithCoder(*root, &why);
  if (!made) SessionFile::refuse(path, why, error);
  return made;
}
