// The --clock option: a local date and time in the zone of TZ, or a clear refusal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "Platform/Host/HostOptions.h"

namespace {

// Checks that a clock text is read as local time in the zone TZ names, and that other texts are
// refused. TZ belongs to the whole process, so the fixture saves it before each test and puts it
// back afterwards, unsetting it if it was unset.
class HostOptionsClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) mOld = tz;
  }
  void TearDown() override {
    if (mOld) {
      setenv("TZ", mOld->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  void zone(const char* tz) {
    setenv("TZ", tz, 1);
    // The C library keeps the zone it last read; tzset makes it take up the new TZ.
    tzset();
  }
  std::optional<std::string> mOld;
};

TEST_F(HostOptionsClockTest, ReadsLocalTimeInTheZoneOfTZ) {
  zone("UTC");
  EXPECT_EQ(host::parseLocalClock("2027-01-01T09:30:00"), 1798795800.0);
  zone("UTC-2");  // POSIX sign: two hours east of Greenwich
  // Half past nine at two hours east is 07:30 UTC, hence 7200 seconds less.
  EXPECT_EQ(host::parseLocalClock("2027-01-01T09:30:00"), 1798795800.0 - 7200);
}

TEST_F(HostOptionsClockTest, RefusesOtherTextsAndDatesThatDoNotExist) {
  zone("UTC");
  // mktime would turn 30 February into 2 March instead of failing, so such dates need a check of
  // their own.
  for (const char* bad : {"", "2027-01-01", "2027-01-01 09:30:00", "2027-1-01T09:30:00", "2027-02-30T00:00:00",
                          "2027-13-01T00:00:00", "2027-01-01T24:00:00", "2027-01-01T09:30:00Z", "+027-01-01T09:30:00"}) {
    EXPECT_FALSE(host::parseLocalClock(bad).has_value()) << bad;
  }
  std::string error;
  EXPECT_FALSE(host::parseHostOptions({"--headless", "--script", "s.txt", "--clock", "tomorrow"}, error));
  EXPECT_NE(error.find("YYYY-MM-DDTHH:MM:SS"), std::string::npos);
  EXPECT_FALSE(host::parseHostOptions({"--clock", "2027-01-01T09:30:00"}, error));  // the window keeps real time
  auto ok = host::parseHostOptions({"--headless", "--script", "s.txt", "--clock", "2027-01-01T09:30:00"}, error);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->clockStart, 1798795800.0);
}

}  // namespace
