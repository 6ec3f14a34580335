// Feeding one OpenAL streaming source from the stream's producer, and reading its clock.
#include "Platform/Devices/OpenAlAudioStream.h"

#include <AL/alext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>

#include "Platform/Devices/OpenAlDevice.h"

namespace dev {

namespace {

// The feeder looks about four times per buffer, so a buffer is refilled long before it is due.
constexpr auto kFeedPeriod = std::chrono::microseconds(1300);
// How far the main thread extrapolates a playing source's clock before it waits for news.
constexpr double kMaxExtrapolationSeconds = 0.05;

// Seconds on the steady clock, so a change of the system time cannot make the stream's clock jump.
double steadyNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Every early return leaves mSource at 0 or without a thread, and heardFrame then goes by the wall
// clock from the frame 0 published here. The queue state and scratch vectors are set up before the
// feeder starts, as they belong to the audio side from then on.
OpenAlAudioStream::OpenAlAudioStream(std::shared_ptr<OpenAlDevice> device, std::filesystem::path bundleDir, Mode mode)
    : AudioStream(std::move(bundleDir), device && device->isOpen() ? device->sampleRate() : 48000),
      mDevice(std::move(device)),
      mMode(mode) {
  publish(0, false);
  if (!mDevice || !mDevice->isOpen() || !mDevice->makeCurrent()) return;
  // Only a loopback device's render runs the before-render callback, so on another device a pulled
  // stream would never be filled.
  if (mMode == Mode::PulledBeforeRender && mDevice->kind() != OpenAlDevice::Kind::Loopback) mMode = Mode::Feeder;
  mSource = mDevice->makeSource();
  if (!mSource) return;
  // Clears an older error, which would otherwise be taken for a failure of alGenBuffers.
  alGetError();
  alGenBuffers(kQueuedBuffers, mBuffers.data());
  if (alGetError() != AL_NO_ERROR) {
    mDevice->deleteSource(mSource);
    mSource = 0;
    return;
  }
  mFree.assign(mBuffers.begin(), mBuffers.end());
  mQueuedFrames.reserve(kQueuedBuffers);
  mFloat = alIsExtensionPresent("AL_EXT_float32");
  if (alIsExtensionPresent("AL_SOFT_source_latency")) {
    mGetSourcei64 = reinterpret_cast<SourceI64Fn>(alGetProcAddress("alGetSourcei64vSOFT"));
  }
  // Both scratch vectors hold stereo samples, hence twice the frames: 512 for the feeder, 8192 for
  // a pulled stream. refill takes its largest block from this size.
  const int most = mMode == Mode::Feeder ? kBufferFrames : kMaxPulledFrames;
  mMix.resize(2 * static_cast<std::size_t>(most));
  mShorts.resize(2 * static_cast<std::size_t>(most));
  if (mMode == Mode::PulledBeforeRender) {
    // The callback holds a bare this, so close() must clear it before the stream goes away.
    mDevice->setBeforeRender([this](int frames) { beforeRender(frames); });
    return;
  }
  try {
    mFeeder = std::thread([this] { feedLoop(); });
  } catch (const std::system_error&) {
    // No feeder: the stream stays silent and keeps time by the wall clock.
  }
}

OpenAlAudioStream::~OpenAlAudioStream() { close(); }

// Joins the feeder before touching the source, because the feeder uses it without a lock. A second
// call finds mSource at 0 and returns.
void OpenAlAudioStream::close() {
  {
    // Set under the mutex, so the feeder cannot check its condition, miss the change and then
    // sleep through the signal.
    std::lock_guard<std::mutex> lock(mWakeMutex);
    mStopping = true;
  }
  mWakeSignal.notify_all();
  if (mFeeder.joinable()) mFeeder.join();
  if (!mSource) return;
  if (mMode == Mode::PulledBeforeRender) mDevice->setBeforeRender(nullptr);
  if (mDevice->isOpen() && mDevice->makeCurrent()) {
    // The source goes first: OpenAL will not delete buffers that are still queued on one.
    mDevice->deleteSource(mSource);
    alDeleteBuffers(kQueuedBuffers, mBuffers.data());
  }
  mSource = 0;
}

// The device is resumed before the feeder is signalled, so it is running when the feeder starts
// the source. A pulled stream needs no wake, since each render fills it.
void OpenAlAudioStream::wake() {
  if (!mSource || mMode != Mode::Feeder) return;
  mDevice->willPlay();
  {
    std::lock_guard<std::mutex> lock(mWakeMutex);
    mWoken = true;
  }
  mWakeSignal.notify_all();
}

// Writer half of a sequence lock. The count is odd while the three fields change and even when
// they agree; the release fence keeps the field writes from showing before the odd count. It
// allows one writer at a time: the constructor first, then the audio side.
void OpenAlAudioStream::publish(std::int64_t frame, bool playing) {
  const std::uint32_t seq = mClockSeq.load(std::memory_order_relaxed);
  mClockSeq.store(seq + 1, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_release);
  mClockFrame.store(frame, std::memory_order_relaxed);
  mClockTime.store(steadyNow(), std::memory_order_relaxed);
  mClockPlaying.store(playing, std::memory_order_relaxed);
  mClockSeq.store(seq + 2, std::memory_order_release);
}

std::int64_t OpenAlAudioStream::heardFrame() {
  std::int64_t frame = 0;
  double time = 0;
  bool playing = false;
  // Reads again when the count was odd or changed meanwhile, as the fields may then belong to two
  // different publishes. The limit of eight tries keeps the caller from spinning.
  for (int i = 0; i < 8; ++i) {
    const std::uint32_t before = mClockSeq.load(std::memory_order_acquire);
    frame = mClockFrame.load(std::memory_order_relaxed);
    time = mClockTime.load(std::memory_order_relaxed);
    playing = mClockPlaying.load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    if (!(before & 1) && mClockSeq.load(std::memory_order_relaxed) == before) break;
  }
  std::int64_t heard = frame;
  if (mMode == Mode::Feeder || !mSource) {
    // Between the feeder's looks (and while silent) the wall clock carries the audio clock on.
    double elapsed = std::max(0.0, steadyNow() - time);
    // If the feeder stalls, a playing clock runs on for at most 0.05 s, which is 2400 frames at
    // 48000 Hz. A silent clock has no such limit.
    if (playing) elapsed = std::min(elapsed, kMaxExtrapolationSeconds);
    heard = frame + static_cast<std::int64_t>(std::floor(elapsed * sampleRate()));
  }
  // A new reading may lie behind what was extrapolated before; the maximum holds the clock still
  // until the audio catches up.
  mLastHeard = std::max(mLastHeard, heard);
  return mLastHeard;
}

// Needs no sequence check, because the feeder calls it and is itself the one that publishes.
std::int64_t OpenAlAudioStream::wallFrame() const {
  const double elapsed = std::max(0.0, steadyNow() - mClockTime.load(std::memory_order_acquire));
  return mClockFrame.load(std::memory_order_acquire) + static_cast<std::int64_t>(std::floor(elapsed * sampleRate()));
}

void OpenAlAudioStream::queue(ALuint buffer, std::int64_t first, int frames) {
  (void)first;
  // Two samples per frame, left and right interleaved.
  const auto samples = static_cast<std::size_t>(frames) * 2;
  if (mFloat) {
    alBufferData(buffer, AL_FORMAT_STEREO_FLOAT32, mMix.data(), static_cast<ALsizei>(samples * sizeof(float)),
                 sampleRate());
  } else {
    for (std::size_t i = 0; i < samples; ++i) {
      // Clamping comes before scaling so that loud mixes do not wrap around: 2.0 gives 32767, and
      // 0.5 gives 16384.
      mShorts[i] = static_cast<std::int16_t>(std::lround(std::clamp(mMix[i], -1.0f, 1.0f) * 32767.0f));
    }
    alBufferData(buffer, AL_FORMAT_STEREO16, mShorts.data(), static_cast<ALsizei>(samples * sizeof(std::int16_t)),
                 sampleRate());
  }
  // alBufferData has copied the samples, so the scratch vectors are free for the next block.
  alSourceQueueBuffers(mSource, 1, &buffer);
  mQueuedFrames.push_back(frames);
}

// Moves mQueueStart on by each buffer taken off, because the source's offset counts from the head
// of its queue. With a start of 1000 and an offset of 300, removing a 256-frame buffer gives 1256
// and 44: still frame 1300.
void OpenAlAudioStream::unqueueProcessed() {
  ALint processed = 0;
  alGetSourcei(mSource, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0 && !mQueuedFrames.empty(); --processed) {
    ALuint b = 0;
    alSourceUnqueueBuffers(mSource, 1, &b);
    mFree.push_back(b);
    mQueueStart += mQueuedFrames.front();
    mQueuedFrames.erase(mQueuedFrames.begin());
  }
}

bool OpenAlAudioStream::refill(std::int64_t maxFrames) {
  unqueueProcessed();
  mDraining = false;
  while (!mFree.empty() && maxFrames > 0) {
    // isBusy is asked again for each block, so a feeder stops queuing at the first frame with
    // nothing to play.
    if (mMode == Mode::Feeder && !isBusy(mWritten)) {
      mDraining = true;
      break;
    }
    // A pulled request of 10000 frames becomes blocks of 4096, 4096 and 1808.
    const int n = static_cast<int>(std::min<std::int64_t>(maxFrames, static_cast<std::int64_t>(mMix.size() / 2)));
    const ALuint b = mFree.back();
    mFree.pop_back();
    const std::int64_t first = renderBlock(mMix.data(), mWritten, n);
    queue(b, first, n);
    // Follows the frame renderBlock returned, which need not be the one asked for.
    mWritten = first + n;
    // Only a pulled stream counts its frames down; the feeder goes on until no buffer is free.
    if (mMode == Mode::PulledBeforeRender) maxFrames -= n;
  }
  return !mQueuedFrames.empty();
}

void OpenAlAudioStream::dropQueue() {
  // Stopping marks all queued buffers as processed, and only processed ones can be unqueued.
  alSourceStop(mSource);
  ALint queued = 0;
  alGetSourcei(mSource, AL_BUFFERS_QUEUED, &queued);
  for (; queued > 0; --queued) {
    ALuint b = 0;
    alSourceUnqueueBuffers(mSource, 1, &b);
    mFree.push_back(b);
  }
  mQueuedFrames.clear();
}

// Takes back what has not been played and returns the frame to go on from, never later than first.
// With a queue start of 1000, an offset of 300 and first at 2000, that is 1300.
std::int64_t OpenAlAudioStream::discardQueued(std::int64_t first) {
  // A pulled stream has nothing queued beyond what was rendered.
  if (mMode == Mode::PulledBeforeRender) return first;
  // Paused, the offset holds still: everything before it has gone to the device.
  alSourcePause(mSource);
  ALint offset = 0;
  alGetSourcei(mSource, AL_SAMPLE_OFFSET, &offset);
  dropQueue();
  const std::int64_t at = std::min(first, mQueueStart + std::max<ALint>(offset, 0));
  mQueueStart = at;
  mRestart = true;
  return at;
}

void OpenAlAudioStream::publishFromSource() {
  ALint state = AL_STOPPED;
  alGetSourcei(mSource, AL_SOURCE_STATE, &state);
  // A stopped source has no useful offset, so the last published clock stays.
  if (state != AL_PLAYING) return;
  std::int64_t offset = 0;
  double latency = 0;
  if (mGetSourcei64) {
    std::int64_t v[2] = {0, 0};
    mGetSourcei64(mSource, AL_SAMPLE_OFFSET_LATENCY_SOFT, v);
    // The extension gives the offset as 32.32 fixed point, so the shift keeps whole frames, and
    // the latency in nanoseconds. A latency of 10000000 at 48000 Hz takes 480 frames off.
    offset = v[0] >> 32;
    latency = static_cast<double>(v[1]) / 1e9;
  } else {
    ALint o = 0;
    alGetSourcei(mSource, AL_SAMPLE_OFFSET, &o);
    offset = o;
  }
  publish(mQueueStart + offset - static_cast<std::int64_t>(std::llround(latency * sampleRate())), true);
}

// Alternates between resting and feeding. The mutex guards only the wake flags and is released
// during the AL work, so wake() does not wait for mixing. mResting begins true, so nothing is
// mixed before the first wake.
void OpenAlAudioStream::feedLoop() {
  std::unique_lock<std::mutex> lock(mWakeMutex);
  while (!mStopping) {
    if (mResting.load()) {
      mWakeSignal.wait(lock, [this] { return mWoken || mStopping; });
      if (mStopping) break;
      // The stream goes on from the frame the wall clock has reached.
      mWritten = mQueueStart = wallFrame();
      mResting.store(false);
      mRestart = true;
    }
    // Cleared before the work, not after it: a wake that arrives during refill stays set and ends
    // the next wait at once.
    mWoken = false;
    lock.unlock();
    mDevice->makeCurrent();
    bool queued = refill(kBufferFrames);
    ALint state = AL_STOPPED;
    alGetSourcei(mSource, AL_SOURCE_STATE, &state);
    if (queued && state != AL_PLAYING && !mRestart && !mDraining) {
      // The queue ran dry while there was more to play: what is left in it is late, so the
      // stream starts again from the frame it has reached.
      mUnderruns.fetch_add(1);
      dropQueue();
      mQueueStart = mWritten;
      mRestart = true;
      queued = refill(kBufferFrames);
    }
    // Play is called after the refill, as a source with an empty queue would stop at once.
    if (queued && state != AL_PLAYING && mRestart) {
      alSourcePlay(mSource);
      mRestart = false;
    }
    if (!queued) {
      // Played out and nothing more to play: rest until woken.
      publish(mWritten, false);
      mResting.store(true);
      lock.lock();
      continue;
    }
    publishFromSource();
    lock.lock();
    mWakeSignal.wait_for(lock, kFeedPeriod, [this] { return mWoken || mStopping; });
  }
}

void OpenAlAudioStream::beforeRender(int frames) {
  if (!mSource || frames <= 0) return;
  mDevice->makeCurrent();
  refill(frames);
  ALint state = AL_STOPPED;
  alGetSourcei(mSource, AL_SOURCE_STATE, &state);
  // The last render may have used up all that was queued and stopped the source, so it is started
  // again.
  if (state != AL_PLAYING) alSourcePlay(mSource);
  publish(mWritten, true);
}

}  // namespace dev
