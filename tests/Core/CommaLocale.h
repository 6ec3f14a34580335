// Switches the process to a locale whose decimal separator is a comma, for the length of a test.
#pragma once

#include <clocale>
#include <string>

class CommaLocale {
 public:
  CommaLocale() {
    const char* old = std::setlocale(LC_ALL, nullptr);
    mOld = old ? old : "C";
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8",
                             "ru_RU.UTF-8", "de_DE", "fr_FR"}) {
      if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
        mActive = name;
        return;
      }
    }
    std::setlocale(LC_ALL, mOld.c_str());
  }
  ~CommaLocale() { std::setlocale(LC_ALL, mOld.c_str()); }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  bool active() const { return !mActive.empty(); }
  const std::string& name() const { return mActive; }

 private:
  std::string mOld;
  std::string mActive;
};

// Skips the test (with the reason) when no comma locale is installed; scripts/install-deps
// installs locales-all, so this only happens on a machine set up by hand.
#define REQUIRE_COMMA_LOCALE(guard) \
  if (!(guard).active()) GTEST_SKIP() << "no comma-decimal locale installed (package locales-all)"
