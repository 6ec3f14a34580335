// compareByName: a consistent order built from stem, number and text, in that order.
#include "Common/Extensions/StringExtensions.h"

#include <cctype>
#include <cstdint>
#include <limits>

#include "Platform/Core/Value.h"

namespace {
// Orders names by stem, then number, then whole text, and separately recases words. compareByName
// passes each stem from nameStem on to numberWithoutStem, and compares numbers only when the stems
// are equal.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::int32_t numberWithoutStem(const std::string& name, const std::string& stem) {
  std::string rest = name;
  // An all-digit name has an empty stem, which find would match at 0 forever.
  if (!stem.empty()) {
    for (std::size_t pos; (pos = rest.find(stem)) != std::string::npos;) rest.erase(pos, stem.size());
  }
  std::int64_t v = core::leadingInteger(rest);
  if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }
}  // namespace

std::string nameStem(const std::string& name) {
  std::size_t begin = 0, end = name.size();
  while (begin < end && isDigit(name[begin])) ++begin;
  while (end > begin && isDigit(name[end - 1])) --end;
  return name.substr(begin, end - begin);
}

int compareByName(const std::string& a, const std::string& b) {
  const std::string sa = nameStem(a), sb = nameStem(b);
  if (sa != sb) return sign(sa.compare(sb));
  const std::int32_t na = numberWithoutStem(a, sa), nb = numberWithoutStem(b, sb);
  if (na != nb) return na < nb ? -1 : 1;
  // Different names can share stem and number: "Sound 2" and "2Sound " both give "Sound " and 2,
  // and the text puts "2Sound " first.
  return sign(a.compare(b));
}

std::string capitalisedWords(const std::string& s) {
  std::string out = s;
  bool wordStart = true;
  for (char& ch : out) {
    const auto u = static_cast<unsigned char>(ch);
    if (std::isspace(u)) {
      wordStart = true;
      continue;
    }
    // Bytes from 0x80 up stay unchanged but still end the word start, so an ASCII letter after
    // them is lowered.
    if (u < 0x80) ch = static_cast<char>(wordStart ? std::toupper(u) : std::tolower(u));
    wordStart = false;
  }
  return out;
}
