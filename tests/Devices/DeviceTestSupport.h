// Helpers of the device tests: a temporary folder, a manual-clock main loop, test tones.
#pragma once

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "Core/TempDir.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/RunLoop.h"

namespace devtest {

using TempDir = TempPath;

// The main loop of a test: time moves only with advance().
struct ManualLoop {
  core::ManualClock clock;
  core::RunLoop loop{clock};
  void advance(double seconds) { clock.advance(seconds); }
};

// A mono 16-bit sine of `seconds` at `amplitude` (0 to 1).
inline bool writeTone(const std::filesystem::path& file, double seconds, double freq = 440,
                      double amplitude = 0.5, int rate = 44100) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
  if (!sf) return false;
  std::vector<short> samples(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<short>(
        std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * freq * i / rate)));
  }
  sf_writef_short(sf, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(sf);
  return true;
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

inline std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace devtest
