// The place table: reading zone1970 lines, and the nearest locality within 25 km.
#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Devices/PlaceTable.h"

namespace {

// Parses a small table mixing good lines with broken ones, then looks up localities around the
// points that survived. Three entries are valid; the other lines are a comment, blank or break a
// rule, such as 99 minutes or a latitude of 95 degrees. Both tests parse this same text, so a
// change to a line can affect either.
constexpr const char* kTable =
    "# comment\n"
    "FR,MC\t+4852+00220\tEurope/Paris\n"
    "US\t+404251-0740023\tAmerica/New_York\tEastern (most areas)\n"
    "AR\t-3436-05827\tAmerica/Argentina/Buenos_Aires\r\n"
    "XX\t+4899+00220\tBad/Minutes\n"
    "XX\t+48+00220\tBad/Digits\n"
    "XX\t4852+00220\tBad/Sign\n"
    "XX\t+4852+00220\n"
    "XX\t+9500+00000\tBad/Latitude\n"
    "\n"
    "broken line without tabs\n";

TEST(PlaceTable, ReadsGoodLinesSkipsTheRest) {
  const auto t = dev::PlaceTable::parse(kTable);
  ASSERT_EQ(t.places().size(), 3u);
  EXPECT_EQ(t.places()[0].locality, "Paris");
  EXPECT_NEAR(t.places()[0].latitude, 48 + 52 / 60.0, 1e-9);
  EXPECT_NEAR(t.places()[0].longitude, 2 + 20 / 60.0, 1e-9);
  EXPECT_EQ(t.places()[1].locality, "New York");
  // -0740023 reads as 74 degrees, 0 minutes, 23 seconds west.
  EXPECT_NEAR(t.places()[1].longitude, -(74 + 0 / 60.0 + 23 / 3600.0), 1e-9);
  // The name is the last part of the zone with underscores turned into spaces, and the line's
  // trailing carriage return must not end up in it.
  EXPECT_EQ(t.places()[2].locality, "Buenos Aires");
  EXPECT_NEAR(t.places()[2].latitude, -(34 + 36 / 60.0), 1e-9);
}

TEST(PlaceTable, NearestWithinTwentyFiveKilometres) {
  const auto t = dev::PlaceTable::parse(kTable);
  struct Case {
    double lat, lon;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {48.8584, 2.2945, "Paris"},                 // 4 km from the table's point
      {48.8667 + 0.2, 2.3333, "Paris"},           // 22 km north
      {48.8667 + 0.25, 2.3333, std::nullopt},     // 28 km north
      {40.7, -74.0, "New York"},
      {0, 0, std::nullopt},
      {NAN, 2.3, std::nullopt},
      {48.8, INFINITY, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(t.nearestLocality(c.lat, c.lon), c.expected) << c.lat << "," << c.lon;
  }
  // One degree along the equator is 2π × 6371 / 360, about 111.195 km.
  EXPECT_NEAR(dev::PlaceTable::distanceKm(0, 0, 0, 1), 111.195, 0.01);
}

}  // namespace
