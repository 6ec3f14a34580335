// The metronome's beats from the audio stream: a beat scheduler fed with the screen's pattern,
// the beat sounds of the bank and the metronome's volume, republished at every heard tick so
// changes of meter, sounds or volume reach the next beats.
#pragma once

#include <memory>

#include "TimeTools/BeatScheduler.h"
#include "TimeTools/MetronomeBeatSource.h"

namespace dev {
class AudioStream;
}

class StreamBeatSource : public MetronomeBeatSource {
 public:
  // The device's stream by default; without one the scheduler keeps time silently.
  explicit StreamBeatSource(std::shared_ptr<dev::AudioStream> stream);
  StreamBeatSource();

  void start(int bpm, int subdivisionIndex, int beatIndex) override;
  void stop() override;
  bool isRunning() const override { return mScheduler.isRunning(); }
  int runningBPM() const override { return isRunning() ? mBPM : 0; }

  BeatScheduler& scheduler() { return mScheduler; }

 private:
  void publish();

  BeatScheduler mScheduler;
  int mBPM = 0;
};
