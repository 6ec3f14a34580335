// The length limits of a timer's name and message.
#include "TimeTools/TimerTextLimit.h"

#include "Platform/Core/Format.h"

std::size_t TimerTextLimit::characterCount(std::string_view text) {
  std::size_t count = 0;
  // Every byte but a UTF-8 continuation byte starts a character.
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

bool TimerTextLimit::acceptsChange(std::string_view current, std::string_view proposed, std::size_t limit) {
  const std::size_t next = characterCount(proposed);
  return next <= limit || next < characterCount(current);
}

std::string TimerTextLimit::charactersLeftText(std::string_view message) {
  const long long n = static_cast<long long>(kMessageLimit) - static_cast<long long>(characterCount(message));
  return core::format("%s%lld character%s left", "     ", n, n < 2 ? "" : "s");
}
