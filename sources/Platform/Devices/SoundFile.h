// A decoded sound file: 16-bit samples, one or two channels, read with libsndfile.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace dev {

class SoundFile {
 public:
  // Longest sound we decode; the rest of a longer (or lying) file is dropped.
  static constexpr double kMaxSeconds = 600.0;

  // nullopt when the file is missing, not a sound, or holds no samples. More than two channels
  // are mixed down to one.
  static std::optional<SoundFile> load(const std::filesystem::path& file);
  // The length in seconds from the file's header alone; nullopt when it cannot be opened.
  static std::optional<double> probeDuration(const std::filesystem::path& file);

  int channels() const { return mChannels; }
  int sampleRate() const { return mSampleRate; }
  std::size_t frames() const { return mChannels ? mSamples.size() / mChannels : 0; }
  double duration() const { return mSampleRate ? double(frames()) / mSampleRate : 0.0; }
  // Interleaved samples.
  const std::vector<std::int16_t>& samples() const { return mSamples; }

 private:
  int mChannels = 0;
  int mSampleRate = 0;
  std::vector<std::int16_t> mSamples;
};

}  // namespace dev
