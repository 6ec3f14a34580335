// One OpenAL Soft device and its context: the system's output or a loopback device.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "Platform/Devices/AudioIdleGate.h"
#include "Platform/Devices/OpenAlBufferCache.h"

namespace dev {

// A loopback device's mix is rendered by the caller (tests, measurements) or, paced, discarded in
// real time by a thread of its own (no sound card). A device that has had nothing to play for
// about a second rests (the system device is paused, the pacer sleeps) until the next sound, so
// an idle program costs no CPU.
class OpenAlDevice {
 public:
  enum class Kind { System, Loopback };
  // A loopback device's samples: 16-bit (OpenAL dithers them) or float, exact.
  enum class SampleType { Short, Float };
  static constexpr int kLoopbackRate = 44100;

  // The default output device; nullptr when there is none. OpenAL's and ALSA's own complaints
  // while probing are kept off stderr (unless ALSOFT_LOGLEVEL asks for them).
  static std::shared_ptr<OpenAlDevice> openSystem();
  // A loopback device rendering 16-bit stereo. With `paced`, a thread mixes and discards 10 ms
  // at a time, so sources play out in real time without a sound card.
  static std::shared_ptr<OpenAlDevice> openLoopback(bool paced, int sampleRate = kLoopbackRate,
                                                    SampleType type = SampleType::Short);

  ~OpenAlDevice();
  OpenAlDevice(const OpenAlDevice&) = delete;
  OpenAlDevice& operator=(const OpenAlDevice&) = delete;

  Kind kind() const { return mKind; }
  bool isOpen() const { return mContext != nullptr; }
  int sampleRate() const { return mSampleRate; }
  std::string name() const { return mName; }

  // Makes this device's context the current one; false once closed.
  bool makeCurrent() const;
  // Stops and deletes every source and buffer, then closes the context and device. Tracks that
  // outlive it stay silent.
  void close();

  // A source that close() will take care of; 0 when closed or out of sources.
  ALuint makeSource();
  void deleteSource(ALuint source);
  OpenAlBufferCache& buffers() { return mBuffers; }

  // Loopback, not paced: mixes `frames` stereo frames into `out` (2 × frames samples), of the
  // device's sample type.
  bool render(std::int16_t* out, int frames);
  bool render(float* out, int frames);
  SampleType sampleType() const { return mSampleType; }
  // Loopback, not paced: called with the frame count right before each render, on the thread
  // that renders (a stream pulled before each render fills its source there).
  void setBeforeRender(std::function<void(int frames)> hook) { mBeforeRender = std::move(hook); }

  // Every player calls this right before it starts a source: a resting device is woken first,
  // so the sound starts as soon as it would have.
  void willPlay();
  // Whether the device rests now (tests, measurements).
  bool isResting() const;
  void setIdleSeconds(double seconds);

 private:
  OpenAlDevice() = default;
  bool createContext(const ALCint* attributes);
  void startPacing();
  void startWatching();
  void stopThreads();
  // Under mMutex.
  bool anyPlayingLocked() const;

  bool renderAny(void* out, int frames);

  Kind mKind = Kind::System;
  SampleType mSampleType = SampleType::Short;
  std::function<void(int)> mBeforeRender;
  ALCdevice* mDevice = nullptr;
  ALCcontext* mContext = nullptr;
  int mSampleRate = 0;
  std::string mName;
  std::set<ALuint> mSources;
  OpenAlBufferCache mBuffers;

  using RenderFn = void(ALC_APIENTRY*)(ALCdevice*, ALCvoid*, ALCsizei);
  RenderFn mRender = nullptr;
  std::thread mPacer;
  std::atomic<bool> mPacing{false};

  using DeviceFn = void(ALC_APIENTRY*)(ALCdevice*);
  DeviceFn mPauseDevice = nullptr;
  DeviceFn mResumeDevice = nullptr;
  std::thread mWatcher;
  // Guards mSources, mGate and mStopping between the main thread and the device's own thread.
  mutable std::mutex mMutex;
  std::condition_variable mWake;
  AudioIdleGate mGate;
  bool mStopping = false;
};

}  // namespace dev
