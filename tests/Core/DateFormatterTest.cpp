// Times and dates in a locale, through ICU, and the user's locale read from the environment.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "Platform/Core/DateFormatter.h"
#include "SensorMeters/ZoneScope.h"

namespace {

using Style = core::DateFormatter::Style;

// Formats one fixed instant in several locales and compares the exact text, then checks how a
// locale name is derived from the environment. ZoneScope must be set up before formatting, because
// the hour depends on the zone in force. The last test changes process-wide variables and puts
// them back itself at its end.
TEST(DateFormatter, ShortTimeAndFullDateInALocale) {
  ZoneScope zone("UTC");
  const double t = 1804194307;  // 2027-03-04 21:05:07 UTC
  struct Case {
    const char* locale;
    Style date, time;
    const char* expected;
  };
  const Case cases[] = {
      {"en_US", Style::None, Style::Short, "9:05\u202fPM"},  // ICU 72 puts a narrow space before PM
      {"en_US", Style::Full, Style::None, "Thursday, March 4, 2027"},
      {"de_DE", Style::None, Style::Short, "21:05"},
      {"de_DE", Style::Full, Style::None, "Donnerstag, 4. März 2027"},
      {"fr_FR", Style::Full, Style::None, "jeudi 4 mars 2027"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(core::DateFormatter(c.date, c.time, c.locale).format(t), c.expected) << c.locale;
  }
  // A time that is not a number gives empty text instead of a made-up date.
  EXPECT_EQ(core::DateFormatter(Style::None, Style::Short, "en_US").format(NAN), "");
}

// Berlin is one hour ahead of UTC in early March, so 21:05 UTC reads 22:05.
TEST(DateFormatter, FollowsTheZoneOfTZ) {
  ZoneScope zone("Europe/Berlin");
  EXPECT_EQ(core::DateFormatter(Style::None, Style::Short, "de_DE").format(1804194307), "22:05");
}

// LC_ALL wins over LC_TIME, which wins over LANG. The encoding is cut out but the modifier stays:
// "de_DE.ISO-8859-15@euro" gives "de_DE@euro".
TEST(DateFormatter, UserLocaleFromTheEnvironment) {
  struct Case {
    const char *lcAll, *lcTime, *lang, *expected;
  };
  const Case cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", "de_DE"},
      {nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "fr_FR"},
      {"it_IT", "fr_FR", "de_DE", "it_IT"},
      {nullptr, nullptr, "de_DE.ISO-8859-15@euro", "de_DE@euro"},
      {nullptr, nullptr, "C", "en_US_POSIX"},
      {nullptr, nullptr, nullptr, "en_US_POSIX"},
  };
  const char* vars[] = {"LC_ALL", "LC_TIME", "LANG"};
  std::string saved[3];
  // Tells a variable that was unset from one that was set but empty.
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    const char* v = std::getenv(vars[i]);
    had[i] = v != nullptr;
    if (v) saved[i] = v;
  }
  for (const auto& c : cases) {
    const char* values[] = {c.lcAll, c.lcTime, c.lang};
    for (int i = 0; i < 3; ++i) {
      if (values[i]) ::setenv(vars[i], values[i], 1);
      else ::unsetenv(vars[i]);
    }
    EXPECT_EQ(core::DateFormatter::userLocale(), c.expected) << (c.lang ? c.lang : "(none)");
  }
  for (int i = 0; i < 3; ++i) {
    if (had[i]) ::setenv(vars[i], saved[i].c_str(), 1);
    else ::unsetenv(vars[i]);
  }
}

}  // namespace
