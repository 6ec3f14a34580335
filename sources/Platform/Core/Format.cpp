// C-locale formatting: uselocale() switches only this thread, so it is safe from any thread.
#include "Platform/Core/Format.h"

#include <locale.h>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace core {

namespace {
// Formats and parses numbers in the C locale, either by switching the calling thread's locale for
// a scope or by handing the C locale to strtod_l. One locale object is made on first use, shared
// by later calls and never freed.
locale_t cLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return loc;
}

struct ScopedCLocale {
  locale_t old;
  ScopedCLocale() : old(uselocale(cLocale())) {}
  ~ScopedCLocale() { uselocale(old); }
};
}  // namespace

std::string format(const char* fmt, ...) {
  ScopedCLocale scope;
  char stack[256];
  va_list args;
  va_start(args, fmt);
  va_list again;
  // The first vsnprintf uses up args, so a second pass needs its own copy.
  va_copy(again, args);
  int n = std::vsnprintf(stack, sizeof stack, fmt, args);
  va_end(args);
  std::string out;
  if (n < 0) {
    out.clear();
  } else if (static_cast<std::size_t>(n) < sizeof stack) {
    out.assign(stack, static_cast<std::size_t>(n));
  } else {
    // n leaves out the terminating zero: 255 characters still fit the stack buffer, 256 need 257
    // bytes here.
    std::vector<char> heap(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(heap.data(), heap.size(), fmt, again);
    out.assign(heap.data(), static_cast<std::size_t>(n));
  }
  va_end(again);
  return out;
}

double parseRealC(const std::string& s, std::size_t* consumed) {
  char* end = nullptr;
  double v = strtod_l(s.c_str(), &end, cLocale());
  if (consumed) *consumed = static_cast<std::size_t>(end - s.c_str());
  return v;
}

void runInCLocale(const std::function<void()>& fn) {
  ScopedCLocale scope;
  fn();
}

}  // namespace core
