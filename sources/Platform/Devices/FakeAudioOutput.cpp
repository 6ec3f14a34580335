// Recording audio output.
#include "Platform/Devices/FakeAudioOutput.h"

#include <algorithm>
#include <cmath>

#include "Platform/Devices/FakeAudioTrack.h"
#include "Platform/Devices/MainLoopTime.h"

namespace dev {

namespace {
// A long headless run must not grow without end.
constexpr std::size_t kMaxEvents = 100000;
}  // namespace

// Time and audibility are set here, overwriting what the caller left in them, so callers fill in
// just the other fields.
void FakeAudioState::record(AudioEvent e) {
  e.time = mainLoopNow();
  e.audible = !silenced();
  // At the cap the oldest half goes in one erase: 100000 events become 50000 before the append.
  // Order is kept, and the cost of shifting is spread over many records.
  if (events.size() >= kMaxEvents) events.erase(events.begin(), events.begin() + kMaxEvents / 2);
  events.push_back(std::move(e));
}

FakeAudioOutput::FakeAudioOutput(std::filesystem::path bundleDir)
    : mState(std::make_shared<FakeAudioState>()) {
  mState->bundleDir = std::move(bundleDir);
}

void FakeAudioOutput::setEffectsVolume(float volume) {
  // NaN is tested first because clamp's comparisons are all false for it and would let it through.
  mState->effectsVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void FakeAudioOutput::preloadEffect(const std::string& path) {
  (void)path;  // nothing to decode
}

void FakeAudioOutput::playEffect(const std::string& path) {
  AudioEvent e;
  e.kind = AudioEvent::Kind::Effect;
  e.path = path;
  e.gain = mState->effectsVolume;
  auto file = resolve(mState->bundleDir, path);
  std::error_code ec;
  // With the error code, a file that can't be examined counts as not found instead of throwing.
  e.fileFound = file && std::filesystem::is_regular_file(*file, ec);
  mState->record(std::move(e));
}

std::unique_ptr<AudioTrack> FakeAudioOutput::makeTrack() {
  return std::make_unique<FakeAudioTrack>(mState);
}

std::vector<AudioEvent> FakeAudioOutput::events(AudioEvent::Kind kind) const {
  std::vector<AudioEvent> out;
  for (const auto& e : mState->events) {
    if (e.kind == kind) out.push_back(e);
  }
  return out;
}

}  // namespace dev
