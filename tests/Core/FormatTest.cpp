// Numbers are written and read with '.' whatever the desktop's locale says.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

#include "CommaLocale.h"
#include "Platform/Core/Format.h"
#include "Platform/Core/Value.h"

namespace {

// Runs number formatting and parsing while the process locale uses a decimal comma, and expects a
// point throughout. Each locale test needs its guard alive to the end and skips when none could be
// activated.
TEST(Format, WritesCLocaleNumbersUnderACommaLocale) {
  CommaLocale comma;
  REQUIRE_COMMA_LOCALE(comma);
  EXPECT_EQ(core::format("%.2f|%g|%.1e|%d", 1.5, 0.25, 12345.0, 1234567),
            "1.50|0.25|1.2e+04|1234567");
  // A new thread has no locale of its own, so it starts from the comma locale too.
  std::string fromThread;
  std::thread([&] { fromThread = core::format("%.3f", -0.125); }).join();
  EXPECT_EQ(fromThread, "-0.125");
}

TEST(Format, LeavesTheThreadsLocaleAsItWas) {
  CommaLocale comma;
  REQUIRE_COMMA_LOCALE(comma);
  core::format("%f", 1.0);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.1f", 1.5);
  // Plain snprintf must still print the comma after core::format has run.
  EXPECT_STREQ(buf, "1,5");
}

TEST(Format, ReadsCLocaleNumbersUnderACommaLocale) {
  CommaLocale comma;
  REQUIRE_COMMA_LOCALE(comma);
  std::size_t used = 0;
  EXPECT_EQ(core::parseRealC("3.75", &used), 3.75);
  EXPECT_EQ(used, 4u);
  // Reading stops at the comma, so one character is used and the result is 3.
  EXPECT_EQ(core::parseRealC("3,75", &used), 3.0);
  EXPECT_EQ(used, 1u);
  EXPECT_EQ(core::parseRealC("none", &used), 0.0);
  EXPECT_EQ(used, 0u);
  EXPECT_EQ(core::Value("2.5 cm").doubleValue(), 2.5);
  EXPECT_EQ(core::Value(0.5).stringValue(), "0.5");
}

TEST(Format, LongOutputIsComplete) {
  // The result has 1003 characters, enough to show up a truncating fixed buffer.
  std::string long_(1000, 'x');
  EXPECT_EQ(core::format("<%s>%d", long_.c_str(), 7), "<" + long_ + ">7");
  EXPECT_EQ(core::format("%s", ""), "");
}

}  // namespace
