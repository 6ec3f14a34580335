// Mixing stream voices block by block.
#include "Platform/Devices/StreamMixer.h"

#include <algorithm>
#include <cstring>

#include "Platform/Devices/StreamSound.h"

namespace dev {

// Adds voices into a stereo block, with positions counted in stream frames. For each voice, mix()
// walks the starts and has add() render the stretch before each one with the current sound, then
// the rest with the last. Each start saves the sound it cuts, so dropFrom() can bring it back.
// Voices hold plain pointers, so a sound must outlive its use here.
void StreamMixer::add(float* out, const Voice& v, std::int64_t from, std::int64_t to, std::int64_t first) {
  if (!v.sound || v.gain <= 0) return;
  const std::int64_t end = std::min(to, v.start + v.sound->frames());
  from = std::max(from, v.start);
  if (end <= from) return;
  const float g = v.gain;
  const float* s = v.sound->samples();
  float* o = out + 2 * (from - first);
  const std::int64_t n = end - from;
  // With a block at 1000 and a 150-frame sound started at 900, pos is 100, the output offset is 0
  // and 50 frames are added.
  const std::int64_t pos = from - v.start;
  if (v.sound->channels() == 2) {
    s += 2 * pos;
    for (std::int64_t i = 0; i < 2 * n; ++i) o[i] += g * s[i];
  } else {
    s += pos;
    for (std::int64_t i = 0; i < n; ++i) {
      const float x = g * s[i];
      o[2 * i] += x;
      o[2 * i + 1] += x;
    }
  }
}

void StreamMixer::mix(float* out, std::int64_t first, int frames, std::span<const AudioStreamBlock::Start> starts) {
  if (frames <= 0) return;
  std::memset(out, 0, sizeof(float) * 2 * static_cast<std::size_t>(frames));
  const std::int64_t end = first + frames;
  for (int vi = 0; vi < AudioStreamBlock::kVoices; ++vi) {
    Voice& v = mVoices[static_cast<std::size_t>(vi)];
    std::int64_t cursor = first;
    for (const auto& s : starts) {
      if (s.voice != vi || s.frame < first || s.frame >= end) continue;
      add(out, v, cursor, s.frame, first);
      v.previous = v.sound;
      v.previousStart = v.start;
      v.previousGain = v.gain;
      v.sound = s.sound;
      v.start = s.frame;
      v.gain = s.gain;
      // In a block of 512 frames from 0, a start at 200 leaves frames 0 to 199 to the old sound
      // and 200 to 511 to the new.
      cursor = s.frame;
    }
    add(out, v, cursor, end, first);
  }
}

void StreamMixer::dropFrom(std::int64_t frame) {
  for (auto& v : mVoices) {
    if (v.sound && v.start >= frame) {
      // One cut sound is remembered. After starts at 100 and 500, dropping from 300 restores the
      // first, while dropping from 50 silences the voice.
      v.sound = v.previous && v.previousStart < frame ? v.previous : nullptr;
      v.start = v.previousStart;
      v.gain = v.previousGain;
      v.previous = nullptr;
    }
  }
}

bool StreamMixer::isSounding(std::int64_t frame) const {
  for (const auto& v : mVoices) {
    if (v.sound && v.gain > 0 && v.start + v.sound->frames() > frame) return true;
  }
  return false;
}

}  // namespace dev
