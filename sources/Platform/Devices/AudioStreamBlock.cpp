// Collecting a producer's starts for one block.
#include "Platform/Devices/AudioStreamBlock.h"

#include <algorithm>
#include <cmath>

namespace dev {

void AudioStreamBlock::reset(std::int64_t firstFrame, int frames) {
  mFirst = firstFrame;
  mFrames = std::max(frames, 0);
  mCount = 0;
  mDiscard = false;
}

bool AudioStreamBlock::start(int voice, const StreamSound* sound, float gain, std::int64_t frame) {
  if (!sound || voice < 0 || voice >= kVoices || frame < mFirst || frame >= endFrame() || mCount >= kMaxStarts) {
    return false;
  }
  const float g = std::isnan(gain) ? 0.0f : std::clamp(gain, 0.0f, 1.0f);
  // Kept in frame order, so the mixer walks them once.
  int at = mCount;
  while (at > 0 && mStarts[at - 1].frame > frame) {
    mStarts[at] = mStarts[at - 1];
    --at;
  }
  mStarts[at] = {voice, sound, g, frame};
  ++mCount;
  return true;
}

}  // namespace dev
