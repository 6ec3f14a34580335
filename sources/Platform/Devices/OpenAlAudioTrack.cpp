// Retained tracks on OpenAL: loops are queued repeats, so they need no timer and no thread.
#include "Platform/Devices/OpenAlAudioTrack.h"

#include <cmath>
#include <vector>

#include "Platform/Devices/AudioOutput.h"
#include "Platform/Devices/OpenAlDevice.h"

namespace dev {

// Plays one file on one source of its own, with the buffer borrowed from the device's cache.
// preloadFile must succeed before play does anything, since the other AL calls go through ready(),
// which needs a device, a source and a current context. Endless loops use OpenAL's looping flag,
// while counted ones queue the same buffer several times.
OpenAlAudioTrack::OpenAlAudioTrack(std::shared_ptr<OpenAlDevice> device,
                                   std::filesystem::path bundleDir)
    : mDevice(std::move(device)), mBundleDir(std::move(bundleDir)) {}

OpenAlAudioTrack::~OpenAlAudioTrack() {
  if (mDevice && mSource) mDevice->deleteSource(mSource);
}

bool OpenAlAudioTrack::ready() const { return mDevice && mSource && mDevice->makeCurrent(); }

bool OpenAlAudioTrack::preloadFile(const std::string& path) {
  // The old source is given up first, so a failed load leaves a silent track of duration 0, not
  // the previous sound.
  if (mSource && mDevice) {
    mDevice->deleteSource(mSource);
    mSource = 0;
  }
  mBuffer = 0;
  mDuration = 0;
  setPath(path);
  auto file = AudioOutput::resolve(mBundleDir, path);
  if (!file || !mDevice || !mDevice->makeCurrent()) return false;
  auto entry = mDevice->buffers().get(*file);
  if (!entry.buffer) return false;
  mSource = mDevice->makeSource();
  if (!mSource) return false;
  mBuffer = entry.buffer;
  mDuration = entry.duration;
  alSourcef(mSource, AL_GAIN, gain());
  return true;
}

void OpenAlAudioTrack::play() {
  if (!ready()) return;
  alSourceStop(mSource);
  // Empties the queue of the last play. A source that still held a looping buffer would also
  // refuse queued ones.
  alSourcei(mSource, AL_BUFFER, 0);
  if (numberOfLoops() < 0) {
    alSourcei(mSource, AL_LOOPING, AL_TRUE);
    alSourcei(mSource, AL_BUFFER, static_cast<ALint>(mBuffer));
  } else {
    alSourcei(mSource, AL_LOOPING, AL_FALSE);
    // Two loops mean three plays. The limit is applied before adding one, so a huge count cannot
    // overflow.
    const int plays = std::min(numberOfLoops(), kMaxRepeats) + 1;
    std::vector<ALuint> queue(static_cast<std::size_t>(plays), mBuffer);
    alSourceQueueBuffers(mSource, plays, queue.data());
  }
  alSourcef(mSource, AL_GAIN, gain());
  mDevice->willPlay();
  alSourcePlay(mSource);
}

void OpenAlAudioTrack::stop() {
  if (!ready()) return;
  alSourceStop(mSource);
}

bool OpenAlAudioTrack::isPlaying() const {
  if (!ready()) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(mSource, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

double OpenAlAudioTrack::currentTime() const {
  if (!ready() || mDuration <= 0) return 0;
  ALfloat seconds = 0;
  alGetSourcef(mSource, AL_SEC_OFFSET, &seconds);
  // The offset runs over the whole queue: 5 s into repeats of a 2 s file is 1 s.
  return std::fmod(static_cast<double>(seconds), mDuration);
}

void OpenAlAudioTrack::gainChanged() {
  if (ready()) alSourcef(mSource, AL_GAIN, gain());
}

}  // namespace dev
