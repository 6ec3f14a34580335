// OpenAL Soft capture: the thread takes exactly one buffer whenever the device holds one, so the
// callback always sees 1024 frames.
#include "Platform/Devices/OpenAlMicrophone.h"

#include <chrono>

namespace dev {

std::unique_ptr<OpenAlMicrophone> OpenAlMicrophone::open() {
  // Room for several buffers so a late wake-up loses nothing.
  ALCdevice* device = alcCaptureOpenDevice(nullptr, kSampleRate, AL_FORMAT_MONO16, kBufferFrames * 8);
  if (!device) return nullptr;
  return std::unique_ptr<OpenAlMicrophone>(new OpenAlMicrophone(device));
}

OpenAlMicrophone::~OpenAlMicrophone() {
  stop();
  if (mDevice) alcCaptureCloseDevice(mDevice);
}

void OpenAlMicrophone::setCallback(Callback callback) {
  if (!mRunning.load()) mCallback = std::move(callback);
}

void OpenAlMicrophone::start() {
  if (mRunning.exchange(true)) return;
  alcCaptureStart(mDevice);
  mThread = std::thread([this] { run(); });
}

void OpenAlMicrophone::stop() {
  if (!mRunning.exchange(false)) return;
  if (mThread.joinable()) mThread.join();
  alcCaptureStop(mDevice);
}

void OpenAlMicrophone::run() {
  // Half a buffer's time between looks keeps stop() within one buffer.
  const auto nap = std::chrono::microseconds(int(kBufferSeconds * 1e6 / 2));
  while (mRunning.load()) {
    ALCint available = 0;
    alcGetIntegerv(mDevice, ALC_CAPTURE_SAMPLES, 1, &available);
    if (alcGetError(mDevice) != ALC_NO_ERROR || available < kBufferFrames) {
      std::this_thread::sleep_for(nap);
      continue;
    }
    alcCaptureSamples(mDevice, mRaw.data(), kBufferFrames);
    if (alcGetError(mDevice) != ALC_NO_ERROR) continue;  // a failed read is skipped
    for (int i = 0; i < kBufferFrames; ++i) mBuffer[i] = sampleFrom16(mRaw[i]);
    if (mCallback) mCallback(mBuffer);
  }
}

}  // namespace dev
