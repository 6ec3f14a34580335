// Feeding the beat scheduler from the settings and the screen's pattern.
#include "TimeTools/StreamBeatSource.h"

#include "App/SoundEffects.h"
#include "Platform/Devices/Devices.h"
#include "TimeTools/MetronomeSettings.h"

StreamBeatSource::StreamBeatSource(std::shared_ptr<dev::AudioStream> stream) : mScheduler(std::move(stream)) {
  mScheduler.onHeard = [this](const BeatScheduler::HeardTick& t) {
    // The pattern as it stands now goes to the audio side for the ticks to come.
    publish();
    if (onTickHeard) onTickHeard(t.subdivisionIndex, t.beatIndex);
  };
}

StreamBeatSource::StreamBeatSource() : StreamBeatSource(dev::Devices::current().stream) {}

void StreamBeatSource::publish() {
  const BeatPlan::Pattern p = pattern ? pattern() : BeatPlan::Pattern{};
  BeatScheduler::Pattern s;
  s.bpm = mBPM;
  s.subdivision = p.subdivision;
  s.meter = p.meter;
  const dev::StreamSound* sounds[] = {firstBeatSound(), mainBeatSound(), subBeatSound()};
  for (std::size_t i = 0; i < 3; ++i) s.sounds[i] = p.silent[i] ? nullptr : sounds[i];
  s.gain = MetronomeSettings::volume();
  mScheduler.publishPattern(s);
}

void StreamBeatSource::start(int bpm, int subdivisionIndex, int beatIndex) {
  mBPM = bpm;
  publish();
  mBPM = mScheduler.pattern().bpm;
  mScheduler.startFrom(subdivisionIndex, beatIndex);
}

void StreamBeatSource::stop() { mScheduler.pause(); }
