// A recording track: plays for the file's length (times its repeats) on the main loop's clock.
#pragma once

#include <memory>

#include "Platform/Devices/AudioTrack.h"

namespace dev {

struct FakeAudioState;

class FakeAudioTrack final : public AudioTrack {
 public:
  explicit FakeAudioTrack(std::shared_ptr<FakeAudioState> state);

  bool preloadFile(const std::string& path) override;
  void play() override;
  void stop() override;
  bool isPlaying() const override;
  double currentTime() const override;
  double duration() const override { return mDuration; }

 private:
  std::shared_ptr<FakeAudioState> mState;
  bool mFound = false;
  double mDuration = 0;
  bool mStarted = false;
  double mStartTime = 0;
  int mPlayLoops = 0;
};

}  // namespace dev
