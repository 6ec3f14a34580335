// The voices of an audio stream: each plays one sound from the frame it was started, and a new
// start on a voice cuts its tail. Mixes float stereo without allocating.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "Platform/Devices/AudioStreamBlock.h"

namespace dev {

class StreamMixer {
 public:
  // Mixes stream frames [first, first + frames) into `out` (2 × frames floats, overwritten),
  // starting `starts` (frame order, inside the block) on the way.
  void mix(float* out, std::int64_t first, int frames, std::span<const AudioStreamBlock::Start> starts);
  // Forgets sounds started at or after `frame` (queued audio thrown away); earlier ones go on.
  void dropFrom(std::int64_t frame);
  // Whether any voice still has frames to play at `frame`.
  bool isSounding(std::int64_t frame) const;
  void clear() { mVoices = {}; }

 private:
  struct Voice {
    const StreamSound* sound = nullptr;
    std::int64_t start = 0;
    float gain = 0;
    // The sound it cut, kept so a discard that removes the newer start lets the older go on.
    const StreamSound* previous = nullptr;
    std::int64_t previousStart = 0;
    float previousGain = 0;
  };
  static void add(float* out, const Voice& v, std::int64_t from, std::int64_t to, std::int64_t first);

  std::array<Voice, AudioStreamBlock::kVoices> mVoices{};
};

}  // namespace dev
