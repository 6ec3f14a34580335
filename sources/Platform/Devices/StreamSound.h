// A sound decoded for an audio stream: float samples at the stream's rate, one or two channels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace dev {

class StreamSound {
 public:
  // Decodes a file and brings it to `sampleRate` (linear interpolation); nullptr when the file is
  // missing or is not a sound. `path` is the name the caller knows it by.
  static std::unique_ptr<StreamSound> decode(const std::filesystem::path& file, int sampleRate, std::string path);
  // A sound made in memory (tests, measurements); samples interleaved.
  static std::unique_ptr<StreamSound> fromSamples(std::string path, int channels, std::vector<float> samples);

  const std::string& path() const { return mPath; }
  int channels() const { return mChannels; }
  std::int64_t frames() const { return mChannels ? static_cast<std::int64_t>(mSamples.size()) / mChannels : 0; }
  // Interleaved, in −1 to 1.
  const float* samples() const { return mSamples.data(); }

 private:
  std::string mPath;
  int mChannels = 1;
  std::vector<float> mSamples;
};

}  // namespace dev
