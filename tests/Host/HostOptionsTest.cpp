// The command line: where the simulated phone is, whether it has a compass, and what is refused.
#include <gtest/gtest.h>

#include "Core/CommaLocale.h"
#include "Platform/Host/HostOptions.h"

namespace {

// Feeds argument lists straight to parseHostOptions, with no process started, and checks both ways
// a call can end: a filled options value, or an empty optional with the reason left in the error
// string. Location values run as a table through one loop, accepted and refused rows alike. The
// second test covers the flags, the audio file and the usage text, handing the same error string
// to one call after another.
TEST(HostOptions, LocationAndDeclination) {
  // Numbers are read the same on a comma-decimal desktop.
  CommaLocale comma;
  struct Case {
    const char* value;
    // When this is false the loop stops after the error check, so the zeros in refused rows are
    // filler and never compared.
    bool ok;
    double latitude, longitude;
    // Empty means no third number was given, which the parser has to keep apart from a declination
    // of 0.
    std::optional<double> declination;
  } cases[] = {
      {"48.8584,2.2945", true, 48.8584, 2.2945, std::nullopt},
      {"-33.8568,151.2153,12.5", true, -33.8568, 151.2153, 12.5},
      {"90,-180,-180", true, 90, -180, -180},
      {"90.1,0", false, 0, 0, std::nullopt},
      {"0,180.5", false, 0, 0, std::nullopt},
      {"0,0,181", false, 0, 0, std::nullopt},
      {"48.8", false, 0, 0, std::nullopt},
      {"1,2,3,4", false, 0, 0, std::nullopt},
      {"1,,2", false, 0, 0, std::nullopt},
      {"1,2,", false, 0, 0, std::nullopt},
      {"48,8584;2", false, 0, 0, std::nullopt},
      {"nan,0", false, 0, 0, std::nullopt},
      {"1e999,0", false, 0, 0, std::nullopt},
      {"", false, 0, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    std::string error;
    auto o = host::parseHostOptions({"--location", c.value}, error);
    // Has to be an ASSERT: a row that should parse but did not would otherwise reach the
    // dereferences below with an empty optional.
    ASSERT_EQ(o.has_value(), c.ok) << c.value;
    if (!c.ok) {
      EXPECT_NE(error.find("--location"), std::string::npos) << c.value;
      continue;
    }
    EXPECT_EQ(o->latitude, c.latitude) << c.value;
    EXPECT_EQ(o->longitude, c.longitude) << c.value;
    EXPECT_EQ(o->declination, c.declination) << c.value;
  }
  std::string error;
  EXPECT_FALSE(host::parseHostOptions({"--location"}, error));
}

TEST(HostOptions, NoHeadingAndTheHelpText) {
  std::string error;
  for (const char* option : {"--no-heading", "--no-magnetometer"}) {
    auto o = host::parseHostOptions({option}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->noHeading) << option;
  }
  auto o = host::parseHostOptions({"--no-heading"}, error);
  // The same variable is filled again from an empty list, which shows that the flag from the
  // previous call does not carry over.
  o = host::parseHostOptions({}, error);
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->noHeading);
  EXPECT_FALSE(o->latitude);
  o = host::parseHostOptions({"--headless", "--script", "s.txt", "--audio-out", "a.wav"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->audioOut, "a.wav");
  EXPECT_FALSE(host::parseHostOptions({"--audio-out", "a.wav"}, error));
  EXPECT_NE(error.find("--headless"), std::string::npos);
  EXPECT_FALSE(host::parseHostOptions({"--headless", "--script", "s.txt", "--audio-out"}, error));
  const std::string help = host::hostUsage();
  // The spaces around g make the search find the key's own entry, not a letter inside some word.
  for (const char* word : {"--location LAT,LON[,DECL]", "--no-heading", "--no-magnetometer", "location-auth",
                           "location-services", "location-error", "heading-error", "field X Y Z", "field earth",
                           "field replay", "  g ", "--audio-out F.wav"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
}

}  // namespace
