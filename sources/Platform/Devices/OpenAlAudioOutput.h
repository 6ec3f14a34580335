// The audio layer on OpenAL Soft: a pool of effect sources over shared buffers, and tracks.
#pragma once

#include <AL/al.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "Platform/Devices/AudioOutput.h"

namespace dev {

class OpenAlDevice;

class OpenAlAudioOutput final : public AudioOutput {
 public:
  // How many one-shots may sound at once; a further one takes the oldest voice.
  static constexpr int kEffectVoices = 16;

  // `device` may be null: everything then stays silent.
  OpenAlAudioOutput(std::shared_ptr<OpenAlDevice> device, std::filesystem::path bundleDir);
  ~OpenAlAudioOutput() override;

  // The desktop's output: the system device, or, with none, one line on stderr and a silent
  // device that plays in real time.
  static std::shared_ptr<OpenAlAudioOutput> openDesktop(std::filesystem::path bundleDir);

  void setEffectsVolume(float volume) override;
  float effectsVolume() const override { return mEffectsVolume; }
  void preloadEffect(const std::string& path) override;
  void playEffect(const std::string& path) override;
  std::unique_ptr<AudioTrack> makeTrack() override;
  void setSessionOptions(const AudioSessionOptions& options) override;
  AudioSessionOptions sessionOptions() const override { return mOptions; }
  void setMuted(bool muted) override;
  bool isMuted() const override { return mMuted; }

  const std::shared_ptr<OpenAlDevice>& device() const { return mDevice; }

 private:
  struct Voice {
    ALuint source = 0;
    std::uint64_t started = 0;
  };
  Voice* takeVoice();
  void applyListenerGain();

  std::shared_ptr<OpenAlDevice> mDevice;
  std::filesystem::path mBundleDir;
  std::vector<Voice> mVoices;
  std::uint64_t mPlays = 0;
  float mEffectsVolume = 1.0f;
  AudioSessionOptions mOptions;
  bool mMuted = false;
};

}  // namespace dev
