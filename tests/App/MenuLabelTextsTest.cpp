// The LED strip's code and name for each tool index.
#include <gtest/gtest.h>

#include "App/MenuLabelTexts.h"

namespace {

// The code is the tool index plus one in two digits, so 0 gives "01" and 11 gives "12"; the
// indexes just outside, -1 and 12, give empty strings.
TEST(MenuLabelTexts, CodeAndNameByToolIndex) {
  const struct {
    int index;
    const char* code;
    const char* name;
  } cases[] = {{0, "01", "Protractor"}, {3, "04", "Surface Level"}, {7, "08", "Timers"},
               {9, "10", "Decibel"},    {11, "12", "Compass"},      {-1, "", ""},
               {12, "", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(MenuLabelTexts::codeFor(c.index), c.code) << c.index;
    EXPECT_EQ(MenuLabelTexts::nameFor(c.index), c.name) << c.index;
  }
}

}  // namespace
