// printf-style formatting and number parsing in the C locale, whatever the desktop's locale is.
#pragma once

#include <functional>
#include <string>

namespace core {

// Like snprintf, but always with '.' as the decimal point and no grouping.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// strtod in the C locale: the whole leading number, 0 when there is none.
double parseRealC(const std::string& s, std::size_t* consumed = nullptr);
// Runs fn with this thread in the C locale, for libraries that format or parse numbers through
// the C library (libplist reads reals with strtod).
void runInCLocale(const std::function<void()>& fn);

}  // namespace core
