// The audio stream on one OpenAL Soft streaming source. On a device a feeder thread keeps about
// four buffers of 256 frames queued; on a loopback device the stream is pulled right before each
// render, so what is rendered is exactly what the producer made for those frames. The audio
// clock is the source's offset less the device's latency (AL_SOFT_source_latency), or the wall
// clock while the stream is silent. With nothing to play the source stops and the feeder sleeps,
// so the device can rest.
#pragma once

#include <AL/al.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/Devices/AudioStream.h"

namespace dev {

class OpenAlDevice;

class OpenAlAudioStream final : public AudioStream {
 public:
  enum class Mode {
    // A thread of its own keeps the source's queue full (a sound card, or a thread rendering a
    // loopback device in real time).
    Feeder,
    // Filled on the rendering thread before each render of a loopback device (not paced).
    PulledBeforeRender,
  };
  static constexpr int kBufferFrames = 256;
  static constexpr int kQueuedBuffers = 4;
  // The largest render a pulled stream fills in one go.
  static constexpr int kMaxPulledFrames = 4096;

  // `device` may be null or closed: the stream then keeps time by the wall clock, silently.
  OpenAlAudioStream(std::shared_ptr<OpenAlDevice> device, std::filesystem::path bundleDir, Mode mode);
  ~OpenAlAudioStream() override;

  void wake() override;
  std::int64_t heardFrame() override;
  // Stops the feeder and lets go of the source and buffers (before the device closes); the
  // stream then keeps time by the wall clock, silently.
  void close();

  // How often the source ran dry while it should have played (the feeder was late).
  std::uint64_t underruns() const { return mUnderruns.load(); }
  // Whether the feeder sleeps (nothing to play).
  bool isResting() const { return mResting.load(); }

 private:
  struct Clock {
    std::int64_t frame = 0;
    double time = 0;
    bool playing = false;
  };

  void feedLoop();
  // Unqueues processed buffers, fills and queues free ones while there is something to play;
  // returns whether the source still has anything queued.
  bool refill(std::int64_t maxFrames);
  void unqueueProcessed();
  // Stops the source and takes every buffer back.
  void dropQueue();
  void queue(ALuint buffer, std::int64_t first, int frames);
  std::int64_t discardQueued(std::int64_t first) override;
  void beforeRender(int frames);
  void publish(std::int64_t frame, bool playing);
  void publishFromSource();
  std::int64_t wallFrame() const;

  std::shared_ptr<OpenAlDevice> mDevice;
  Mode mMode;
  ALuint mSource = 0;
  std::array<ALuint, kQueuedBuffers> mBuffers{};
  bool mFloat = false;
  using SourceI64Fn = void(AL_APIENTRY*)(ALuint, ALenum, std::int64_t*);
  SourceI64Fn mGetSourcei64 = nullptr;

  // Audio side (the feeder, or the rendering thread when pulled).
  std::vector<ALuint> mFree;
  std::vector<int> mQueuedFrames;  // frames of each queued buffer, oldest first
  std::int64_t mQueueStart = 0;    // stream frame of the oldest queued buffer
  std::int64_t mWritten = 0;       // the next free frame
  std::vector<float> mMix;
  std::vector<std::int16_t> mShorts;
  bool mRestart = true;
  bool mDraining = false;  // nothing more to queue: the source plays out and stops  // the next stop of the source is a fresh start, not a dry queue

  // The audio clock as the audio side last read it, under a sequence count.
  std::atomic<std::uint32_t> mClockSeq{0};
  std::atomic<std::int64_t> mClockFrame{0};
  std::atomic<double> mClockTime{0};
  std::atomic<bool> mClockPlaying{false};
  std::int64_t mLastHeard = 0;  // main thread: the clock never runs back

  std::atomic<std::uint64_t> mUnderruns{0};
  std::atomic<bool> mResting{true};
  std::thread mFeeder;
  std::mutex mWakeMutex;
  std::condition_variable mWakeSignal;
  bool mWoken = false;
  bool mStopping = false;
};

}  // namespace dev
