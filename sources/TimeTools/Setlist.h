// The metronome's setlist in memory: one list for the whole program, loaded (or seeded) each time
// the metronome screen is made, changed only by the load and save popups, each change written at
// once. Every element of the file is kept, also ones that are no preset, and written back as it was.
#pragma once

#include <optional>
#include <string>

#include "Platform/Core/Value.h"
#include "TimeTools/SetlistCodec.h"

class Setlist {
 public:
  // The class-level list; null before the first load.
  static core::Value& presetList();
  static std::string filePath();

  // Reads the file; a missing or damaged one (kept aside first) becomes the three seed presets and
  // is written at once. An empty array stays empty.
  static void load();
  // Writes the whole list atomically.
  static bool save();

  static int count();
  // The preset at an index; nullopt outside the list or for an element that is no preset string.
  static std::optional<SetlistPreset> presetAt(int index);
  // The first playable preset whose four numbers equal the current settings, or −1.
  static int currentPresetIndex();
  static void append(const std::string& presetString);
  // False outside the list.
  static bool removeAt(int index);

  // Back to "not loaded" (tests).
  static void reset();
};
