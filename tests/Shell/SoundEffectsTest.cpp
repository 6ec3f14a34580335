// The sound slots over a recording audio layer: what is loaded, played and stopped, and what a
// second call, a changed setting or a bad index or name does.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Devices/Devices.h"
#include "Platform/Devices/FakeAudioOutput.h"
#include "Platform/Devices/FakeAudioStream.h"

namespace {

using Kind = dev::AudioEvent::Kind;

class SoundSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    mSavedAudio = dev::Devices::current().audio;
    mSavedStream = dev::Devices::current().stream;
    dev::Devices::current().audio = audio;
    dev::Devices::current().stream = stream;
    releaseSoundSlots();
    audio->clearEvents();
    gGlobalInfo = core::Value::emptyDictionary();
    gGlobalInfo.set(kSettingMetronomeSoundFirstBeat, "Wood 6.wav");
    gGlobalInfo.set(kSettingMetronomeSoundMainBeat, "Wood 5.wav");
    gGlobalInfo.set(kSettingMetronomeSoundSubBeat, "Sound 4.wav");
    gGlobalInfo.set(kSettingMetronomeVolume, core::Value::real32(0.8));
  }
  void TearDown() override {
    releaseSoundSlots();
    dev::Devices::current().audio = mSavedAudio;
    dev::Devices::current().stream = mSavedStream;
    resetGlobalInfo();
  }
  // "kind path" for every event since the last look, then forgets them.
  std::vector<std::string> take() {
    std::vector<std::string> out;
    for (const auto& e : audio->events()) {
      const char* kind = e.kind == Kind::Preload ? "preload" : e.kind == Kind::Play ? "play"
                         : e.kind == Kind::Stop  ? "stop"
                                                 : "effect";
      out.push_back(std::string(kind) + " " + e.path);
    }
    audio->clearEvents();
    return out;
  }
  using Log = std::vector<std::string>;

  core::ManualClock clock;
  core::RunLoop loop{clock};
  // Files are not in this bundle: every track lasts the fake's default second.
  std::shared_ptr<dev::FakeAudioOutput> audio = std::make_shared<dev::FakeAudioOutput>();
  // The beat sounds are real bundle files.
  std::shared_ptr<dev::FakeAudioStream> stream = std::make_shared<dev::FakeAudioStream>(ORVANTA_TEST_BUNDLE);

 private:
  std::shared_ptr<dev::AudioOutput> mSavedAudio;
  std::shared_ptr<dev::AudioStream> mSavedStream;
};

TEST_F(SoundSlots, AlarmAlreadySoundingChangesNothing) {
  playAlarmSound("alarm 3.wav", "seismometer/seismometer_alarm", true);
  EXPECT_EQ(take(), (Log{"preload seismometer/seismometer_alarm/alarm 3.wav", "play seismometer/seismometer_alarm/alarm 3.wav"}));
  playAlarmSound("alarm 3.wav", "seismometer/seismometer_alarm", true);
  clock.advance(10);
  playAlarmSound("alarm 3.wav", "seismometer/seismometer_alarm", true);
  EXPECT_EQ(take(), Log{});
  stopAlarmSound();
  EXPECT_EQ(take(), Log{"stop seismometer/seismometer_alarm/alarm 3.wav"});
  // Emptied: the next call loads the file again.
  playAlarmSound("alarm 3.wav", "seismometer/seismometer_alarm", true);
  EXPECT_EQ(take(), (Log{"preload seismometer/seismometer_alarm/alarm 3.wav", "play seismometer/seismometer_alarm/alarm 3.wav"}));
  // Stopping an empty slot does nothing.
  stopAlarmSound();
  take();
  stopAlarmSound();
  EXPECT_EQ(take(), Log{});
}

TEST_F(SoundSlots, SharedAlarmSlotPlaysTheSoundAlreadyInIt) {
  playAlarmSound("alarm 3.wav", "seismometer/seismometer_alarm", false);
  clock.advance(2);  // played once and finished, still in the slot
  take();
  playAlarmSound("Sound 4.wav", "teslameter_alarm", true);
  EXPECT_EQ(take(), Log{"play seismometer/seismometer_alarm/alarm 3.wav"});
  stopAlarmSound();
  take();
  playAlarmSound("Sound 4.wav", "teslameter_alarm", true);
  EXPECT_EQ(take(), (Log{"preload teslameter_alarm/Sound 4.wav", "play teslameter_alarm/Sound 4.wav"}));
}

TEST_F(SoundSlots, PreviewKeepsOneTrackPerPath) {
  playSoundPreview("Sound 4.wav", "teslameter_alarm", true);
  playSoundPreview("Sound 4.wav", "teslameter_alarm", true);
  // Same path: one track, told to play each time.
  EXPECT_EQ(take(), (Log{"preload teslameter_alarm/Sound 4.wav", "play teslameter_alarm/Sound 4.wav",
                         "play teslameter_alarm/Sound 4.wav"}));
  // Another path: the old preview stops first.
  playSoundPreview("alarm 3.wav", "seismometer/seismometer_alarm", true);
  EXPECT_EQ(take(), (Log{"stop teslameter_alarm/Sound 4.wav", "preload seismometer/seismometer_alarm/alarm 3.wav",
                         "play seismometer/seismometer_alarm/alarm 3.wav"}));
  stopSoundPreview();
  EXPECT_EQ(take(), Log{"stop seismometer/seismometer_alarm/alarm 3.wav"});
}

// The beat sounds come from the stream's bank, decoded once per name; a changed setting gives
// that kind its new sound and leaves the others alone.
TEST_F(SoundSlots, BeatSoundsComeFromTheStreamBankOncePerName) {
  const dev::StreamSound* first = firstBeatSound();
  const dev::StreamSound* main = mainBeatSound();
  ASSERT_TRUE(first && main);
  EXPECT_EQ(first->path(), "metronome_beat/Wood 6.wav");
  EXPECT_EQ(main->path(), "metronome_beat/Wood 5.wav");
  EXPECT_GT(first->frames(), 0);
  EXPECT_EQ(firstBeatSound(), first);
  gGlobalInfo.set(kSettingMetronomeSoundFirstBeat, "Click.wav");
  const dev::StreamSound* click = firstBeatSound();
  ASSERT_TRUE(click);
  EXPECT_EQ(click->path(), "metronome_beat/Click.wav");
  EXPECT_EQ(mainBeatSound(), main);
  // The same name on another kind is the same decoded sound.
  gGlobalInfo.set(kSettingMetronomeSoundSubBeat, "Click.wav");
  EXPECT_EQ(subBeatSound(), click);
  // Back to the first name: nothing decoded again.
  gGlobalInfo.set(kSettingMetronomeSoundFirstBeat, "Wood 6.wav");
  EXPECT_EQ(firstBeatSound(), first);
  // Beats never go through the tracks or the effect player.
  EXPECT_EQ(take(), Log{});
}

TEST_F(SoundSlots, SilentBeatSounds) {
  for (const char* name : {"No sound", "Sound 4.wav" /* not a beat sound: missing */, "", "../soundfx/tick.wav",
                           "/etc/passwd", "..", "."}) {
    gGlobalInfo.set(kSettingMetronomeSoundMainBeat, name);
    EXPECT_EQ(mainBeatSound(), nullptr) << name;
  }
  gGlobalInfo.set(kSettingMetronomeSoundMainBeat, core::Value(42));
  EXPECT_EQ(mainBeatSound(), nullptr);
  // No stream at all: silent too.
  dev::Devices::current().stream.reset();
  gGlobalInfo.set(kSettingMetronomeSoundMainBeat, "Wood 5.wav");
  EXPECT_EQ(mainBeatSound(), nullptr);
}

TEST_F(SoundSlots, TwoTimerAlarmsAreIndependent) {
  playTimerAlarm(0, "Timer alarm 1.wav", true);
  playTimerAlarm(1, "Timer alarm 2.wav", true);
  EXPECT_EQ(take(), (Log{"preload timer_alarm/Timer alarm 1.wav", "play timer_alarm/Timer alarm 1.wav",
                         "preload timer_alarm/Timer alarm 2.wav", "play timer_alarm/Timer alarm 2.wav"}));
  stopTimerAlarm(0);
  EXPECT_EQ(take(), Log{"stop timer_alarm/Timer alarm 1.wav"});
  // Timer 2's alarm still sounds: asking again changes nothing.
  playTimerAlarm(1, "Timer alarm 2.wav", true);
  EXPECT_EQ(take(), Log{});
  playTimerAlarm(9, "Timer alarm 10.wav", false);
  EXPECT_EQ(take(), (Log{"preload timer_alarm/Timer alarm 10.wav", "play timer_alarm/Timer alarm 10.wav"}));
}

TEST_F(SoundSlots, OutOfRangeTimerIndexesAreIgnored) {
  for (int index : {-1, 10, 11, INT_MIN, INT_MAX}) {
    playTimerAlarm(index, "Timer alarm 1.wav", true);
    stopTimerAlarm(index);
  }
  EXPECT_EQ(take(), Log{});
}

TEST_F(SoundSlots, FileNamesWithPathPartsAreIgnored) {
  for (const char* name : {"../../secret.wav", "sub/Timer alarm 1.wav", "/etc/passwd", "..", "."}) {
    playTimerAlarm(0, name, true);
    playAlarmSound(name, "teslameter_alarm", true);
    playSoundPreview(name, "timer_alarm", false);
  }
  EXPECT_EQ(take(), Log{});
  // Without a name nothing happens either.
  playAlarmSound("", "teslameter_alarm", true);
  playTimerAlarm(0, "", true);
  playSoundPreview("", "timer_alarm", true);
  EXPECT_EQ(take(), Log{});
}

TEST_F(SoundSlots, ATrackInTheSlotPlaysWhateverTheName) {
  playAlarmSound("alarm 3.wav", "seismometer/seismometer_alarm", false);
  clock.advance(2);
  take();
  // The name is never used when a track is already there.
  playAlarmSound("../elsewhere.wav", "teslameter_alarm", true);
  EXPECT_EQ(take(), Log{"play seismometer/seismometer_alarm/alarm 3.wav"});
}

}  // namespace
