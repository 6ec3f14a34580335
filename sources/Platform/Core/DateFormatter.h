// Dates and times in the user's locale, as the phone's date formatter writes them (ICU): a short
// time ("9:05 PM", "21:05") and a full date ("Thursday, March 4, 2027"), in the zone of TZ.
#pragma once

#include <memory>
#include <string>

namespace core {

class DateFormatter {
 public:
  enum class Style { None, Short, Medium, Long, Full };

  // `locale` as ICU names it ("en_US", "de_DE"); empty: the user's (LC_ALL, LC_TIME, LANG).
  DateFormatter(Style date, Style time, const std::string& locale = {});
  ~DateFormatter();
  DateFormatter(const DateFormatter&) = delete;
  DateFormatter& operator=(const DateFormatter&) = delete;

  // UTF-8; empty for a time that is not finite or a formatter ICU could not make.
  std::string format(double secondsSince1970) const;

  // The locale a user's environment names, as ICU takes it ("de_DE.UTF-8@euro" → "de_DE@euro";
  // "C", "POSIX" or nothing → "en_US_POSIX").
  static std::string userLocale();

 private:
  struct Impl;
  std::unique_ptr<Impl> mImpl;
};

}  // namespace core
