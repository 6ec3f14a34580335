// The desktop microphone: an OpenAL Soft capture device read on a thread of its own.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <atomic>
#include <memory>
#include <thread>

#include "Platform/Devices/Microphone.h"

namespace dev {

class OpenAlMicrophone : public Microphone {
 public:
  // nullptr when there is no capture device.
  static std::unique_ptr<OpenAlMicrophone> open();
  ~OpenAlMicrophone() override;

  void setCallback(Callback callback) override;
  void start() override;
  void stop() override;
  bool isRunning() const override { return mRunning.load(); }

 private:
  explicit OpenAlMicrophone(ALCdevice* device) : mDevice(device) {}
  void run();

  ALCdevice* mDevice = nullptr;
  Callback mCallback;
  std::atomic<bool> mRunning{false};
  std::thread mThread;
  std::array<ALshort, kBufferFrames> mRaw{};
  std::array<std::int32_t, kBufferFrames> mBuffer{};
};

}  // namespace dev
