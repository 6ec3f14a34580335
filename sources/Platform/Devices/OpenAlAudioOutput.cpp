// One-shot effects on a small pool of OpenAL sources, the mute switch, and track creation.
#include "Platform/Devices/OpenAlAudioOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Platform/Devices/OpenAlAudioTrack.h"
#include "Platform/Devices/OpenAlDevice.h"

namespace dev {

// Plays one-shot effects on up to kEffectVoices OpenAL sources and scales the whole context
// through the listener gain. playEffect resolves the path, takes the decoded buffer from the
// device's shared cache, asks takeVoice for a source and starts it. The device is made current
// before AL calls, and willPlay comes before a start so that a resting device is running again.
// Tracks from makeTrack share the device, so muting covers them too.
OpenAlAudioOutput::OpenAlAudioOutput(std::shared_ptr<OpenAlDevice> device,
                                     std::filesystem::path bundleDir)
    : mDevice(std::move(device)), mBundleDir(std::move(bundleDir)) {
  applyListenerGain();
}

OpenAlAudioOutput::~OpenAlAudioOutput() {
  if (!mDevice) return;
  for (auto& v : mVoices) mDevice->deleteSource(v.source);
}

std::shared_ptr<OpenAlAudioOutput> OpenAlAudioOutput::openDesktop(std::filesystem::path bundleDir) {
  auto device = OpenAlDevice::openSystem();
  if (!device) {
    // The fallback may itself be null when loopback is not supported; the constructor accepts
    // that.
    std::fprintf(stderr, "orvanta: no audio output device found; running without sound\n");
    device = OpenAlDevice::openLoopback(/*paced=*/true);
  }
  return std::make_shared<OpenAlAudioOutput>(std::move(device), std::move(bundleDir));
}

void OpenAlAudioOutput::setEffectsVolume(float volume) {
  // std::clamp would let a NaN through, so it is turned into silence first.
  mEffectsVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (!mDevice || !mDevice->makeCurrent()) return;
  for (auto& v : mVoices) alSourcef(v.source, AL_GAIN, mEffectsVolume);
}

void OpenAlAudioOutput::preloadEffect(const std::string& path) {
  auto file = resolve(mBundleDir, path);
  if (file && mDevice && mDevice->makeCurrent()) mDevice->buffers().get(*file);
}

// An idle voice is reused before the pool grows, and a playing one is taken only when it cannot
// grow. The pointer holds until the next call, as push_back may move the voices. Null means there
// is no voice and no source could be made.
OpenAlAudioOutput::Voice* OpenAlAudioOutput::takeVoice() {
  Voice* oldest = nullptr;
  for (auto& v : mVoices) {
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) return &v;
    if (!oldest || v.started < oldest->started) oldest = &v;
  }
  if (mVoices.size() < static_cast<std::size_t>(kEffectVoices)) {
    ALuint source = mDevice->makeSource();
    if (source) {
      mVoices.push_back({source, 0});
      return &mVoices.back();
    }
  }
  return oldest;
}

void OpenAlAudioOutput::playEffect(const std::string& path) {
  auto file = resolve(mBundleDir, path);
  if (!file || !mDevice || !mDevice->makeCurrent()) return;
  auto entry = mDevice->buffers().get(*file);
  if (!entry.buffer) return;
  Voice* voice = takeVoice();
  if (!voice) return;
  // OpenAL refuses a new buffer on a playing source, and a taken voice may still sound.
  alSourceStop(voice->source);
  alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(entry.buffer));
  alSourcef(voice->source, AL_GAIN, mEffectsVolume);
  mDevice->willPlay();
  alSourcePlay(voice->source);
  // A running count, not a time: the lowest number marks the voice started longest ago.
  voice->started = ++mPlays;
}

std::unique_ptr<AudioTrack> OpenAlAudioOutput::makeTrack() {
  return std::make_unique<OpenAlAudioTrack>(mDevice, mBundleDir);
}

void OpenAlAudioOutput::setSessionOptions(const AudioSessionOptions& options) {
  mOptions = options;
  applyListenerGain();
}

void OpenAlAudioOutput::setMuted(bool muted) {
  mMuted = muted;
  applyListenerGain();
}

void OpenAlAudioOutput::applyListenerGain() {
  if (mDevice && mDevice->makeCurrent()) alListenerf(AL_GAIN, isSilenced() ? 0.0f : 1.0f);
}

}  // namespace dev
