// Stand-in microphone signals; files are decoded with libsndfile from memory, in chunks, so a
// damaged header cannot ask for a huge buffer.
#include "Platform/Devices/MicrophoneSignal.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>

#include "Platform/Devices/Microphone.h"

namespace dev {

namespace {

// Bounds the decode buffer: 4096 frames of 64 channels are 262144 floats.
constexpr int kMaxChannels = 64;
// Ten minutes, or 26460000 samples; decode() stops there and drops the rest of a longer sound.
constexpr std::size_t kMaxFrames = std::size_t(Microphone::kSampleRate) * 600;
constexpr std::uintmax_t kMaxFileBytes = 512u << 20;

// A read position over bytes it doesn't own; they must outlive the libsndfile handle that reads
// through it.
struct Memory {
  std::span<const std::uint8_t> bytes;
  sf_count_t at = 0;
};

sf_count_t memLength(void* user) { return sf_count_t(static_cast<Memory*>(user)->bytes.size()); }
// Resolves the offset against the start, the current position or the end. Landing exactly on the
// end is allowed; anything outside returns -1 and leaves the position where it was.
sf_count_t memSeek(sf_count_t offset, int whence, void* user) {
  auto* m = static_cast<Memory*>(user);
  const sf_count_t size = sf_count_t(m->bytes.size());
  sf_count_t base = whence == SEEK_CUR ? m->at : whence == SEEK_END ? size : 0;
  const sf_count_t target = base + offset;
  if (target < 0 || target > size) return -1;
  m->at = target;
  return m->at;
}
// Hands out at most what is left: asked for 100 bytes with 30 remaining, it copies 30, and at the
// end it returns 0.
sf_count_t memRead(void* ptr, sf_count_t count, void* user) {
  auto* m = static_cast<Memory*>(user);
  const sf_count_t left = sf_count_t(m->bytes.size()) - m->at;
  const sf_count_t n = std::clamp<sf_count_t>(count, 0, std::max<sf_count_t>(left, 0));
  if (n > 0) std::copy_n(m->bytes.data() + m->at, n, static_cast<std::uint8_t*>(ptr));
  m->at += n;
  return n;
}
// Fills the write slot of the callback table; the handle is opened for reading only.
sf_count_t memWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t memTell(void* user) { return static_cast<Memory*>(user)->at; }

struct SndFileCloser {
  void operator()(SNDFILE* f) const {
    if (f) sf_close(f);
  }
};

}  // namespace

MicrophoneSignal MicrophoneSignal::silence() { return {}; }

MicrophoneSignal MicrophoneSignal::dc(double amplitude) {
  MicrophoneSignal s;
  s.mKind = Kind::Dc;
  s.mAmplitude = amplitude;
  return s;
}

MicrophoneSignal MicrophoneSignal::sine(double amplitude, double hertz) {
  MicrophoneSignal s;
  s.mKind = Kind::Sine;
  s.mAmplitude = amplitude;
  s.mHertz = hertz;
  return s;
}

// The generator in fill() shifts and xors its state, which would stay 0 forever from 0, so seed 0
// becomes 1. The same seed gives the same noise.
MicrophoneSignal MicrophoneSignal::noise(double amplitude, std::uint32_t seed) {
  MicrophoneSignal s;
  s.mKind = Kind::Noise;
  s.mAmplitude = amplitude;
  s.mNoise = seed ? seed : 1;
  return s;
}

// An empty list becomes Silence because fill() takes the frame number modulo the list's size.
MicrophoneSignal MicrophoneSignal::samples(std::vector<std::int32_t> samples) {
  MicrophoneSignal s;
  s.mKind = samples.empty() ? Kind::Silence : Kind::Samples;
  s.mSamples = std::move(samples);
  return s;
}

std::optional<MicrophoneSignal> MicrophoneSignal::decode(std::span<const std::uint8_t> bytes,
                                                         std::string& error) {
  Memory memory{bytes};
  SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
  SF_INFO info{};
  // Declared after `memory` and `io`, so it is destroyed first and the callbacks still have their
  // data while the file closes.
  std::unique_ptr<SNDFILE, SndFileCloser> sf(sf_open_virtual(&io, SFM_READ, &info, &memory));
  if (!sf) {
    error = "not a sound file";
    return std::nullopt;
  }
  // Nothing here resamples, so another rate would play at the wrong pitch and speed.
  if (info.samplerate != Microphone::kSampleRate) {
    error = "the sound must be sampled at 44100 Hz (it is " + std::to_string(info.samplerate) + " Hz)";
    return std::nullopt;
  }
  if (info.channels < 1 || info.channels > kMaxChannels) {
    error = "unusable channel count " + std::to_string(info.channels);
    return std::nullopt;
  }
  // Floats are read as floats so they can be clamped rather than wrapped.
  const int channels = info.channels;
  constexpr std::size_t kChunk = 4096;
  std::vector<float> chunk(kChunk * std::size_t(channels));
  std::vector<std::int32_t> out;
  while (out.size() < kMaxFrames) {
    // The last chunk shrinks to the room left, so the result never exceeds kMaxFrames.
    const auto want = sf_count_t(std::min(kChunk, kMaxFrames - out.size()));
    const sf_count_t got = sf_readf_float(sf.get(), chunk.data(), want);
    if (got <= 0) break;
    for (sf_count_t f = 0; f < got; ++f) {
      // Averages the channels to mono, so full scale stays full scale: 0.5 and 0.1 give 0.3. A NaN
      // counts as 0 and doesn't spoil the other channels of its frame.
      double sum = 0.0;
      for (int c = 0; c < channels; ++c) {
        const float v = chunk[std::size_t(f) * channels + c];
        sum += std::isnan(v) ? 0.0 : double(v);
      }
      out.push_back(sampleFromFloat(float(sum / channels)));
    }
  }
  if (out.empty()) {
    error = "the sound holds no samples";
    return std::nullopt;
  }
  return samples(std::move(out));
}

// The size is checked before any byte is read, so an oversized file costs no memory. decode()
// knows no file name, so its message gets one here.
std::optional<MicrophoneSignal> MicrophoneSignal::load(const std::filesystem::path& file,
                                                       std::string& error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  if (size > kMaxFileBytes) {
    error = file.string() + " is too large";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reading to the end may set failure flags along with eof; a failure without eof, such as a file
  // that didn't open, is the real error.
  if (!in && !in.eof()) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  auto signal = decode(bytes, error);
  if (!signal) error = file.string() + ": " + error;
  return signal;
}

// mFrame carries on from one call to the next, so consecutive buffers join without a gap.
// Amplitudes are in 16-bit units: 1000 becomes 512000 in 8.24. The clamps keep a large amplitude
// inside the 32-bit range before the cast.
void MicrophoneSignal::fill(std::span<std::int32_t> out) {
  constexpr double kFull = 512.0;  // 16-bit units to 8.24
  for (auto& s : out) {
    switch (mKind) {
      case Kind::Silence: s = 0; break;
      case Kind::Dc: s = std::int32_t(std::clamp(mAmplitude * kFull, -2147483648.0, 2147483647.0)); break;
      case Kind::Sine: {
        // Taking the frame within its second keeps the phase small and precise however long the
        // signal runs. A whole number of hertz completes its cycles in that second, so the wrap
        // doesn't show.
        const double phase = 2.0 * std::numbers::pi * mHertz * double(mFrame % Microphone::kSampleRate) /
                             Microphone::kSampleRate;
        s = std::int32_t(std::clamp(mAmplitude * kFull * std::sin(phase), -2147483648.0, 2147483647.0));
        break;
      }
      case Kind::Noise: {
        // One xorshift step per sample; the state never reaches 0 from a nonzero seed.
        mNoise ^= mNoise << 13;
        mNoise ^= mNoise >> 17;
        mNoise ^= mNoise << 5;
        // Maps the 32-bit state onto -1 to 1: the largest value, 4294967295, gives exactly 1.
        const double u = double(mNoise) / 4294967295.0 * 2.0 - 1.0;
        s = std::int32_t(std::clamp(mAmplitude * kFull * u, -2147483648.0, 2147483647.0));
        break;
      }
      // Repeats the samples from the beginning once they run out: with 3 samples, frame 7 reads
      // index 1.
      case Kind::Samples: s = mSamples[mFrame % mSamples.size()]; break;
    }
    ++mFrame;
  }
}

}  // namespace dev
