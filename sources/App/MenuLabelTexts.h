// The texts of the menu's LED strip: the two-digit code and the name of each instrument.
#pragma once

#include <string>

class MenuLabelTexts {
 public:
  static constexpr int kToolCount = 12;
  static bool isToolIndex(long long index) { return index >= 0 && index < kToolCount; }
  // "01" to "12"; empty outside 0 to 11.
  static std::string codeFor(int index);
  // "Protractor" to "Compass"; empty outside 0 to 11.
  static std::string nameFor(int index);
};
