// The typing rules of a number typed on the number pad: one key at a time onto a text, with a
// limit on integer digits and decimals that depends on the unit being typed.
#include "LevelTools/TypedNumber.h"

#include <charconv>
#include <cmath>

namespace {

bool isDigitKey(const std::string& key) { return key.size() == 1 && key[0] >= '0' && key[0] <= '9'; }

// Leading digits of the text (before any point).
int leadingDigits(const std::string& text) {
  int n = 0;
  while (static_cast<std::size_t>(n) < text.size() && text[static_cast<std::size_t>(n)] >= '0' &&
         text[static_cast<std::size_t>(n)] <= '9') {
    ++n;
  }
  return n;
}

}  // namespace

bool TypedNumber::append(const TypedNumberRules& rules, const std::string& key, std::string& text, bool& firstInput) {
  const bool point = key == ".";
  if (!point && !isDigitKey(key)) return false;
  if (point && !rules.acceptsPoint) return false;
  if (firstInput) text.clear();

  if (point) {
    if (text.empty()) {
      text = "0.";
    } else if (text.find('.') != std::string::npos) {
      return false;
    } else {
      text += '.';
    }
    firstInput = false;
    return true;
  }

  if (text == "0") {
    if (rules.digitReplacesZero) {
      text = key;
      firstInput = false;
      return true;
    }
    if (key == "0") return false;
  }
  if (!text.empty()) {
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos) {
      if (static_cast<int>(text.size() - dot - 1) >= rules.decimals) return false;
    } else if (leadingDigits(text) >= rules.integerDigits) {
      return false;
    }
  }
  text += key;
  firstInput = false;
  return true;
}

float TypedNumber::value(const std::string& text) {
  float v = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(begin, end, v);
  if (result.ec != std::errc() || !std::isfinite(v)) return 0;
  return v;
}
