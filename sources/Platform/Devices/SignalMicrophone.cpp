// A stand-in microphone paced by the main run loop's clock.
#include "Platform/Devices/SignalMicrophone.h"

namespace dev {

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
