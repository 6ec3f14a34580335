// The stopwatch's time model: wall-clock instants, laps and splits, the 0.01 s poll, lap
// statistics, clock text and the session file.
#include "TimeTools/CStopWatch.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Format.h"
#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/Paths.h"
#include "TimeTools/SessionFile.h"
#include "TimeTools/CStopWatchDelegate.h"

namespace {

// A difference of two instants; a clock set back reads 0 rather than a negative time.
double since(double later, const std::optional<double>& earlier) {
  // An instant that was never set also reads as 0, so callers need not test for it.
  if (!earlier) return 0;
  const double d = later - *earlier;
  return d > 0 ? d : 0;
}

core::Value realList(const std::vector<double>& list) {
  core::Array a;
  a.reserve(list.size());
  for (double d : list) a.emplace_back(d);
  return core::Value(std::move(a));
}

// A null list is accepted and adds nothing. On a bad entry the earlier ones are already in `out`,
// so the caller has to discard it, as initWithCoder does with the whole object.
bool readList(const core::Value& v, std::vector<double>& out, std::string* error) {
  if (v.isNull()) return true;
  if (!v.isArray()) return SessionFile::fail(error, "a list that is not an array");
  out.reserve(v.array().size());
  for (const core::Value& e : v.array()) {
    if (!(e.isReal() || e.isInteger())) return SessionFile::fail(error, "a list entry that is not a number");
    const double d = e.doubleValue();
    if (!std::isfinite(d)) return SessionFile::fail(error, "a list entry that is not a finite number");
    out.push_back(d);
  }
  return true;
}

}  // namespace

CStopWatch::CStopWatch() = default;

CStopWatch::~CStopWatch() = default;

// Wall time rather than time since launch, because the instants are saved in the session file and
// must still mean the same when it is loaded. Without a main loop it reads 0.
double CStopWatch::now() {
  core::RunLoop* loop = core::RunLoop::main();
  return loop ? loop->clock().wallTime() : 0.0;
}

// Called after each change of state to bring the timer in line with it. A timer already active is
// kept, so starting again while running does not create a second one.
void CStopWatch::updatePolling() {
  if (mState != kStateRunning) {
    mPollTimer.cancel();
    return;
  }
  if (mPollTimer.isActive()) return;
  if (core::RunLoop* loop = core::RunLoop::main()) {
    mPollTimer = loop->schedule(kPollInterval, true, [this] { pollMethod(); });
  }
}

// Laps and splits already recorded stay; only reset() empties them.
void CStopWatch::start() {
  mStartTime = now();
  mLastLap = mStartTime;
  mState = kStateRunning;
  updatePolling();
}

void CStopWatch::pause() {
  mState = kStatePaused;
  // The state and the pause instant must both be set before the delegate is called, since
  // lastElapsedSeconds() gives 0 without them.
  mPauseTime = now();
  updatePolling();
  if (mDelegate) mDelegate->stopWatch(*this, lastElapsedSeconds());
}

// The pause is taken out by moving the start and the last lap forward by its length. Started at
// 100, paused at 110 and resumed at 130, the start becomes 120 and the elapsed time goes on from
// 10.
void CStopWatch::resume() {
  if (mPauseTime) {
    // A clock set back during the pause moves nothing back.
    const double paused = since(now(), mPauseTime);
    if (mStartTime) *mStartTime += paused;
    if (mLastLap) *mLastLap += paused;
  }
  mState = kStateRunning;
  updatePolling();
}

// Splits count from the start and laps from the previous lap: with a start at 100 and presses at
// 104 and 109, the splits are 4 and 9, the laps 4 and 5.
void CStopWatch::split() {
  if (mState != kStateRunning) return;
  mSplitData.push_back(since(now(), mStartTime));
}

void CStopWatch::lap() {
  if (mState != kStateRunning) return;
  // One reading both ends this lap and begins the next, so no time is lost between them.
  const double t = now();
  mLapData.push_back(since(t, mLastLap));
  mLastLap = t;
}

void CStopWatch::reset() {
  mStartTime.reset();
  mPauseTime.reset();
  mLastLap.reset();
  mSplitData.clear();
  mLapData.clear();
  mState = kStateStopped;
  updatePolling();
}

void CStopWatch::preRelease() {
  reset();
  mPollTimer.cancel();
}

double CStopWatch::elapsedSeconds() const { return since(now(), mStartTime); }

// Gives the time frozen at the pause, and 0 in the other states; elapsedSeconds() measures up to
// now whatever the state.
double CStopWatch::lastElapsedSeconds() const {
  return mState == kStatePaused && mPauseTime ? since(*mPauseTime, mStartTime) : 0;
}

double CStopWatch::getLapSeconds() const { return since(now(), mLastLap); }

double CStopWatch::getLastLapSeconds() const {
  return mState == kStatePaused && mPauseTime ? since(*mPauseTime, mLastLap) : 0;
}

void CStopWatch::pollMethod() {
  if (mState != kStateRunning) return;
  double e = elapsedSeconds();
  // Whole hours are compared, so the restart comes once the limit is fully reached. start() keeps
  // the running timer, and the delegate is told 0 for this poll.
  if (std::trunc(e / 3600) >= kRestartHours) {
    start();
    e = 0;
  }
  if (mDelegate) mDelegate->stopWatch(*this, e);
}

// ---- statistics ----

double CStopWatch::lapAverage() const {
  // Each lap is rounded to hundredths before it is added, but the mean is not: laps of 1.236 and
  // 2.341 count as 1.24 and 2.34 and average 1.79.
  if (mLapData.empty()) return 0;
  double sum = 0;
  for (double lap : mLapData) sum += truncateDouble(lap, 2);
  return sum / static_cast<double>(mLapData.size());
}

std::optional<std::vector<std::int32_t>> CStopWatch::lapExtremeIndexes(bool minimum, double* value) const {
  if (mLapData.empty()) {
    if (value) *value = 0;
    return std::nullopt;
  }
  std::vector<double> rounded;
  rounded.reserve(mLapData.size());
  for (double lap : mLapData) rounded.push_back(truncateDouble(lap, 2));
  const double m = minimum ? *std::min_element(rounded.begin(), rounded.end())
                           : *std::max_element(rounded.begin(), rounded.end());
  std::vector<std::int32_t> indexes;
  indexes.reserve(10);
  for (std::size_t i = 0; i < rounded.size(); ++i) {
    // Exact comparison works because laps that round to the same text are parsed back to the same
    // double.
    if (rounded[i] == m) indexes.push_back(static_cast<std::int32_t>(i));
  }
  if (value) *value = m;
  return indexes;
}

std::optional<std::vector<std::int32_t>> CStopWatch::lapMinIndexWithValue(double* value) const {
  return lapExtremeIndexes(true, value);
}

std::optional<std::vector<std::int32_t>> CStopWatch::lapMaxIndexWithValue(double* value) const {
  return lapExtremeIndexes(false, value);
}

// ---- text ----

std::string CStopWatch::doubleToString(double seconds, const std::string& sep) {
  // Negative, NaN and absurd values (never the model's own) read as 0 or are capped, so the
  // arithmetic below stays in range.
  if (!(seconds > 0)) seconds = 0;
  // Infinity is capped here too. The cap gives 1e14 hundredths, which fits a long long.
  seconds = std::min(seconds, 1e12);
  // Rounding once, before splitting, lets the carry run through all the fields: 59.996 becomes
  // 6000 hundredths and reads as one minute, not as 60.00 seconds. Hours are not wrapped.
  const long long hundredths = std::llround(seconds * 100);
  const long long h = hundredths / 360000;
  const long long m = hundredths / 6000 % 60;
  const long long s = hundredths / 100 % 60;
  const long long c = hundredths % 100;
  return core::format("%.2lld%s%.2lld%s%.2lld.%.2lld", h, sep.c_str(), m, sep.c_str(), s, c);
}

// Rounds rather than cuts, since it prints the value with that many decimals and parses the text
// back: 1.239 with 2 decimals gives 1.24.
double CStopWatch::truncateDouble(double value, int decimals) {
  decimals = std::clamp(decimals, 0, 15);
  if (!std::isfinite(value)) return value;
  // The doubled percent sign leaves one in the result, so 2 decimals build the format "%.2lf".
  const std::string fmt = core::format("%%.%dlf", decimals);
  return core::parseRealC(core::format(fmt.c_str(), value));
}

// ---- session ----

core::Value CStopWatch::encodeWithCoder() const {
  // These keys are the file's format: initWithCoder looks up the same names, so a key changed here
  // must change there, and files saved earlier would no longer match.
  core::Dictionary fields;
  fields.emplace("startTime", SessionFile::dateOrNull(mStartTime));
  fields.emplace("state", core::Value(static_cast<int>(mState)));
  fields.emplace("pauseTime", SessionFile::dateOrNull(mPauseTime));
  fields.emplace("splitData", realList(mSplitData));
  fields.emplace("lapData", realList(mLapData));
  fields.emplace("lastLap", SessionFile::dateOrNull(mLastLap));
  return core::KeyedArchiver::object(kClassName, std::move(fields));
}

// Refuses at the first problem found and returns null. In these returns the comma drops the result
// of fail() and yields the null pointer.
std::unique_ptr<CStopWatch> CStopWatch::initWithCoder(const core::Value& root, std::string* error) {
  if (!root.isDictionary()) return SessionFile::fail(error, "the root is not an object"), nullptr;
  const core::Value& className = root[core::KeyedArchiver::kClassNameKey];
  if (!className.isString() || className.stringValue() != kClassName) {
    return SessionFile::fail(error, "the root is not a stopwatch"), nullptr;
  }
  const core::Value& state = root["state"];
  if (!state.isInteger()) return SessionFile::fail(error, "the state is not an integer"), nullptr;
  const std::int64_t s = state.integerValue();
  // Tested at 64 bits, before the narrowing below; 4294967296 would otherwise turn into 0 and pass
  // as a valid state.
  if (s < kStateRunning || s > kStateStopped) return SessionFile::fail(error, "the state is not 0, 1 or 2"), nullptr;

  auto w = std::make_unique<CStopWatch>();
  w->mState = static_cast<std::int32_t>(s);
  if (!SessionFile::readDate(root["startTime"], w->mStartTime, error) || !SessionFile::readDate(root["pauseTime"], w->mPauseTime, error) ||
      !SessionFile::readDate(root["lastLap"], w->mLastLap, error) || !readList(root["splitData"], w->mSplitData, error) ||
      !readList(root["lapData"], w->mLapData, error)) {
    return nullptr;
  }
  // The other methods read a missing instant as 0 elapsed, so a file lacking one its state needs
  // is refused rather than shown as a stopwatch stuck at zero.
  if (w->mState != kStateStopped && (!w->mStartTime || !w->mLastLap)) {
    return SessionFile::fail(error, "a running or paused stopwatch without its start"), nullptr;
  }
  if (w->mState == kStatePaused && !w->mPauseTime) {
    return SessionFile::fail(error, "a paused stopwatch without its pause instant"), nullptr;
  }
  // Comes after all the checks, so a refused session never starts a timer. A running one goes on
  // counting from its saved start, including the time since it was saved.
  w->updatePolling();
  return w;
}

std::string CStopWatch::sessionPath() {
  return core::format("%s/%s.%s", core::Paths::shared().documentsFolder().c_str(), kSessionName, kSessionExtension);
}

void CStopWatch::saveLastSession() { saveToFile(sessionPath()); }

bool CStopWatch::saveToFile(const std::string& path, core::AtomicFile::Sync sync) {
  // resume() leaves the old pause instant set, so it is dropped here unless the stopwatch is
  // paused. This changes the object as well as the file.
  if (mState != kStatePaused) mPauseTime.reset();
  return core::KeyedArchiver::archiveToFile(path, encodeWithCoder(), sync);
}

std::unique_ptr<CStopWatch> CStopWatch::loadLastSession() { return loadFromFile(sessionPath()); }

std::unique_ptr<CStopWatch> CStopWatch::loadFromFile(const std::string& path, std::string* error) {
  auto root = SessionFile::readRoot(path, error);
  if (!root) return nullptr;
  // initWithCoder does not know the path, so its reason is collected here and passed on together
  // with it.
  std::string why;
  auto made = initWithCoder(*root, &why);
  if (!made) SessionFile::refuse(path, why, error);
  return made;
}
