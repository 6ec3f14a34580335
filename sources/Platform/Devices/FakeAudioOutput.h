// The audio layer for tests and headless runs: plays nothing, records every effect and track call.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Devices/AudioOutput.h"

namespace dev {

struct AudioEvent {
  enum class Kind { Effect, Preload, Play, Stop };
  Kind kind = Kind::Effect;
  std::string path;   // as the caller named it
  float gain = 1.0f;  // the effects volume for an effect, the track's gain otherwise
  int loops = 0;
  double time = 0;      // main-loop seconds
  bool audible = true;  // false while the mute switch silences us
  bool fileFound = false;
};

// What the fake output and its tracks share, so a track may outlive the output.
struct FakeAudioState {
  std::filesystem::path bundleDir;
  std::vector<AudioEvent> events;
  AudioSessionOptions options;
  bool muted = false;
  float effectsVolume = 1.0f;
  // How long a track plays when its file cannot be read.
  double defaultDuration = 1.0;
  bool silenced() const { return muted && options.honourSilentSwitch; }
  void record(AudioEvent e);
};

class FakeAudioOutput final : public AudioOutput {
 public:
  explicit FakeAudioOutput(std::filesystem::path bundleDir = {});

  void setEffectsVolume(float volume) override;
  float effectsVolume() const override { return mState->effectsVolume; }
  void preloadEffect(const std::string& path) override;
  void playEffect(const std::string& path) override;
  std::unique_ptr<AudioTrack> makeTrack() override;
  void setSessionOptions(const AudioSessionOptions& options) override { mState->options = options; }
  AudioSessionOptions sessionOptions() const override { return mState->options; }
  void setMuted(bool muted) override { mState->muted = muted; }
  bool isMuted() const override { return mState->muted; }

  const std::vector<AudioEvent>& events() const { return mState->events; }
  std::vector<AudioEvent> events(AudioEvent::Kind kind) const;
  void clearEvents() { mState->events.clear(); }
  void setDefaultDuration(double seconds) { mState->defaultDuration = seconds; }

 private:
  std::shared_ptr<FakeAudioState> mState;
};

}  // namespace dev
