// Rendering the loopback device to a WAV file with libsndfile.
#include "Platform/Devices/LoopbackRecorder.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "Platform/Devices/OpenAlDevice.h"

namespace dev {

// Both buffers hold interleaved stereo, two values per frame. If the device fails to open, the
// file is never created and isOpen() stays false.
LoopbackRecorder::LoopbackRecorder(const std::filesystem::path& file)
    : mMix(2 * kRenderFrames), mSamples(2 * kRenderFrames) {
  mDevice = OpenAlDevice::openLoopback(/*paced=*/false, kSampleRate, OpenAlDevice::SampleType::Float);
  if (!mDevice) return;
  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  mFile = sf_open(file.c_str(), SFM_WRITE, &info);
}

LoopbackRecorder::~LoopbackRecorder() { finish(); }

void LoopbackRecorder::renderTo(double seconds) {
  if (!isOpen() || !std::isfinite(seconds)) return;
  // The target counts frames from the start, not since the last call, so rounding errors don't add
  // up. 0.5 seconds is 24000 frames: 23 blocks of 1024, then one of 448. A time already passed
  // skips the loop.
  const auto target = static_cast<std::int64_t>(std::llround(std::max(0.0, seconds) * kSampleRate));
  while (mFrames < target) {
    const int n = static_cast<int>(std::min<std::int64_t>(target - mFrames, kRenderFrames));
    if (!mDevice->render(mMix.data(), n)) return;
    for (int i = 0; i < 2 * n; ++i) {
      // Holds a mix louder than full scale at ±32767, where the conversion to short would
      // otherwise overflow.
      const float v = std::clamp(mMix[static_cast<std::size_t>(i)], -1.0f, 1.0f);
      mSamples[static_cast<std::size_t>(i)] = static_cast<short>(std::lround(v * 32767.0f));
    }
    sf_writef_short(mFile, mSamples.data(), n);
    mFrames += n;
  }
}

// Clearing the pointer lets the destructor call this again after an explicit finish().
void LoopbackRecorder::finish() {
  if (mFile) sf_close(mFile);
  mFile = nullptr;
}

}  // namespace dev
