// What each option picker type chooses: its settings key and dictionary, its row labels, the
// value stored for each row and the row of the stored value. No views; the picker page shows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Core/Value.h"

enum class PickerDictionary {
  Global,  // gGlobalInfo
  Timer,   // the open timer's dictionary, gTimerCellInfos[gCurrentTimerCell]
};

class PickerTable {
 public:
  static constexpr std::int32_t kTypeCount = 32;
  static constexpr const char* kNoSound = "No sound";

  static bool isValidType(std::int32_t type) { return type >= 0 && type < kTypeCount; }
  // Types whose rows are sound files: 22, 23, 26 to 28, 30.
  static bool isSoundType(std::int32_t type);
  // Types whose preview loops until stopped: 22, 23, 30.
  static bool hasLoopingPreview(std::int32_t type);
  // Types listing "No sound" first: 26 to 28, 30.
  static bool hasNoSoundRow(std::int32_t type);
  // The bundle folder a sound type lists; empty for the other types.
  static std::string soundFolder(std::int32_t type);
  // Empty for a type outside 0 to 31.
  static std::string settingKey(std::int32_t type);
  static PickerDictionary dictionaryOf(std::int32_t type);
  // A sound entry's row label: the file name without its extension, capitalised for 22 and 23.
  static std::string labelForEntry(std::int32_t type, const std::string& entry);

  // The rows of a type; sound types list their folder under the bundle folder (sorted by name).
  PickerTable(std::int32_t type, const std::string& bundleFolder);

  std::int32_t type() const { return mType; }
  const std::string& key() const { return mKey; }
  const std::vector<std::string>& labels() const { return mLabels; }
  // The sound types' entries, one per row; empty for the other types.
  const std::vector<std::string>& entries() const { return mEntries; }
  std::int32_t rowCount() const { return static_cast<std::int32_t>(mLabels.size()); }
  bool isValidRow(std::int32_t row) const { return row >= 0 && row < rowCount(); }

  // What choosing the row stores; null for a row outside the list.
  core::Value valueForRow(std::int32_t row) const;
  // The row of the value stored in the dictionary; it may lie outside the list (a damaged or
  // foreign value), which then shows no check mark.
  std::int32_t currentRow(const core::Value& dictionary) const;
  // The dictionary the type reads and writes; nullptr when the open timer's index names none.
  core::Value* targetDictionary() const;

 private:
  std::int32_t mType;
  std::string mKey;
  std::vector<std::string> mLabels;
  std::vector<std::string> mEntries;
};
