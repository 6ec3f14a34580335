// The audio layer: one effect player with a global volume for one-shots, and retained tracks.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Devices/AudioTrack.h"

namespace dev {

// How the application's sound shares the device with other programs.
struct AudioSessionOptions {
  // Other programs' sound keeps playing alongside ours (a desktop always mixes).
  bool allowOtherAudio = false;
  // The mute switch (the phone's silent switch) silences everything we play.
  bool honourSilentSwitch = true;
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // The global volume of one-shot effects, 0 to 1; it applies to effects already sounding too.
  virtual void setEffectsVolume(float volume) = 0;
  virtual float effectsVolume() const = 0;
  // Decodes an effect now so its first play starts at once.
  virtual void preloadEffect(const std::string& path) = 0;
  // Plays a file once, mixed with everything else; fire and forget.
  virtual void playEffect(const std::string& path) = 0;

  virtual std::unique_ptr<AudioTrack> makeTrack() = 0;

  virtual void setSessionOptions(const AudioSessionOptions& options) = 0;
  virtual AudioSessionOptions sessionOptions() const = 0;
  // The mute switch; it silences only while the session honours it.
  virtual void setMuted(bool muted) = 0;
  virtual bool isMuted() const = 0;
  bool isSilenced() const { return isMuted() && sessionOptions().honourSilentSwitch; }

  // A sound path as the application names it: relative to the bundle, or absolute. Relative
  // paths never leave the bundle (no ".." parts); those give nothing.
  static std::optional<std::filesystem::path> resolve(const std::filesystem::path& bundleDir,
                                                      const std::string& path);
};

}  // namespace dev
