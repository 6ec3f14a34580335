// Decoding sound files with libsndfile, in chunks so a damaged header cannot ask for a huge buffer.
#include "Platform/Devices/SoundFile.h"

#include <sndfile.h>

#include <algorithm>
#include <memory>

namespace dev {

namespace {

// Decodes a sound file into 16-bit samples, or reads just its length. load() checks the header's
// channels and rate, then appends chunk by chunk until the file ends or the time cap is reached,
// so memory follows what was really read. probeDuration() applies the same rate limits and cap to
// the header's frame count.
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;
constexpr int kMaxChannels = 64;

struct SndFileCloser {
  void operator()(SNDFILE* f) const {
    if (f) sf_close(f);
  }
};

}  // namespace

std::optional<SoundFile> SoundFile::load(const std::filesystem::path& file) {
  SF_INFO info{};
  std::unique_ptr<SNDFILE, SndFileCloser> sf(sf_open(file.c_str(), SFM_READ, &info));
  if (!sf) return std::nullopt;
  if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate < kMinRate ||
      info.samplerate > kMaxRate) {
    return std::nullopt;
  }
  // Float files are scaled to the integer range instead of clipping.
  sf_command(sf.get(), SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);

  const int inChannels = info.channels;
  const int outChannels = inChannels <= 2 ? inChannels : 1;
  // At 44100 Hz the cap is 600 × 44100 = 26,460,000 frames; the loop reads 6459 full chunks and
  // then a last one of 3,936.
  const auto maxFrames = static_cast<std::size_t>(kMaxSeconds * info.samplerate);
  constexpr std::size_t kChunk = 4096;
  std::vector<short> chunk(kChunk * inChannels);

  SoundFile result;
  result.mChannels = outChannels;
  result.mSampleRate = info.samplerate;
  std::size_t total = 0;
  while (total < maxFrames) {
    sf_count_t want = static_cast<sf_count_t>(std::min(kChunk, maxFrames - total));
    sf_count_t got = sf_readf_short(sf.get(), chunk.data(), want);
    // End of file and a read error both stop here, and whatever was decoded before is kept.
    if (got <= 0) break;
    if (outChannels == inChannels) {
      result.mSamples.insert(result.mSamples.end(), chunk.begin(),
                             chunk.begin() + got * inChannels);
    } else {
      for (sf_count_t f = 0; f < got; ++f) {
        long sum = 0;
        for (int c = 0; c < inChannels; ++c) sum += chunk[f * inChannels + c];
        // The mean of 16-bit values fits 16 bits again: 300, 600 and -300 sum to 600 and give 200.
        result.mSamples.push_back(static_cast<std::int16_t>(sum / inChannels));
      }
    }
    total += static_cast<std::size_t>(got);
  }
  if (total == 0) return std::nullopt;
  return result;
}

// A header with zero frames gives 0 seconds here, whereas load() returns nullopt.
std::optional<double> SoundFile::probeDuration(const std::filesystem::path& file) {
  SF_INFO info{};
  std::unique_ptr<SNDFILE, SndFileCloser> sf(sf_open(file.c_str(), SFM_READ, &info));
  if (!sf || info.samplerate < kMinRate || info.samplerate > kMaxRate || info.frames < 0) {
    return std::nullopt;
  }
  return std::min(double(info.frames) / info.samplerate, kMaxSeconds);
}

}  // namespace dev
