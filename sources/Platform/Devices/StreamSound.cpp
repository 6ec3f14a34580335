// Decoding and rate conversion of stream sounds, done once per sound on the main thread.
#include "Platform/Devices/StreamSound.h"

#include <cmath>

#include "Platform/Devices/SoundFile.h"

namespace dev {

// Turns a sound file into float samples at the stream's rate. decode() loads the 16-bit samples,
// scales them by 1/32768, interpolates between neighbouring frames if the rates differ, and passes
// the result to fromSamples(), which builds the object and keeps its frames whole.
std::unique_ptr<StreamSound> StreamSound::decode(const std::filesystem::path& file, int sampleRate, std::string path) {
  if (sampleRate <= 0) return nullptr;
  auto sound = SoundFile::load(file);
  if (!sound || sound->frames() == 0) return nullptr;
  const int channels = sound->channels();
  const auto& in = sound->samples();
  const std::size_t inFrames = sound->frames();
  std::vector<float> out;
  if (sound->sampleRate() == sampleRate) {
    out.resize(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = in[i] / 32768.0f;
  } else {
    // The first output frame is the first input frame, so a sound that starts at once still does.
    const double step = static_cast<double>(sound->sampleRate()) / sampleRate;
    // From 22050 to 44100 Hz the step is 0.5, so 4 input frames give floor(3 / 0.5) + 1 = 7, the
    // last exactly on input frame 3. The empty check above keeps inFrames - 1 from wrapping.
    const auto outFrames = static_cast<std::size_t>(std::floor((inFrames - 1) / step)) + 1;
    out.resize(outFrames * channels);
    for (std::size_t f = 0; f < outFrames; ++f) {
      const double pos = f * step;
      const auto i0 = static_cast<std::size_t>(pos);
      // The last input frame has no successor and is paired with itself.
      const std::size_t i1 = i0 + 1 < inFrames ? i0 + 1 : i0;
      const float t = static_cast<float>(pos - static_cast<double>(i0));
      for (int c = 0; c < channels; ++c) {
        const float a = in[i0 * channels + c] / 32768.0f;
        const float b = in[i1 * channels + c] / 32768.0f;
        out[f * channels + c] = a + (b - a) * t;
      }
    }
  }
  return fromSamples(std::move(path), channels, std::move(out));
}

std::unique_ptr<StreamSound> StreamSound::fromSamples(std::string path, int channels, std::vector<float> samples) {
  auto s = std::make_unique<StreamSound>();
  s->mPath = std::move(path);
  s->mChannels = channels == 2 ? 2 : 1;
  s->mSamples = std::move(samples);
  // A stereo sound with 5 values loses the last one and keeps 2 full frames.
  if (s->mSamples.size() % s->mChannels) s->mSamples.pop_back();
  return s;
}

}  // namespace dev
