// Recording track.
#include "Platform/Devices/FakeAudioTrack.h"

#include <cmath>

#include "Platform/Devices/FakeAudioOutput.h"
#include "Platform/Devices/MainLoopTime.h"
#include "Platform/Devices/SoundFile.h"

namespace dev {

// Keeps playback as arithmetic on the main loop's clock: preloadFile sets the duration, play notes
// the start time and loop count, and isPlaying and currentTime work out their answers from these
// when asked, so nothing has to tick. Preloading, playing and stopping also append an event to the
// state shared with the output. Preload before play, since the duration is 0 until then.
FakeAudioTrack::FakeAudioTrack(std::shared_ptr<FakeAudioState> state) : mState(std::move(state)) {}

bool FakeAudioTrack::preloadFile(const std::string& path) {
  setPath(path);
  mStarted = false;
  auto file = AudioOutput::resolve(mState->bundleDir, path);
  auto length = file ? SoundFile::probeDuration(*file) : std::nullopt;
  mFound = length.has_value();
  mDuration = length.value_or(mState->defaultDuration);
  AudioEvent e;
  e.kind = AudioEvent::Kind::Preload;
  e.path = path;
  e.gain = gain();
  e.loops = numberOfLoops();
  e.fileFound = mFound;
  mState->record(std::move(e));
  return mFound;
}

void FakeAudioTrack::play() {
  mStarted = true;
  mStartTime = mainLoopNow();
  // The loop count is fixed here, so changing it later doesn't affect the run in progress.
  mPlayLoops = numberOfLoops();
  AudioEvent e;
  e.kind = AudioEvent::Kind::Play;
  e.path = path();
  e.gain = gain();
  e.loops = mPlayLoops;
  e.fileFound = mFound;
  mState->record(std::move(e));
}

void FakeAudioTrack::stop() {
  mStarted = false;
  AudioEvent e;
  e.kind = AudioEvent::Kind::Stop;
  e.path = path();
  e.gain = gain();
  e.loops = numberOfLoops();
  e.fileFound = mFound;
  mState->record(std::move(e));
}

bool FakeAudioTrack::isPlaying() const {
  if (!mStarted) return false;
  if (mPlayLoops < 0) return true;
  // Loops are repeats after the first pass: 1.5 seconds with 2 loops plays for 4.5.
  return mainLoopNow() < mStartTime + mDuration * (mPlayLoops + 1.0);
}

double FakeAudioTrack::currentTime() const {
  if (!isPlaying() || mDuration <= 0) return 0;
  return std::fmod(mainLoopNow() - mStartTime, mDuration);
}

}  // namespace dev
