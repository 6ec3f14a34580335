// The desktop window's real-size options: what they accept, what they refuse, and --help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Host/HostOptions.h"

namespace {

// Runs a table of argument lists through parseHostOptions and compares the outcome with the
// expected flag and density, then looks for the options in the help text. A density is accepted
// without --real-size.
TEST(HostOptionsRealSizeTest, AcceptsAndRefuses) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    bool realSize;
    double dpi;  // 0: none given
  };
  const Case cases[] = {
      {{"--real-size"}, true, true, 0},
      {{"--real-size", "--monitor-dpi", "110"}, true, true, 110},
      {{"--monitor-dpi", "96.5"}, true, false, 96.5},
      {{"--monitor-dpi"}, false, false, 0},
      {{"--monitor-dpi", "0"}, false, false, 0},
      {{"--monitor-dpi", "110dpi"}, false, false, 0},
      {{"--monitor-dpi", "nan"}, false, false, 0},
      {{"--monitor-dpi", "1e9"}, false, false, 0},
      // Only the window has a size to set.
      {{"--headless", "--script", "s.txt", "--real-size"}, false, false, 0},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto o = host::parseHostOptions(c.args, error);
    SCOPED_TRACE(c.args.back());
    ASSERT_EQ(o.has_value(), c.ok) << error;
    if (!o) {
      // A refusal must also say why; there are no options to compare after it.
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(o->realSize, c.realSize);
    // Zero can stand for no density because the parser refuses 0 as a value.
    EXPECT_EQ(o->monitorDpi.value_or(0), c.dpi);
  }
  const std::string usage = host::hostUsage();
  // The spaces around r make the search find the key's own entry, not a letter inside a word.
  for (const char* s : {"--real-size", "--monitor-dpi", "  r  "}) EXPECT_NE(usage.find(s), std::string::npos) << s;
}

}  // namespace
