// Sound slots over the audio layer. Slots live for the whole run; stop functions empty them.
#include "App/SoundEffects.h"

#include <array>
#include <memory>

#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "Platform/Core/Format.h"
#include "Platform/Devices/AudioOutput.h"
#include "Platform/Devices/AudioStream.h"
#include "Platform/Devices/Devices.h"

namespace {

// Plays short effects straight through the audio output and keeps a track per slot for the alarm,
// the timers, the preview and the pen. A play function fills its slot if it is empty, then starts
// the track; the matching stop function empties the slot, so the next play makes a new track. A
// filled alarm or timer slot ignores a new file name until it is stopped, while the preview
// changes its track when the path changes. With no audio output, effects are skipped and an empty
// slot stays empty. Beat sounds bypass the slots and come from the stream.
struct Slot {
  std::unique_ptr<dev::AudioTrack> track;
  std::string path;
};

struct Slots {
  Slot alarm;
  std::array<Slot, 10> timerAlarms;
  Slot preview;
  Slot pen;
};

Slots& slots() {
  static Slots s;
  return s;
}

dev::AudioOutput* audio() { return dev::Devices::current().audio.get(); }

void playEffect(const char* file, float volume) {
  if (auto* a = audio()) {
    // The volume is set on the output, not passed with the file, so effects of fixed volume set
    // 1.0 too; otherwise a quiet tick's setting could carry over to them.
    a->setEffectsVolume(volume);
    a->playEffect(file);
  }
}

// Loops is −1 to repeat without end and 0 to play once. The path is recorded only once a track
// exists, so a slot with a path also has a track.
void fill(Slot& slot, const std::string& path, int loops) {
  auto* a = audio();
  if (!a) return;
  slot.track = a->makeTrack();
  slot.track->preloadFile(path);
  slot.track->setAutoPreload(true);
  slot.track->setNumberOfLoops(loops);
  slot.path = path;
}

// Does no harm to an empty slot. The path is cleared with the track because playSoundPreview
// compares it with the next request.
void empty(Slot& slot) {
  if (slot.track && slot.track->isPlaying()) slot.track->stop();
  slot.track.reset();
  slot.path.clear();
}

const dev::StreamSound* beatSound(const char* key) {
  auto& stream = dev::Devices::current().stream;
  const std::string file = gGlobalInfo[key].stringValue();
  if (!stream || file == "No sound" || !isPlainSoundFileName(file)) return nullptr;
  return stream->sound("metronome_beat/" + file);
}

}  // namespace

// "a/b.wav" and ".." fail, "a..wav" passes. A NUL is refused because it would cut the name short
// wherever the path is built from c_str().
bool isPlainSoundFileName(const std::string& file) {
  return !file.empty() && file.find('/') == std::string::npos && file.find('\0') == std::string::npos &&
         file != "." && file != "..";
}

void initSoundEffects() {
  if (auto* a = audio()) a->setSessionOptions({/*allowOtherAudio=*/true, /*honourSilentSwitch=*/true});
}

void playTickSound(float volume) { playEffect("soundfx/tick.wav", volume); }
void playBeepSound(float volume) { playEffect("soundfx/beep.wav", volume); }
void playOKButtonSound(float volume) { playEffect("soundfx/menu_ok_button_clicked.wav", volume); }
void playClickSound() { playEffect("soundfx/menu_item_rotated.wav", 1.0f); }
void playSlideSound() { playEffect("soundfx/slide.wav", 1.0f); }
void playLockSound() { playEffect("soundfx/lock.wav", 1.0f); }
void playShutterSound() { playEffect("soundfx/menu_shutter_move.wav", 1.0f); }
void playMenuSlideSound() { playEffect("soundfx/menu_slided.wav", 1.0f); }

void playAlarmSound(const std::string& file, const std::string& folder, bool loop) {
  if (file.empty()) return;
  Slot& slot = slots().alarm;
  // The name only matters when a track is made: a track in the slot plays its own sound.
  if (!slot.track && !isPlainSoundFileName(file)) return;
  if (!slot.track) fill(slot, core::format("%s/%s", folder.c_str(), file.c_str()), loop ? -1 : 0);
  // A track still playing is not restarted, so repeated calls let it run on; one that has ended is
  // played again from the same slot.
  if (slot.track && !slot.track->isPlaying()) slot.track->play();
}

void stopAlarmSound() { empty(slots().alarm); }

void playTimerAlarm(int index, const std::string& file, bool loop) {
  if (index < 0 || index >= 10 || file.empty()) return;
  Slot& slot = slots().timerAlarms[static_cast<std::size_t>(index)];
  if (!slot.track && !isPlainSoundFileName(file)) return;
  if (!slot.track) fill(slot, "timer_alarm/" + file, loop ? -1 : 0);
  if (slot.track && !slot.track->isPlaying()) slot.track->play();
}

void stopTimerAlarm(int index) {
  if (index < 0 || index >= 10) return;
  empty(slots().timerAlarms[static_cast<std::size_t>(index)]);
}

void playSoundPreview(const std::string& file, const std::string& folder, bool loop) {
  if (file.empty() || !isPlainSoundFileName(file)) return;
  const std::string path = core::format("%s/%s", folder.c_str(), file.c_str());
  Slot& slot = slots().preview;
  // A different path empties the slot so that the next line makes a new track. The same path
  // reuses the track, along with the loop setting it was made with.
  if (!slot.path.empty() && slot.path != path) stopSoundPreview();
  if (!slot.track) fill(slot, path, loop ? -1 : 0);
  if (slot.track) slot.track->play();
}

void stopSoundPreview() { empty(slots().preview); }

void playWritingSound() {
  Slot& slot = slots().pen;
  if (!slot.track) fill(slot, "seismometer/writing.wav", -1);
  if (slot.track) slot.track->play();
}

void stopWritingSound() { empty(slots().pen); }

const dev::StreamSound* firstBeatSound() { return beatSound(kSettingMetronomeSoundFirstBeat); }
const dev::StreamSound* mainBeatSound() { return beatSound(kSettingMetronomeSoundMainBeat); }
const dev::StreamSound* subBeatSound() { return beatSound(kSettingMetronomeSoundSubBeat); }

void releaseSoundSlots() {
  Slots& s = slots();
  empty(s.alarm);
  for (auto& t : s.timerAlarms) empty(t);
  empty(s.preview);
  empty(s.pen);
}
