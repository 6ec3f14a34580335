// A retained track on OpenAL: one source, the file's buffer queued once per repeat.
#pragma once

#include <AL/al.h>

#include <filesystem>
#include <memory>

#include "Platform/Devices/AudioTrack.h"

namespace dev {

class OpenAlDevice;

class OpenAlAudioTrack final : public AudioTrack {
 public:
  // The most repeats one play queues; a larger count plays this many.
  static constexpr int kMaxRepeats = 1000;

  // `device` may be null or closed: the track then stays silent.
  OpenAlAudioTrack(std::shared_ptr<OpenAlDevice> device, std::filesystem::path bundleDir);
  ~OpenAlAudioTrack() override;

  bool preloadFile(const std::string& path) override;
  void play() override;
  void stop() override;
  bool isPlaying() const override;
  double currentTime() const override;
  double duration() const override { return mDuration; }

  ALuint source() const { return mSource; }

 private:
  void gainChanged() override;
  bool ready() const;

  std::shared_ptr<OpenAlDevice> mDevice;
  std::filesystem::path mBundleDir;
  ALuint mSource = 0;
  ALuint mBuffer = 0;
  double mDuration = 0;
};

}  // namespace dev
