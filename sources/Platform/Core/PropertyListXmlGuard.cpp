// A single pass over the markup: encoding, well-formedness, limits, integer and date ranges.
#include "Platform/Core/PropertyListXmlGuard.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "Platform/Core/Format.h"
#include "Platform/Core/Utf8.h"

namespace core {

namespace {
// The text is scanned once from left to right, and output is built only by copying the stretches
// between replacements. prepare settles the encoding and hands UTF-8 to a Scanner, whose run loop
// steps from one piece of markup to the next. tag keeps the stack of open names and calls
// closeValue when a tracked integer or date ends; that may call replace. Replacements must arrive
// in ascending order, because copiedTo only moves forward and run appends whatever lies after it.
// A failure stores its reason through fail and travels up as false, ending the scan.
constexpr std::size_t kMaxBytes = std::size_t{64} << 20;
// libplist hands dates out as 32-bit seconds around 2001-01-01; these are its limits, as Unix time.
constexpr std::int64_t kDateMinUnix = 978307200LL - 2147483648LL;  // 1932-12-13T20:45:52Z
constexpr std::int64_t kDateMaxUnix = 978307200LL + 2147483647LL;  // 2069-01-19T03:14:07Z

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Setting bit 0x20 folds upper case to lower, so 'F' and 'f' both give 15. The caller must have
// checked the character first.
int hexValue(char c) { return isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isXmlSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isXmlSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool fail(std::string* error, const char* what) {
  if (error) *error = what;
  return false;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // March 1 is day 0. For 2001-01-01 the year is 2000 and the shifted month 10, giving day 306;
  // the result is 5 * 146097 + 306 - 719468 = 11323 days.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::string dateText(std::int64_t unix) {
  std::int64_t days = unix / 86400, rest = unix % 86400;
  // Division truncates toward zero, so times before 1970 leave a negative remainder. For
  // kDateMinUnix, -13532 days and -11648 seconds become -13533 days and 74752 seconds, which is
  // 20:45:52.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  // civil from days
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(days - era * 146097);
  // Leap days are taken out before dividing by 365; otherwise the last days of a leap year could
  // land in the next one.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Inverts the month formula of daysFromCivil: 0 is March and 11 is February, so the year gets
  // its 1 back for January and February.
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
  return format("%04lld-%02u-%02uT%02lld:%02lld:%02lldZ", static_cast<long long>(y), m, d,
                static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                static_cast<long long>(rest % 60));
}

// The phone's date form, "2001-01-01T00:00:00Z"; clamped into libplist's range.
std::optional<std::string> checkDate(std::string_view content, bool* changed) {
  std::string_view s = trim(content);
  // The length is tested first, which keeps the fixed indexes here and in num within the string.
  if (s.size() != 20 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' ||
      s[16] != ':' || s[19] != 'Z')
    return std::nullopt;
  auto num = [&](std::size_t at, std::size_t n, int& out) {
    out = 0;
    for (std::size_t k = at; k < at + n; ++k) {
      if (!isDigit(s[k])) return false;
      out = out * 10 + (s[k] - '0');
    }
    return true;
  };
  int y, mo, d, h, mi, se;
  if (!num(0, 4, y) || !num(5, 2, mo) || !num(8, 2, d) || !num(11, 2, h) || !num(14, 2, mi) ||
      !num(17, 2, se))
    return std::nullopt;
  // A second of 60 passes as a leap second; the sum below carries it into the next minute.
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 60) return std::nullopt;
  std::int64_t unix =
      daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 +
      mi * 60 + se;
  // A date in range keeps its original spelling: the empty string only signals success, and
  // *changed tells closeValue not to use it.
  if (unix >= kDateMinUnix && unix <= kDateMaxUnix) {
    *changed = false;
    return std::string();
  }
  *changed = true;
  return dateText(unix < kDateMinUnix ? kDateMinUnix : kDateMaxUnix);
}

// Integers beyond 64 signed bits are clamped; anything else is left to the parser.
std::optional<std::string> clampInteger(std::string_view content) {
  std::string_view s = trim(content);
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  unsigned base = 10;
  if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  // The limit applies to the magnitude, and the negative side reaches one further: 2^63 against
  // 2^63 - 1.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
  std::uint64_t v = 0;
  for (char c : s) {
    if (base == 10 ? !isDigit(c) : !isHexDigit(c)) break;
    std::uint64_t digit = static_cast<std::uint64_t>(hexValue(c));
    // Tested before multiplying, so v cannot wrap. With v = 922337203685477580, a next digit of 7
    // still fits the positive limit, while 8 lowers the quotient to ...579 and clamps.
    if (v > (limit - digit) / base) {
      return negative ? std::string("-9223372036854775808") : std::string("9223372036854775807");
    }
    v = v * base + digit;
  }
  return std::nullopt;
}

// t[amp] is the '&'. *end is set before the name is judged, so it means something only when the
// result is true.
bool validEntity(std::string_view t, std::size_t amp, std::size_t* end) {
  std::size_t semi = t.find(';', amp);
  // Caps the name at 11 characters, so a stray '&' is not paired with a distant semicolon.
  if (semi == std::string_view::npos || semi - amp > 12) return false;
  std::string_view name = t.substr(amp + 1, semi - amp - 1);
  *end = semi + 1;
  if (name == "lt" || name == "gt" || name == "amp" || name == "quot" || name == "apos")
    return true;
  if (name.size() < 2 || name[0] != '#') return false;
  std::uint32_t cp = 0;
  bool hex = name[1] == 'x';
  std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty()) return false;
  for (char c : digits) {
    if (hex ? !isHexDigit(c) : !isDigit(c)) return false;
    cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(hexValue(c));
    // Checking after each digit also keeps cp small enough that the next multiplication fits 32
    // bits.
    if (cp > 0x10FFFF) return false;
  }
  // Zero and the surrogate range are not characters XML allows, even when written as numbers.
  return cp != 0 && !(cp >= 0xD800 && cp <= 0xDFFF);
}

// Holds views into the text, so that text must outlive the scanner.
struct Scanner {
  Scanner(std::string_view text, std::string* err) : t(text), error(err) {}

  std::string_view t;
  std::string* error;
  std::string out;
  // Input before this offset is already in out, either copied or replaced.
  std::size_t copiedTo = 0;
  std::vector<std::string_view> open;
  std::size_t elements = 0;
  bool sawRoot = false;
  // Where the content of the innermost <integer> or <date> began.
  std::size_t valueStart = std::string_view::npos;
  std::string_view valueTag;
  // Size of the open stack with the tracked element on top; it tells that element's closing tag
  // from one nested inside it.
  int valueDepth = 0;

  void replace(std::size_t from, std::size_t to, const std::string& text) {
    out.append(t.substr(copiedTo, from - copiedTo));
    out += text;
    copiedTo = to;
  }

  // Leaves i just after the terminator, or untouched on failure.
  bool skipPast(std::size_t& i, std::string_view terminator, const char* what) {
    std::size_t end = t.find(terminator, i);
    if (end == std::string_view::npos) return fail(error, what);
    i = end + terminator.size();
    return true;
  }

  bool closeValue(std::size_t contentEnd) {
    if (valueStart == std::string_view::npos) return true;
    std::string_view content = t.substr(valueStart, contentEnd - valueStart);
    bool markup = content.find('<') != std::string_view::npos;
    if (valueTag == "integer") {
      // An integer with a comment or other markup inside is passed on unchanged, whereas such a
      // date is refused.
      if (!markup) {
        if (auto clamped = clampInteger(content)) replace(valueStart, contentEnd, *clamped);
      }
    } else {
      bool changed = false;
      auto fixed = markup ? std::nullopt : checkDate(content, &changed);
      if (!fixed) return fail(error, "malformed date");
      if (changed) replace(valueStart, contentEnd, *fixed);
    }
    valueStart = std::string_view::npos;
    return true;
  }

  bool tag(std::size_t& i) {
    // i is at '<', not a comment, PI, CDATA or declaration.
    bool closing = t[i + 1] == '/';
    std::size_t nameStart = i + (closing ? 2 : 1);
    std::size_t k = nameStart;
    while (k < t.size() && !isXmlSpace(t[k]) && t[k] != '>' && t[k] != '/' && t[k] != '<' &&
           t[k] != '"' && t[k] != '\'' && t[k] != '=')
      ++k;
    std::string_view name = t.substr(nameStart, k - nameStart);
    if (name.empty()) return fail(error, "malformed tag");
    char quote = 0;
    // A '>' inside quotes does not end the tag, so in <a b="x>y"> the last one counts.
    for (; k < t.size(); ++k) {
      char c = t[k];
      if (quote) {
        if (c == quote)
          quote = 0;
        else if (c == '<')
          return fail(error, "malformed attribute");
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '<') {
        return fail(error, "malformed tag");
      } else if (c == '>') {
        break;
      }
    }
    if (k >= t.size()) return fail(error, "unterminated tag");
    bool selfClosing = !closing && t[k - 1] == '/';
    std::size_t tagStart = i;
    i = k + 1;
    if (closing) {
      if (open.empty() || open.back() != name) return fail(error, "mismatched closing tag");
      // Compared before the pop below, while the closing element is still counted in the stack
      // size.
      if (open.size() == static_cast<std::size_t>(valueDepth) &&
          (name == "integer" || name == "date")) {
        if (!closeValue(tagStart)) return false;
      }
      open.pop_back();
      return true;
    }
    sawRoot = true;
    // Self-closing elements count here too, though they never join the stack or affect depth.
    if (++elements > PropertyListXmlGuard::kMaxElements) return fail(error, "too many elements");
    if (selfClosing) return true;
    open.push_back(name);
    if (open.size() > static_cast<std::size_t>(PropertyListXmlGuard::kMaxDepth))
      return fail(error, "nesting too deep");
    // A value element inside another is not tracked: in <date><integer> the date stays current,
    // and its content is then refused for holding markup.
    if ((name == "integer" || name == "date") && valueStart == std::string_view::npos) {
      valueStart = i;
      valueTag = name;
      valueDepth = static_cast<int>(open.size());
    }
    return true;
  }

  bool run() {
    std::size_t i = 0;
    while (i < t.size()) {
      char c = t[i];
      if (c == '<') {
        // Guarantees the character after '<' that tag and the declaration test below read.
        if (i + 1 >= t.size()) return fail(error, "unterminated tag");
        std::string_view rest = t.substr(i);
        if (rest.substr(0, 2) == "<?") {
          if (!skipPast(i, "?>", "unterminated processing instruction")) return false;
        } else if (rest.substr(0, 4) == "<!--") {
          // The search starts after the opening, so the dashes of <!--> cannot also close it.
          i += 4;
          if (!skipPast(i, "-->", "unterminated comment")) return false;
        } else if (rest.substr(0, 9) == "<![CDATA[") {
          if (open.empty()) return fail(error, "text outside the root element");
          i += 9;
          if (!skipPast(i, "]]>", "unterminated CDATA section")) return false;
        } else if (rest.substr(0, 9) == "<!DOCTYPE") {
          char quote = 0;
          std::size_t k = i + 9;
          for (; k < t.size(); ++k) {
            if (quote) {
              if (t[k] == quote) quote = 0;
            } else if (t[k] == '"' || t[k] == '\'') {
              quote = t[k];
            } else if (t[k] == '[') {
              // Without an internal subset the document cannot declare entities of its own, which
              // is why validEntity knows just the five predefined names and numeric references.
              return fail(error, "document type with an internal subset");
            } else if (t[k] == '>') {
              break;
            }
          }
          if (k >= t.size()) return fail(error, "unterminated document type");
          i = k + 1;
        } else if (rest[1] == '!') {
          return fail(error, "unexpected declaration");
        } else if (!tag(i)) {
          return false;
        }
      } else if (c == '&') {
        std::size_t end = 0;
        if (!validEntity(t, i, &end)) return fail(error, "unknown or malformed entity");
        if (open.empty()) return fail(error, "text outside the root element");
        i = end;
      } else if (open.empty()) {
        if (!isXmlSpace(c)) return fail(error, "text outside the root element");
        ++i;
      } else {
        while (i < t.size() && t[i] != '<' && t[i] != '&') ++i;
      }
    }
    if (!open.empty()) return fail(error, "truncated document");
    if (!sawRoot) return fail(error, "no root element");
    // With no replacements this copies the whole text.
    out.append(t.substr(copiedTo));
    return true;
  }
};
}  // namespace

std::optional<std::string> PropertyListXmlGuard::prepare(std::string_view bytes,
                                                         std::string* error) {
  if (bytes.size() > kMaxBytes) {
    fail(error, "file too large");
    return std::nullopt;
  }
  // Declared at this level because text, and the scanner's views, may point into it until the end.
  std::string decoded;
  std::string_view text = bytes;
  auto starts = [&](std::string_view p) { return bytes.substr(0, p.size()) == p; };
  if (starts("\xEF\xBB\xBF")) {
    text.remove_prefix(3);
  } else if (starts("\xFF\xFE") || starts("\xFE\xFF") || starts(std::string_view("<\0", 2)) ||
             starts(std::string_view("\0<", 2))) {
    // Without a byte-order mark, the zero byte beside the first '<' shows the order: 00 3C is
    // big-endian, 3C 00 little-endian.
    bool bigEndian = bytes[0] == '\xFE' || bytes[0] == '\0';
    bool bom = bytes[0] == '\xFF' || bytes[0] == '\xFE';
    auto utf8 = utf16ToUtf8(bytes.substr(bom ? 2 : 0), bigEndian);
    if (!utf8) {
      fail(error, "invalid UTF-16");
      return std::nullopt;
    }
    decoded = std::move(*utf8);
    text = decoded;
  }
  // U+0000 is well-formed UTF-8, so it needs a test of its own.
  if (text.find('\0') != std::string_view::npos) {
    fail(error, "NUL character in text");
    return std::nullopt;
  }
  if (!isValidUtf8(text)) {
    fail(error, "invalid UTF-8");
    return std::nullopt;
  }
  Scanner scanner(text, error);
  scanner.out.reserve(text.size());
  if (!scanner.run()) return std::nullopt;
  // The explicit move is needed: a member of a local object would otherwise be copied.
  return std::move(scanner.out);
}

}  // namespace core
