// A stand-in microphone paced by the main run loop's clock.
#include "Platform/Devices/SignalMicrophone.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace dev {

namespace {
// The stand-ins alive, all on the main thread. Never destroyed: a process-wide owner of a
// stand-in may outlive static destruction.
std::vector<SignalMicrophone*>& liveStandIns() {
  static auto* live = new std::vector<SignalMicrophone*>;
  return *live;
}
}  // namespace

SignalMicrophone::SignalMicrophone(MicrophoneSignal signal) : mSignal(std::move(signal)) {
  liveStandIns().push_back(this);
}

SignalMicrophone::~SignalMicrophone() { std::erase(liveStandIns(), this); }

void SignalMicrophone::hearEverywhere(const MicrophoneSignal& signal) {
  for (SignalMicrophone* mic : liveStandIns()) mic->setSignal(signal);
  auto shared = std::make_shared<const MicrophoneSignal>(signal);
  Microphone::setFactory([shared] { return std::make_unique<SignalMicrophone>(*shared); });
}

void SignalMicrophone::setCallback(Callback callback) {
  if (!mRunning) mCallback = std::move(callback);
}

void SignalMicrophone::start() {
  if (mRunning) return;
  auto* loop = core::RunLoop::main();
  if (!loop) return;
  mRunning = true;
  mTimer = loop->schedule(kBufferSeconds, true, [this] { deliver(); });
}

void SignalMicrophone::stop() {
  mTimer.cancel();
  mRunning = false;
}

void SignalMicrophone::deliver() {
  mSignal.fill(mBuffer);
  if (mCallback) mCallback(mBuffer);
}

}  // namespace dev
