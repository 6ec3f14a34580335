// The compass's pure rules: which heading shows, its rounding and sector, the degrees-minutes-
// seconds text, the maps link in any locale, and what each location error does.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Core/CommaLocale.h"
#include "LevelTools/CompassFormat.h"

namespace {

TEST(CompassFormat, RoundedHeadingAndItsSector) {
  struct Case {
    double heading;
    const char* text;
    const char* sector;
  } cases[] = {
      {0, "0", "NORTH"},          {23, "23", "NORTH"},        {23.5, "24", "NORTH EAST"},
      {68, "68", "NORTH EAST"},   {68.6, "69", "EAST"},       {113, "113", "EAST"},
      {158, "158", "SOUTH EAST"}, {203, "203", "SOUTH"},      {248, "248", "SOUTH WEST"},
      {293, "293", "WEST"},       {338, "338", "NORTH WEST"}, {339, "339", "NORTH"},
      {338.4, "338", "NORTH WEST"},
      // Halves go away from zero, so 338.5 already belongs to the north.
      {338.5, "339", "NORTH"},    {359.6, "360", "NORTH"},    {0.5, "1", "NORTH"},
  };
  for (const auto& c : cases) {
    const double h = CompassFormat::roundedHeading(c.heading);
    EXPECT_EQ(CompassFormat::headingText(h), c.text) << c.heading;
    EXPECT_STREQ(CompassFormat::sectorName(h), c.sector) << c.heading;
  }
}

TEST(CompassFormat, TrueNorthFallsBackToMagneticWhileItIsUnknown) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    long long type;
    double magnetic, trueHeading;
    std::optional<double> shown;
  } cases[] = {
      {0, 88, 90, 90},                    // true north asked and known
      {1, 88, 90, 88},                    // magnetic north asked
      {7, 88, 90, 88},                    // any other stored type reads as magnetic
      {0, 88, -1, 88},                    // no position yet: the magnetic heading, never "-1"
      {0, 88, kNaN, 88},
      {0, -1, -1, std::nullopt},          // nothing valid: the screen stays as it was
      {1, -1, 90, std::nullopt},
      {1, kNaN, 90, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompassFormat::chosenHeading(c.type, c.magnetic, c.trueHeading), c.shown)
        << c.type << " " << c.magnetic << " " << c.trueHeading;
  }
}

TEST(CompassFormat, CoordinatesInDegreesMinutesSeconds) {
  struct Case {
    double coordinate;
    const char* text;
  } cases[] = {
      {48.8584, "48~ 51' 30.24\""},
      {-33.8568, "-33~ 51' 24.48\""},
      {2.2945, "2~ 17' 40.20\""},
      // A whole part of 0 keeps the sign.
      {-0.5, "-0~ 30' 0.00\""},
      {0, "0~ 0' 0.00\""},
      // Seconds that round to 60.00 carry into the minutes, and 60 minutes into the degrees.
      {10.0166664, "10~ 1' 0.00\""},
      {-10.0166664, "-10~ 1' 0.00\""},
      {10.9999999, "11~ 0' 0.00\""},
      {-0.9999999, "-1~ 0' 0.00\""},
      {180, "180~ 0' 0.00\""},
      {-179.99999, "-179~ 59' 59.96\""},
      // Not an angle at all.
      {std::numeric_limits<double>::quiet_NaN(), "N/A"},
      {std::numeric_limits<double>::infinity(), "N/A"},
      {1e300, "N/A"},
  };
  for (const auto& c : cases) EXPECT_EQ(CompassFormat::coordinateText(c.coordinate), c.text) << c.coordinate;
}

TEST(CompassFormat, MapsLinkInSinglePrecisionWhateverTheLocale) {
  CommaLocale comma;
  REQUIRE_COMMA_LOCALE(comma);
  struct Case {
    bool app;
    double latitude, longitude;
    const char* link;
  } cases[] = {
      {false, 48.8584, 2.2945, "https://web.example/maps?q=48.858398,2.294500"},
      {true, 48.8584, 2.2945, "https://app.example/?ll=48.858398,2.294500"},
      {false, 0, 0, "https://web.example/maps?q=0.000000,0.000000"},
      {false, -33.8568, 151.2153, "https://web.example/maps?q=-33.856800,151.215302"},
      // A position that is no angle opens the origin rather than an unreadable link.
      {false, std::numeric_limits<double>::quiet_NaN(), 1e300, "https://web.example/maps?q=0.000000,0.000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompassFormat::mapsLink("https://app.example", "https://web.example", c.app, c.latitude, c.longitude),
              c.link);
  }
}

TEST(CompassFormat, ErrorsAndWhatTheyDo) {
  struct Case {
    int code;
    bool clears, stops;
    const char* message;
  } cases[] = {
      {1, true, true, "Access to the location service was denied by the user."},
      {2, true, true, "Your location could not be determined.\nThe network was unavailable or a network error occurred."},
      {3, false, false, "The heading could not be determined."},
      {0, false, false, nullptr},
      {4, false, false, nullptr},
      {-1, false, false, nullptr},
  };
  for (const auto& c : cases) {
    const auto r = CompassFormat::errorReaction(c.code);
    EXPECT_EQ(r.clearsAvailability, c.clears) << c.code;
    EXPECT_EQ(r.stopsLocation, c.stops) << c.code;
    if (c.message) {
      EXPECT_STREQ(r.message, c.message) << c.code;
    } else {
      EXPECT_EQ(r.message, nullptr) << c.code;
    }
  }
}

}  // namespace
