// The audio stream for tests and headless runs without sound: pulled by hand, or following the
// main loop's clock whenever its audio clock is read; records every sound it starts.
#pragma once

#include <functional>
#include <vector>

#include "Platform/Devices/AudioStream.h"

namespace dev {

class FakeAudioStream final : public AudioStream {
 public:
  static constexpr int kDefaultRate = 48000;

  enum class Pacing {
    // Frames move only with pull(); the audio clock is the frames pulled.
    ByHand,
    // Reading the audio clock first pulls up to the main loop's time (from when it was made).
    MainLoop,
  };

  struct Beat {
    int voice = 0;      // the producer's kind of sound
    std::string path;   // as the bank names it
    float gain = 1;
    std::int64_t frame = 0;
    bool audible = true;  // false while the mute switch silences us
  };

  // `silenced` tells whether the mute switch silences us now (nothing: never).
  explicit FakeAudioStream(std::filesystem::path bundleDir = {}, int sampleRate = kDefaultRate,
                           Pacing pacing = Pacing::ByHand, std::function<bool()> silenced = {});

  // Renders `frames` more frames (in blocks of at most kBlockFrames).
  void pull(std::int64_t frames);
  void pullTo(std::int64_t frame);
  // Stands in for a device's queue: the listener hears this many frames behind what was pulled,
  // and a discard throws those frames (and the sounds started in them) away.
  void setQueuedAhead(int frames) { mAhead = frames > 0 ? frames : 0; }
  std::int64_t writtenFrame() const { return mWritten; }
  std::int64_t heardFrame() override;
  void wake() override { ++mWakes; }

  const std::vector<Beat>& beats() const { return mBeats; }
  void clearBeats() { mBeats.clear(); }
  int wakes() const { return mWakes; }
  // Keeps the mixed output (stereo, interleaved) from now on, for tests that look at samples.
  void keepSamples(bool on) { mKeep = on; }
  const std::vector<float>& samples() const { return mSamples; }
  std::int64_t samplesStartFrame() const { return mSamplesStart; }

  static constexpr int kBlockFrames = 1024;

 private:
  void started(const AudioStreamBlock::Start& start) override;
  std::int64_t discardQueued(std::int64_t first) override;

  Pacing mPacing;
  std::function<bool()> mSilenced;
  double mOrigin = 0;
  std::int64_t mWritten = 0;
  int mAhead = 0;
  std::vector<float> mBlock;
  std::vector<Beat> mBeats;
  int mWakes = 0;
  bool mKeep = false;
  std::vector<float> mSamples;
  std::int64_t mSamplesStart = 0;
};

}  // namespace dev
