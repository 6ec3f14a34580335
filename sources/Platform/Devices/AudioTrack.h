// A retained sound: one file, preloaded once and replayed, with its own gain and loop count.
#pragma once

#include <string>

namespace dev {

class AudioTrack {
 public:
  virtual ~AudioTrack() = default;
  AudioTrack(const AudioTrack&) = delete;
  AudioTrack& operator=(const AudioTrack&) = delete;

  // Decodes the file (relative paths start in the bundle); false leaves the track silent.
  virtual bool preloadFile(const std::string& path) = 0;
  const std::string& path() const { return mPath; }

  // Kept for callers that ask for it: every file is decoded when it is preloaded anyway.
  void setAutoPreload(bool on) { mAutoPreload = on; }
  bool autoPreload() const { return mAutoPreload; }

  // Extra repeats after the first play: 0 plays once, a negative count repeats until stopped.
  void setNumberOfLoops(int loops) { mLoops = loops; }
  int numberOfLoops() const { return mLoops; }

  // 0 to 1; anything else (NaN included) is brought into that range.
  void setGain(float gain);
  float gain() const { return mGain; }

  // Plays from the start; a track that is playing starts again.
  virtual void play() = 0;
  virtual void stop() = 0;
  virtual bool isPlaying() const = 0;
  // Seconds into the file (within the current repeat).
  virtual double currentTime() const = 0;
  // Seconds of one play of the file; 0 when nothing is loaded.
  virtual double duration() const = 0;

 protected:
  AudioTrack() = default;
  virtual void gainChanged() {}
  void setPath(std::string path) { mPath = std::move(path); }

 private:
  std::string mPath;
  bool mAutoPreload = false;
  int mLoops = 0;
  float mGain = 1.0f;
};

}  // namespace dev
