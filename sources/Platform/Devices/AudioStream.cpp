// The producer hand-over, the block loop shared by every stream, and the sound bank.
#include "Platform/Devices/AudioStream.h"

#include <thread>

#include "Platform/Devices/AudioOutput.h"
#include "Platform/Devices/AudioStreamProducer.h"

namespace dev {

namespace {
// A producer that keeps asking for discards cannot hold the audio side forever.
constexpr int kMaxDiscardsPerBlock = 4;
}  // namespace

AudioStream::AudioStream(std::filesystem::path bundleDir, int sampleRate)
    : mBundleDir(std::move(bundleDir)), mSampleRate(sampleRate > 0 ? sampleRate : 48000) {}

AudioStream::~AudioStream() = default;

void AudioStream::setProducer(AudioStreamProducer* producer) {
  mProducer.store(producer);
  // The audio side marks itself busy before it loads the producer, so once it is seen idle here
  // it can only pick up the new one.
  while (mProducing.load()) std::this_thread::yield();
  if (producer) wake();
}

void AudioStream::removeProducer(AudioStreamProducer* producer) {
  AudioStreamProducer* expected = producer;
  mProducer.compare_exchange_strong(expected, nullptr);
  while (mProducing.load()) std::this_thread::yield();
}

std::int64_t AudioStream::renderBlock(float* out, std::int64_t first, int frames) {
  mProducing.store(true);
  AudioStreamProducer* producer = mProducer.load();
  mBlock.reset(first, frames);
  if (producer) {
    for (int i = 0;; ++i) {
      producer->produce(mBlock);
      if (!mBlock.discardRequested() || i >= kMaxDiscardsPerBlock) break;
      first = discardQueued(first);
      mMixer.dropFrom(first);
      producer->discarded(first);
      mBlock.reset(first, frames);
    }
  }
  mProducing.store(false);
  for (const auto& s : mBlock.starts()) started(s);
  mMixer.mix(out, first, frames, mBlock.starts());
  return first;
}

bool AudioStream::isBusy(std::int64_t frame) {
  if (mMixer.isSounding(frame)) return true;
  mProducing.store(true);
  AudioStreamProducer* producer = mProducer.load();
  const bool active = producer && producer->isActive();
  mProducing.store(false);
  return active;
}

const StreamSound* AudioStream::sound(const std::string& path) {
  auto it = mBank.find(path);
  if (it != mBank.end()) return it->second.get();
  auto file = AudioOutput::resolve(mBundleDir, path);
  if (!file) return nullptr;
  auto decoded = StreamSound::decode(*file, mSampleRate, path);
  if (!decoded) return nullptr;
  return mBank.emplace(path, std::move(decoded)).first->second.get();
}

}  // namespace dev
