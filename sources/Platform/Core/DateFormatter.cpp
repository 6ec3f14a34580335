// ICU's DateFormat with the zone ICU takes from TZ; made once per formatter, used on one thread.
#include "Platform/Core/DateFormatter.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <cstdlib>

namespace core {

namespace {

// Turns seconds since 1970 into localized text through ICU. The constructor settles the locale,
// from its argument or the environment, builds one ICU format from the two styles and gives it the
// host's zone; format() then only converts and renders. When ICU cannot make the format, the
// pointer stays null and format() answers with an empty string.
icu::DateFormat::EStyle icuStyle(DateFormatter::Style s) {
  switch (s) {
    case DateFormatter::Style::None: return icu::DateFormat::kNone;
    case DateFormatter::Style::Short: return icu::DateFormat::kShort;
    case DateFormatter::Style::Medium: return icu::DateFormat::kMedium;
    case DateFormatter::Style::Long: return icu::DateFormat::kLong;
    case DateFormatter::Style::Full: return icu::DateFormat::kFull;
  }
  return icu::DateFormat::kNone;
}

}  // namespace

struct DateFormatter::Impl {
  std::unique_ptr<icu::DateFormat> format;
};

std::string DateFormatter::userLocale() {
  std::string name;
  for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* v = std::getenv(var);
    // An empty variable counts as unset, so an empty LC_ALL lets LC_TIME or LANG decide.
    if (v && *v) {
      name = v;
      break;
    }
  }
  // "ll_CC.codeset@modifier": the codeset means nothing to ICU.
  const std::size_t dot = name.find('.');
  if (dot != std::string::npos) {
    const std::size_t at = name.find('@', dot);
    name = name.substr(0, dot) + (at == std::string::npos ? std::string() : name.substr(at));
  }
  if (name.empty() || name == "C" || name == "POSIX") return "en_US_POSIX";
  return name;
}

DateFormatter::DateFormatter(Style date, Style time, const std::string& locale) : mImpl(std::make_unique<Impl>()) {
  const icu::Locale loc = icu::Locale::createCanonical((locale.empty() ? userLocale() : locale).c_str());
  mImpl->format.reset(icu::DateFormat::createDateTimeInstance(icuStyle(date), icuStyle(time), loc));
  // adoptTimeZone takes ownership of the zone that detectHostTimeZone allocates, so nothing is
  // deleted here.
  if (mImpl->format) mImpl->format->adoptTimeZone(icu::TimeZone::detectHostTimeZone());
}

DateFormatter::~DateFormatter() = default;

std::string DateFormatter::format(double secondsSince1970) const {
  if (!mImpl->format || !std::isfinite(secondsSince1970)) return {};
  icu::UnicodeString text;
  // UDate counts milliseconds: 1.5 seconds become 1500.
  mImpl->format->format(static_cast<UDate>(secondsSince1970 * 1000.0), text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace core
