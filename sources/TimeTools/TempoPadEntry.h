// Typing a tempo on the number pad: the first key replaces the shown tempo, "C" shows 0, a digit
// is appended unless the tempo would pass the top of the scale, and leading zeros go.
#pragma once

#include <optional>
#include <string>

class TempoPadEntry {
 public:
  static constexpr int kMaxTyped = 208;

  // A fresh edit: the next key replaces what is shown.
  void begin() { mIsVirginEdit = true; }
  bool isVirginEdit() const { return mIsVirginEdit; }
  // The text to show after `key` (not "Done"), or nullopt when the key changes nothing.
  std::optional<std::string> press(const std::string& shown, const std::string& key);
  // The shown text as the tempo it stores.
  static int value(const std::string& shown);

 private:
  bool mIsVirginEdit = false;
};
