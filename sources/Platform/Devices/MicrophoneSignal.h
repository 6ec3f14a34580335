// What a stand-in microphone hears: a WAV file looped seamlessly, silence, DC, a sine or noise,
// cut into 1024-frame buffers of 8.24 samples.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dev {

class MicrophoneSignal {
 public:
  enum class Kind { Silence, Dc, Sine, Noise, Samples };

  static MicrophoneSignal silence();
  // `amplitude` in 16-bit units (32767 full scale).
  static MicrophoneSignal dc(double amplitude);
  static MicrophoneSignal sine(double amplitude, double hertz);
  static MicrophoneSignal noise(double amplitude, std::uint32_t seed = 1);
  // Mono 8.24 samples, looped; empty behaves as silence.
  static MicrophoneSignal samples(std::vector<std::int32_t> samples);
  // A 44.1 kHz sound file mixed to mono; nullopt with `error` set to a one-line reason.
  static std::optional<MicrophoneSignal> load(const std::filesystem::path& file, std::string& error);
  // Parsed from text (bytes of a file), for the fuzz target and tests.
  static std::optional<MicrophoneSignal> decode(std::span<const std::uint8_t> bytes, std::string& error);

  Kind kind() const { return mKind; }
  std::size_t loopLength() const { return mSamples.size(); }
  // Fills `out` with the next frames, continuing where the last call stopped.
  void fill(std::span<std::int32_t> out);

 private:
  Kind mKind = Kind::Silence;
  double mAmplitude = 0.0;
  double mHertz = 0.0;
  std::uint64_t mFrame = 0;
  std::uint32_t mNoise = 1;
  std::vector<std::int32_t> mSamples;
};

}  // namespace dev
