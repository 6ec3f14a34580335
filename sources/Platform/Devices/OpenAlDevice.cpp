// Opening, rendering and closing OpenAL Soft devices.
#include "Platform/Devices/OpenAlDevice.h"

#include <AL/alext.h>
#include <AL/efx.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace dev {

namespace {

// Probing the sound system makes ALSA and OpenAL print several lines when there is no card;
// the caller reports the outcome in one line of its own instead.
class QuietStderr {
 public:
  // Points descriptor 2 at /dev/null and keeps a copy of the old one. This affects the whole
  // process, so the object should live only around the probing call. With ALSOFT_LOGLEVEL set, or
  // if a step fails, mSaved stays -1 and the destructor restores nothing.
  QuietStderr() {
    if (std::getenv("ALSOFT_LOGLEVEL")) return;
    int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (devnull < 0) return;
    mSaved = ::dup(STDERR_FILENO);
    if (mSaved >= 0) ::dup2(devnull, STDERR_FILENO);
    ::close(devnull);
  }
  ~QuietStderr() {
    if (mSaved >= 0) {
      ::dup2(mSaved, STDERR_FILENO);
      ::close(mSaved);
    }
  }
  // A copy would restore and close the same saved descriptor twice.
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int mSaved = -1;
};

// Ten milliseconds of mixing per wake-up of the silent device.
constexpr int kPacedFramesPerSecondDivisor = 100;
// Mixing updates asked of the system device; backends that honour it start a one-shot within
// about 10 ms (OpenAL Soft's PulseAudio backend keeps its own period; see bench_devices).
constexpr ALCint kSystemRefresh = 100;
// How often a running device's thread looks whether anything still plays.
constexpr auto kIdleCheckPeriod = std::chrono::milliseconds(250);

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Returns null when there is no device or no context, so the caller can choose another output. The
// watcher starts last, because its thread reads the fields set before it.
std::shared_ptr<OpenAlDevice> OpenAlDevice::openSystem() {
  std::shared_ptr<OpenAlDevice> d(new OpenAlDevice());
  d->mKind = Kind::System;
  {
    QuietStderr quiet;
    d->mDevice = alcOpenDevice(nullptr);
  }
  if (!d->mDevice) return nullptr;
  // Nothing plays through effect slots; without sends each of the context's voices is smaller.
  const ALCint attributes[] = {ALC_REFRESH, kSystemRefresh, ALC_MAX_AUXILIARY_SENDS, 0, 0};
  if (!d->createContext(attributes)) return nullptr;
  ALCint rate = 0;
  alcGetIntegerv(d->mDevice, ALC_FREQUENCY, 1, &rate);
  // The rate the device really runs at, which is known only after the context exists.
  d->mSampleRate = rate;
  const ALCchar* name = alcGetString(d->mDevice, ALC_ALL_DEVICES_SPECIFIER);
  d->mName = name ? name : "";
  if (alcIsExtensionPresent(d->mDevice, "ALC_SOFT_pause_device")) {
    d->mPauseDevice = reinterpret_cast<DeviceFn>(alcGetProcAddress(d->mDevice, "alcDevicePauseSOFT"));
    d->mResumeDevice = reinterpret_cast<DeviceFn>(alcGetProcAddress(d->mDevice, "alcDeviceResumeSOFT"));
    // Resting needs both functions: a device that could be paused but not resumed would stay
    // silent.
    if (d->mPauseDevice && d->mResumeDevice) d->startWatching();
  }
  return d;
}

// Opens a device whose samples are fetched by calls to mRender. When paced, a thread makes those
// calls and throws the result away, so sources still advance in real time; otherwise the owner
// calls render().
std::shared_ptr<OpenAlDevice> OpenAlDevice::openLoopback(bool paced, int sampleRate, SampleType type) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  auto openFn = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto renderFn =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  // Checked before the device is opened, so a refused rate leaves nothing to close.
  if (!openFn || !renderFn || sampleRate < 8000 || sampleRate > 192000) return nullptr;

  std::shared_ptr<OpenAlDevice> d(new OpenAlDevice());
  d->mKind = Kind::Loopback;
  d->mSampleType = type;
  d->mRender = renderFn;
  d->mDevice = openFn(nullptr);
  if (!d->mDevice) return nullptr;
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               type == SampleType::Float ? ALC_FLOAT_SOFT : ALC_SHORT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               ALC_MAX_AUXILIARY_SENDS,
                               0,
                               0};
  if (!d->createContext(attributes)) return nullptr;
  d->mSampleRate = sampleRate;
  d->mName = paced ? "silent output" : "loopback";
  if (paced) d->startPacing();
  return d;
}

// Takes care of the device on failure: it is closed and mDevice set to null, so the callers can
// simply return null.
bool OpenAlDevice::createContext(const ALCint* attributes) {
  mContext = alcCreateContext(mDevice, attributes);
  if (!mContext) {
    alcCloseDevice(mDevice);
    mDevice = nullptr;
    return false;
  }
  // alDistanceModel acts on the current context, so this must come first.
  alcMakeContextCurrent(mContext);
  // Everything we play is flat: no distance attenuation, no panning.
  alDistanceModel(AL_NONE);
  return true;
}

void OpenAlDevice::startPacing() {
  // Set before the thread starts, or its loop could see false and end at once.
  mPacing = true;
  try {
    mPacer = std::thread([this] {
      // At 48000 Hz this is 480 frames for each 10 ms period.
      const int frames = mSampleRate / kPacedFramesPerSecondDivisor;
      // Room for either sample type.
      std::vector<float> scratch(static_cast<std::size_t>(frames) * 2);
      const auto period = std::chrono::microseconds(1000000 / kPacedFramesPerSecondDivisor);
      auto next = std::chrono::steady_clock::now();
      auto nextCheck = next + kIdleCheckPeriod;
      while (mPacing.load(std::memory_order_relaxed)) {
        mRender(mDevice, scratch.data(), frames);
        // The next time is counted from the last due time and not from now, so small delays in
        // waking do not add up.
        next += period;
        if (next >= nextCheck) {
          nextCheck = next + kIdleCheckPeriod;
          std::unique_lock<std::mutex> lock(mMutex);
          // The check and the wait share the lock with willPlay, so a play cannot slip in between
          // them unnoticed.
          if (mGate.shouldRest(steadySeconds(), anyPlayingLocked())) {
            mWake.wait(lock, [this] { return !mGate.isResting() || mStopping; });
            // Starts a new schedule after the rest. With the old one the loop would render the
            // whole pause in a burst, and sounds just started would race ahead.
            next = std::chrono::steady_clock::now();
            nextCheck = next + kIdleCheckPeriod;
          }
        }
        std::this_thread::sleep_until(next);
      }
    });
  } catch (const std::system_error&) {
    mPacing = false;  // sources then never advance: silent all the same
  }
}

// Checks every 250 ms whether the device may rest, then pauses it and sleeps until a play or the
// shutdown.
void OpenAlDevice::startWatching() {
  try {
    mWatcher = std::thread([this] {
      std::unique_lock<std::mutex> lock(mMutex);
      while (!mStopping) {
        mWake.wait_for(lock, kIdleCheckPeriod);
        if (mStopping) break;
        if (mGate.shouldRest(steadySeconds(), anyPlayingLocked())) {
          // Paused with the lock held, so the resume in willPlay cannot come before this pause and
          // be undone by it.
          mPauseDevice(mDevice);
          mWake.wait(lock, [this] { return !mGate.isResting() || mStopping; });
        }
      }
    });
  } catch (const std::system_error&) {
    // Without the watcher the device simply never rests.
  }
}

// The caller must hold mMutex, as makeSource and deleteSource change mSources from other threads.
bool OpenAlDevice::anyPlayingLocked() const {
  for (ALuint s : mSources) {
    ALint state = AL_STOPPED;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return true;
  }
  return false;
}

// Must be called before alSourcePlay. It notes the time of the play, and when the gate reports a
// change it resumes a system device and wakes the sleeping thread. A paced loopback device has
// nothing to resume: its thread simply renders again.
void OpenAlDevice::willPlay() {
  std::lock_guard<std::mutex> lock(mMutex);
  if (!mGate.notePlay(steadySeconds())) return;
  if (mKind == Kind::System && mResumeDevice && mDevice) mResumeDevice(mDevice);
  mWake.notify_all();
}

bool OpenAlDevice::isResting() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return mGate.isResting();
}

void OpenAlDevice::setIdleSeconds(double seconds) {
  std::lock_guard<std::mutex> lock(mMutex);
  mGate.setIdleSeconds(seconds);
}

// The flags are set under the lock and the joins come after its release, because both threads need
// the mutex to wake and finish.
void OpenAlDevice::stopThreads() {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mStopping = true;
    mPacing = false;
  }
  mWake.notify_all();
  if (mPacer.joinable()) mPacer.join();
  if (mWatcher.joinable()) mWatcher.join();
}

OpenAlDevice::~OpenAlDevice() { close(); }

// False once the device is closed, which callers use as their sign to skip AL calls. The current
// context belongs to the whole process, so another device may have replaced it.
bool OpenAlDevice::makeCurrent() const {
  if (!mContext) return false;
  if (alcGetCurrentContext() != mContext) alcMakeContextCurrent(mContext);
  return true;
}

// The threads end first, since the pacer renders without the lock. Then the order follows what
// depends on what: sources, buffers, context, device. A second call finds no context and returns.
void OpenAlDevice::close() {
  stopThreads();
  if (!mContext) return;
  makeCurrent();
  // A paused device would not stop its sources cleanly.
  if (mKind == Kind::System && mResumeDevice && mGate.isResting()) mResumeDevice(mDevice);
  std::lock_guard<std::mutex> lock(mMutex);
  for (ALuint s : mSources) {
    alSourceStop(s);
    // Detaches the buffer, so the cache can delete it below.
    alSourcei(s, AL_BUFFER, 0);
    alDeleteSources(1, &s);
  }
  mSources.clear();
  mBuffers.clear();
  // A context must not be current when it is destroyed, and a device cannot be closed while it
  // still has one.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(mContext);
  mContext = nullptr;
  alcCloseDevice(mDevice);
  mDevice = nullptr;
}

ALuint OpenAlDevice::makeSource() {
  if (!makeCurrent()) return 0;
  // Clears an older error that would make a good source look like a failure.
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return 0;
  // Placed at the listener's own position, so the sound stays centred wherever the listener is.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0, 0, 0);
  std::lock_guard<std::mutex> lock(mMutex);
  // Recorded so that the idle check sees it and close() can delete it.
  mSources.insert(source);
  return source;
}

void OpenAlDevice::deleteSource(ALuint source) {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    // Zero, unknown and already deleted names end here. After close() the set is empty, so owners
    // that outlive the device's context may still call this.
    if (!source || !mSources.erase(source)) return;
  }
  if (!makeCurrent()) return;
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
  alDeleteSources(1, &source);
}

// Fails without writing when the device was opened for the other sample type. The output is
// stereo, so out needs room for twice the frames.
bool OpenAlDevice::render(std::int16_t* out, int frames) {
  return mSampleType == SampleType::Short && renderAny(out, frames);
}

bool OpenAlDevice::render(float* out, int frames) { return mSampleType == SampleType::Float && renderAny(out, frames); }

bool OpenAlDevice::renderAny(void* out, int frames) {
  // Refused while a pacer exists, as two callers would each get only part of the sound.
  if (mKind != Kind::Loopback || !mContext || mPacer.joinable() || frames <= 0) return false;
  // Lets a pulled stream queue exactly these frames before they are mixed.
  if (mBeforeRender) mBeforeRender(frames);
  // Done after the callback, which may have made another context current.
  makeCurrent();
  mRender(mDevice, out, frames);
  return true;
}

}  // namespace dev
