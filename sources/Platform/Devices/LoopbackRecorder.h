// Everything the program plays, rendered through an OpenAL Soft loopback device on a virtual
// clock and written as a 16-bit stereo WAV file: the same script gives the same bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

struct sf_private_tag;

namespace dev {

class OpenAlDevice;

class LoopbackRecorder {
 public:
  static constexpr int kSampleRate = 48000;
  // Frames mixed per render: the stream pulled before each render fills this much at most.
  static constexpr int kRenderFrames = 1024;

  // Opens the loopback device and the file; check isOpen().
  explicit LoopbackRecorder(const std::filesystem::path& file);
  ~LoopbackRecorder();
  LoopbackRecorder(const LoopbackRecorder&) = delete;
  LoopbackRecorder& operator=(const LoopbackRecorder&) = delete;

  bool isOpen() const { return mFile != nullptr && mDevice != nullptr; }
  const std::shared_ptr<OpenAlDevice>& device() const { return mDevice; }

  // Renders and writes everything up to `seconds` after the start (never backwards).
  void renderTo(double seconds);
  std::int64_t framesWritten() const { return mFrames; }
  // Writes the file's header and closes it; later renders do nothing.
  void finish();

 private:
  std::shared_ptr<OpenAlDevice> mDevice;
  sf_private_tag* mFile = nullptr;
  std::int64_t mFrames = 0;
  std::vector<float> mMix;
  std::vector<short> mSamples;
};

}  // namespace dev
