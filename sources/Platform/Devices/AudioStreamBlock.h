// One block of an audio stream as its producer sees it: the frames about to be mixed, the sounds
// the producer starts in them, and whether it wants what is queued but unplayed thrown away.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace dev {

class StreamSound;

class AudioStreamBlock {
 public:
  // More starts than this in one block are dropped (a block is a few milliseconds).
  static constexpr int kMaxStarts = 32;
  static constexpr int kVoices = 4;

  struct Start {
    int voice = 0;
    const StreamSound* sound = nullptr;
    float gain = 1;
    std::int64_t frame = 0;
  };

  AudioStreamBlock() = default;
  AudioStreamBlock(std::int64_t firstFrame, int frames) { reset(firstFrame, frames); }
  void reset(std::int64_t firstFrame, int frames);

  std::int64_t firstFrame() const { return mFirst; }
  int frames() const { return mFrames; }
  std::int64_t endFrame() const { return mFirst + mFrames; }

  // Starts `sound` on `voice` (0 to kVoices − 1) at a frame inside the block; it cuts whatever
  // that voice was playing. Gain is brought into 0 to 1 (NaN is silence). False when refused
  // (frame outside the block, bad voice, no sound, or the block is full).
  bool start(int voice, const StreamSound* sound, float gain, std::int64_t frame);
  std::span<const Start> starts() const { return {mStarts.data(), static_cast<std::size_t>(mCount)}; }

  // What the stream has queued beyond what is being heard is to be dropped (sounds started
  // there are silenced); the producer is told where the stream then stands.
  void discardUnplayed() { mDiscard = true; }
  bool discardRequested() const { return mDiscard; }

 private:
  std::int64_t mFirst = 0;
  int mFrames = 0;
  std::array<Start, kMaxStarts> mStarts{};
  int mCount = 0;
  bool mDiscard = false;
};

}  // namespace dev
