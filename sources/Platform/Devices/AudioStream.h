// A pull stream of audio: a producer starts sounds on a few voices, block by block on the audio
// side, and the stream mixes them. It keeps the sounds it plays in a bank (decoded once per path)
// and tells the main thread which frame the listener hears now (the audio clock).
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "Platform/Devices/AudioStreamBlock.h"
#include "Platform/Devices/StreamMixer.h"
#include "Platform/Devices/StreamSound.h"

namespace dev {

class AudioStreamProducer;

class AudioStream {
 public:
  AudioStream(std::filesystem::path bundleDir, int sampleRate);
  virtual ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  int sampleRate() const { return mSampleRate; }

  // Main thread. One producer at a time, not owned: its owner clears it (nullptr) before the
  // producer goes; the call returns once the audio side has let go of the old one.
  void setProducer(AudioStreamProducer* producer);
  // Clears the producer if it is still `producer` (another may have taken its place).
  void removeProducer(AudioStreamProducer* producer);
  // Main thread: the producer has something to do; a resting stream (and device) wakes.
  virtual void wake() {}
  // The audio clock: the stream frame the listener hears now. Sounds started before it have
  // begun to sound; those at or after it have not.
  virtual std::int64_t heardFrame() = 0;

  // Main thread: the decoded sound of a path as the application names it (relative to the
  // bundle, never leaving it), decoded on first use and kept for the stream's life, so the
  // audio side may hold the pointer. nullptr when it cannot be read (tried again next time).
  const StreamSound* sound(const std::string& path);

 protected:
  // Audio side: asks the producer for the block at `first` and mixes it into `out` (2 × frames
  // floats). After a discard the block starts where the stream then stands; that frame is
  // returned.
  std::int64_t renderBlock(float* out, std::int64_t first, int frames);
  // Audio side: throws away what is queued beyond what is heard; returns the frame the stream
  // stands at afterwards. A stream that queues nothing ahead returns `first`.
  virtual std::int64_t discardQueued(std::int64_t first) { return first; }
  // Audio side: a sound was started (the fake records it).
  virtual void started(const AudioStreamBlock::Start& start) { (void)start; }
  // Audio side: whether the stream has anything to do at `frame`.
  bool isBusy(std::int64_t frame);

 private:
  std::filesystem::path mBundleDir;
  int mSampleRate;
  std::atomic<AudioStreamProducer*> mProducer{nullptr};
  std::atomic<bool> mProducing{false};
  StreamMixer mMixer;
  AudioStreamBlock mBlock;
  std::map<std::string, std::unique_ptr<StreamSound>> mBank;
};

}  // namespace dev
