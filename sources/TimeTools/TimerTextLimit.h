// The length limits of a timer's name and message, counted in characters (code points), so a
// letter with an accent counts once; an edit that would pass the limit is refused whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class TimerTextLimit {
 public:
  static constexpr std::size_t kNameLimit = 32;
  static constexpr std::size_t kMessageLimit = 128;

  static std::size_t characterCount(std::string_view text);
  // Shortening is always allowed; otherwise the new text must stay within the limit.
  static bool acceptsChange(std::string_view current, std::string_view proposed, std::size_t limit);
  // "     n character(s) left" for the message: singular for 0 and 1.
  static std::string charactersLeftText(std::string_view message);
};
