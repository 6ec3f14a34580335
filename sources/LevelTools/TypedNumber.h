// The typing rules of a number typed on the number pad: one key at a time onto a text, with a
// limit on integer digits and decimals that depends on the unit being typed.
#pragma once

#include <string>

struct TypedNumberRules {
  int integerDigits = 3;
  int decimals = 1;
  // Whole units ignore the point key altogether.
  bool acceptsPoint = true;
  // A digit typed onto the text "0" replaces it; otherwise "0" then "0" stays "0" and other
  // digits are appended.
  bool digitReplacesZero = true;
};

class TypedNumber {
 public:
  // Applies one key ("0"–"9" or ".") to text. While firstInput is set the text is emptied first,
  // so the first key replaces the value shown; an accepted key clears firstInput. Answers whether
  // the key was taken. Other keys change nothing.
  static bool append(const TypedNumberRules& rules, const std::string& key, std::string& text, bool& firstInput);

  // The number the text starts with, in the C locale; 0 for a text without digits.
  static float value(const std::string& text);
};
