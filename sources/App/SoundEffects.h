// Every sound of the application: one-shot effects from soundfx/, and retained tracks in fixed
// slots for sounds that loop, repeat or must start without delay.
#pragma once

#include <string>

namespace dev {
class StreamSound;
}

// Session options: other programs' audio keeps playing; the silent switch is honoured.
void initSoundEffects();

// One-shot effects: each sets the effects volume, then plays its file once.
void playTickSound(float volume);
void playBeepSound(float volume);
void playOKButtonSound(float volume);
void playClickSound();
void playSlideSound();
void playLockSound();
void playShutterSound();
void playMenuSlideSound();

// The alarm slot shared by the seismometer and the teslameter; a track already in the slot keeps
// playing its own sound whatever the arguments.
void playAlarmSound(const std::string& file, const std::string& folder, bool loop);
void stopAlarmSound();
// One slot per timer, index 0 to 9; other indexes are ignored.
void playTimerAlarm(int index, const std::string& file, bool loop);
void stopTimerAlarm(int index);
// The option picker's preview.
void playSoundPreview(const std::string& file, const std::string& folder, bool loop);
void stopSoundPreview();
// The seismometer's pen, always looping.
void playWritingSound();
void stopWritingSound();
// The metronome's beat sounds, from the audio stream's bank: "metronome_beat/" and the kind's
// chosen file, decoded once per name and kept, so the beat engine replays them at once. nullptr
// for "No sound", a name with path parts, a file that cannot be read (silent beats), or no stream.
const dev::StreamSound* firstBeatSound();
const dev::StreamSound* mainBeatSound();
const dev::StreamSound* subBeatSound();

// Empties every slot (tests, and the end of a run).
void releaseSoundSlots();
// A settings-chosen file name is a plain name inside its folder: no path parts.
bool isPlainSoundFileName(const std::string& file);
