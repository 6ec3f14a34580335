// A stand-in microphone: a signal delivered buffer by buffer on the main run loop, one buffer per
// 1024/44100 s of its clock (virtual headless, wall clock in the window).
#pragma once

#include <array>

#include "Platform/Core/RunLoop.h"
#include "Platform/Devices/Microphone.h"
#include "Platform/Devices/MicrophoneSignal.h"

namespace dev {

class SignalMicrophone : public Microphone {
 public:
  explicit SignalMicrophone(MicrophoneSignal signal = MicrophoneSignal::silence());
  ~SignalMicrophone() override;
  SignalMicrophone(const SignalMicrophone&) = delete;
  SignalMicrophone& operator=(const SignalMicrophone&) = delete;
  void setSignal(MicrophoneSignal signal) { mSignal = std::move(signal); }

  // Every stand-in alive now hears `signal` from its next buffer, and so does every one made
  // later (the script's change of sound). Main thread only.
  static void hearEverywhere(const MicrophoneSignal& signal);

  void setCallback(Callback callback) override;
  void start() override;
  void stop() override;
  bool isRunning() const override { return mRunning; }

 private:
  void deliver();

  MicrophoneSignal mSignal;
  Callback mCallback;
  bool mRunning = false;
  core::Timer mTimer;
  std::array<std::int32_t, kBufferFrames> mBuffer{};
};

}  // namespace dev
