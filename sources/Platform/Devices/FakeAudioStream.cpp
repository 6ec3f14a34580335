// Pulling the fake stream and recording what it starts.
#include "Platform/Devices/FakeAudioStream.h"

#include <algorithm>
#include <cmath>

#include "Platform/Devices/MainLoopTime.h"

namespace dev {

namespace {
// A long headless run must not grow without end.
constexpr std::size_t kMaxBeats = 100000;
// 115,200,000 floats, or 20 minutes of stereo at 48000 Hz. The size is tested before a block is
// appended, so the last one may run past it by up to 2047 floats.
constexpr std::size_t kMaxKeptSamples = 2 * 48000 * 1200;
}  // namespace

FakeAudioStream::FakeAudioStream(std::filesystem::path bundleDir, int sampleRate, Pacing pacing,
                                 std::function<bool()> silenced)
    : AudioStream(std::move(bundleDir), sampleRate),
      mPacing(pacing),
      mSilenced(std::move(silenced)),
      mOrigin(mainLoopNow()),
      mBlock(2 * kBlockFrames) {}

void FakeAudioStream::pull(std::int64_t frames) {
  if (frames > 0) pullTo(mWritten + frames);
}

void FakeAudioStream::pullTo(std::int64_t target) {
  while (mWritten < target) {
    // A pull of 2500 frames runs as 1024, 1024 and 452.
    const int n = static_cast<int>(std::min<std::int64_t>(target - mWritten, kBlockFrames));
    // The block's real start is what renderBlock returns, so the kept samples and the new write
    // position follow that and not the old mWritten.
    const std::int64_t first = renderBlock(mBlock.data(), mWritten, n);
    // Silence is applied after rendering, so the mix still advances while muted.
    if (mSilenced && mSilenced()) std::fill(mBlock.begin(), mBlock.begin() + 2 * n, 0.0f);
    if (mKeep) {
      if (mSamples.empty()) mSamplesStart = first;
      if (mSamples.size() < kMaxKeptSamples) mSamples.insert(mSamples.end(), mBlock.begin(), mBlock.begin() + 2 * n);
    }
    mWritten = first + n;
  }
}

std::int64_t FakeAudioStream::heardFrame() {
  if (mPacing == Pacing::MainLoop) {
    const double seconds = mainLoopNow() - mOrigin;
    // Half a second after mOrigin at 48000 Hz the target is frame 24000; with 1000 frames queued
    // ahead, 23000 is returned.
    const auto target = static_cast<std::int64_t>(std::floor(std::max(0.0, seconds) * sampleRate()));
    if (target > mWritten) pullTo(target);
  }
  return std::max<std::int64_t>(0, mWritten - mAhead);
}

std::int64_t FakeAudioStream::discardQueued(std::int64_t first) {
  // With first 5000 and 1000 frames ahead, to is 4000: beats from frame 4000 on are dropped from
  // the back, and samples starting at frame 1000 keep 3000 frames, 6000 floats.
  const std::int64_t to = std::max<std::int64_t>(0, first - mAhead);
  while (!mBeats.empty() && mBeats.back().frame >= to) mBeats.pop_back();
  if (mKeep && !mSamples.empty()) {
    const std::int64_t keep = std::max<std::int64_t>(0, to - mSamplesStart);
    if (static_cast<std::size_t>(2 * keep) < mSamples.size()) mSamples.resize(static_cast<std::size_t>(2 * keep));
  }
  mWritten = to;
  return to;
}

void FakeAudioStream::started(const AudioStreamBlock::Start& start) {
  if (mBeats.size() >= kMaxBeats) mBeats.erase(mBeats.begin(), mBeats.begin() + kMaxBeats / 2);
  mBeats.push_back({start.voice, start.sound ? start.sound->path() : std::string(), start.gain, start.frame,
                    !(mSilenced && mSilenced())});
}

}  // namespace dev
