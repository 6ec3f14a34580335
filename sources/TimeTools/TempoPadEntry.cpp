// Typing a tempo on the number pad.
#include "TimeTools/TempoPadEntry.h"

#include <cctype>

std::optional<std::string> TempoPadEntry::press(const std::string& shown, const std::string& key) {
  std::string text = shown;
  bool changed = false;
  if (mIsVirginEdit) {
    mIsVirginEdit = false;
    text = "0";
    changed = true;
  }
  if (key == "C") return std::string("0");
  if (key.size() == 1 && std::isdigit(static_cast<unsigned char>(key[0]))) {
    const int v = value(text + key);
    if (v <= kMaxTyped) return std::to_string(v);
  }
  if (changed) return text;
  return std::nullopt;
}

int TempoPadEntry::value(const std::string& shown) {
  // The leading integer, as the label's text reads; a long run of digits cannot overflow.
  int v = 0;
  for (char c : shown) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    v = v * 10 + (c - '0');
    if (v > 100000) return 100000;
  }
  return v;
}
