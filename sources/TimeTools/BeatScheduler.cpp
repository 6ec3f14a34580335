// Taking ticks on the audio side and handing the heard ones to the main thread.
#include "TimeTools/BeatScheduler.h"

#include <algorithm>
#include <cmath>

#include "Platform/Devices/AudioStream.h"
#include "Platform/Devices/AudioStreamBlock.h"
#include "Platform/Devices/FakeAudioStream.h"
#include "TimeTools/MetronomeSettings.h"

namespace {

// How often the main thread looks while it cannot tell when the next tick is heard.
constexpr double kIdlePollSeconds = 1.0 / 60;
// The longest wait between looks while running (the audio side may change its mind).
constexpr double kMaxPollSeconds = 0.1;
constexpr double kMinPollSeconds = 0.0005;
// A pattern being written while the audio side reads it is read again, a few times at most.
constexpr int kPatternReadTries = 8;

}  // namespace

BeatScheduler::BeatScheduler(std::shared_ptr<dev::AudioStream> stream) : mStream(std::move(stream)) {
  if (!mStream) {
    mStream = std::make_shared<dev::FakeAudioStream>(std::filesystem::path(), dev::FakeAudioStream::kDefaultRate,
                                                     dev::FakeAudioStream::Pacing::MainLoop);
  }
  mSampleRate = mStream->sampleRate();
  mPending.reserve(64);
  publishPattern(mPattern);
  mStream->setProducer(this);
}

BeatScheduler::~BeatScheduler() {
  mPollTimer.cancel();
  mStream->removeProducer(this);
}

void BeatScheduler::publishPattern(const Pattern& p) {
  mPattern = p;
  mPattern.bpm = std::clamp(p.bpm, MetronomeSettings::kMinBPM, MetronomeSettings::kMaxBPM);
  mPattern.subdivision = std::clamp(p.subdivision, 1, MetronomeSettings::kMaxSubdivision);
  mPattern.meter = std::clamp(p.meter, 1, MetronomeSettings::kMaxMeter);
  mPattern.gain = std::isnan(p.gain) ? 0.0f : std::clamp(p.gain, 0.0f, 1.0f);

  const std::uint32_t seq = mPublished.seq.load(std::memory_order_relaxed);
  mPublished.seq.store(seq + 1, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_release);
  mPublished.bpm.store(mPattern.bpm, std::memory_order_relaxed);
  mPublished.subdivision.store(mPattern.subdivision, std::memory_order_relaxed);
  mPublished.meter.store(mPattern.meter, std::memory_order_relaxed);
  for (std::size_t i = 0; i < 3; ++i) mPublished.sounds[i].store(mPattern.sounds[i], std::memory_order_relaxed);
  mPublished.gain.store(mPattern.gain, std::memory_order_relaxed);
  mPublished.seq.store(seq + 2, std::memory_order_release);
}

BeatScheduler::Snapshot BeatScheduler::readPattern() const {
  Snapshot s{};
  for (int i = 0; i < kPatternReadTries; ++i) {
    const std::uint32_t before = mPublished.seq.load(std::memory_order_acquire);
    s.bpm = mPublished.bpm.load(std::memory_order_relaxed);
    s.subdivision = mPublished.subdivision.load(std::memory_order_relaxed);
    s.meter = mPublished.meter.load(std::memory_order_relaxed);
    for (std::size_t k = 0; k < 3; ++k) s.sounds[k] = mPublished.sounds[k].load(std::memory_order_relaxed);
    s.gain = mPublished.gain.load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    if (!(before & 1) && mPublished.seq.load(std::memory_order_relaxed) == before) break;
  }
  return s;
}

void BeatScheduler::send(Order order) {
  // The audio side drains orders at every block; a stream that is not pulled keeps them, so a
  // full queue only happens with no audio side at all, when the oldest order no longer matters.
  while (!mOrders.push(order)) {
    if (!mOrders.pop()) break;
  }
  mStream->wake();
}

void BeatScheduler::start() { startAt(-1); }

void BeatScheduler::startAt(std::int64_t f0) { begin(f0, -1, -1); }

void BeatScheduler::startFrom(int subdivisionIndex, int beatIndex) {
  begin(-1, std::max(subdivisionIndex, 0), std::max(beatIndex, 0));
}

void BeatScheduler::begin(std::int64_t f0, int s, int b) {
  if (mRunning) pause();
  // Brings a stream that is pulled on demand up to now, so "the next free frame" is now.
  mStream->heardFrame();
  mRunning = true;
  ++mRunNumber;
  mPending.clear();
  send({Command::Start, f0 < 0 ? -1 : f0, mRunNumber, s, b});
  schedulePoll();
}

void BeatScheduler::pause() {
  if (!mRunning) return;
  pollHeard();
  mRunning = false;
  mPending.clear();
  send({Command::Pause, -1, mRunNumber});
  schedulePoll();
}

void BeatScheduler::stop() {
  pause();
  send({Command::Reset, -1, mRunNumber});
}

void BeatScheduler::pollHeard() {
  const std::int64_t heard = mStream->heardFrame();
  while (auto e = mTicks.pop()) {
    if (mRunning && e->run == mRunNumber) mPending.push_back(e->tick);
  }
  std::size_t delivered = 0;
  while (delivered < mPending.size() && mPending[delivered].frame < heard) ++delivered;
  if (delivered) {
    // Copied out first: a handler may pause or restart the scheduler.
    const std::vector<HeardTick> heardTicks(mPending.begin(), mPending.begin() + static_cast<std::ptrdiff_t>(delivered));
    mPending.erase(mPending.begin(), mPending.begin() + static_cast<std::ptrdiff_t>(delivered));
    const std::uint32_t run = mRunNumber;
    for (const auto& t : heardTicks) {
      if (!mRunning || run != mRunNumber) break;
      if (onHeard) onHeard(t);
    }
  }
  schedulePoll();
}

void BeatScheduler::schedulePoll() {
  core::RunLoop* loop = core::RunLoop::main();
  if (!loop || (!mRunning && mPending.empty())) {
    mPollTimer.cancel();
    return;
  }
  std::int64_t next = mPending.empty() ? -1 : mPending.front().frame;
  const std::int64_t ahead = mNextTickFrame.load(std::memory_order_acquire);
  if (ahead >= 0 && (next < 0 || ahead < next)) next = ahead;
  double delay = kIdlePollSeconds;
  if (!mOrders.empty()) {
    delay = kMinPollSeconds * 2;
  } else if (next >= 0) {
    const std::int64_t heard = mStream->heardFrame();
    delay = std::clamp(static_cast<double>(next + 1 - heard) / mSampleRate, kMinPollSeconds, kMaxPollSeconds);
  }
  mPollTimer = loop->callAfter(delay, [this] { pollHeard(); });
}

// ---- audio side ----

bool BeatScheduler::isActive() const { return mAudioRunning.load(std::memory_order_acquire) || !mOrders.empty(); }

void BeatScheduler::rememberTick(const HeardTick& tick) {
  if (mRecentCount == mRecent.size()) {
    std::move(mRecent.begin() + 1, mRecent.end(), mRecent.begin());
    --mRecentCount;
  }
  mRecent[mRecentCount++] = tick;
}

void BeatScheduler::produce(dev::AudioStreamBlock& block) {
  while (auto order = mOrders.pop()) {
    switch (order->command) {
      case Command::Start: {
        const Snapshot p = readPattern();
        mRun.running = true;
        mRun.number = order->run;
        mRun.f0 = order->frame >= block.firstFrame() ? order->frame : block.firstFrame();
        mRun.k = 0;
        mRun.bpm = p.bpm;
        mRun.subdivision = p.subdivision;
        if (order->s >= 0) mPlan.resumeAt(order->s, order->b);
        mAudioRunning.store(true, std::memory_order_release);
        break;
      }
      case Command::Pause:
        if (mRun.running) {
          mRun.running = false;
          mAudioRunning.store(false, std::memory_order_release);
          mNextTickFrame.store(-1, std::memory_order_release);
          // What was queued after the heard frame goes; the stream calls back with where it
          // stands, and the remaining orders are read then.
          block.discardUnplayed();
          return;
        }
        break;
      case Command::Reset:
        mPlan.reset();
        mRecentCount = 0;
        break;
    }
  }
  if (!mRun.running) {
    mNextTickFrame.store(-1, std::memory_order_release);
    return;
  }
  const int rate = mSampleRate;
  for (;;) {
    const std::int64_t frame = BeatPlan::tickFrame(mRun.f0, mRun.k, rate, mRun.bpm, mRun.subdivision);
    if (frame >= block.endFrame()) {
      mNextTickFrame.store(frame, std::memory_order_release);
      break;
    }
    ++mRun.k;
    if (frame < block.firstFrame()) continue;
    const Snapshot p = readPattern();
    BeatPlan::Pattern plan;
    plan.subdivision = p.subdivision;
    plan.meter = p.meter;
    for (std::size_t i = 0; i < 3; ++i) plan.silent[i] = p.sounds[i] == nullptr;
    const BeatPlan::Tick t = mPlan.next(plan, BeatPlan::subDuration(mRun.bpm, mRun.subdivision));
    const HeardTick heard{frame, t.subdivisionIndex, t.beatIndex, t.kind};
    const auto kind = static_cast<std::size_t>(t.kind);
    if (t.playsSound) block.start(static_cast<int>(kind), p.sounds[kind], p.gain, frame);
    if (!mTicks.push({heard, mRun.number})) mLost.fetch_add(1, std::memory_order_relaxed);
    rememberTick(heard);
  }
}

void BeatScheduler::discarded(std::int64_t frame) {
  // The first tick taken at or after the frame the stream stands at was never heard: the bar
  // resumes there.
  for (std::size_t i = 0; i < mRecentCount; ++i) {
    if (mRecent[i].frame >= frame) {
      mPlan.resumeAt(mRecent[i].subdivisionIndex, mRecent[i].beatIndex);
      mRecentCount = i;
      break;
    }
  }
}
