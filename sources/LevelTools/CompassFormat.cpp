// The compass's texts and choices as pure functions.
#include "LevelTools/CompassFormat.h"

#include <cmath>
#include <cstdlib>

#include "Platform/Core/Format.h"
#include "Platform/Devices/LocationData.h"

namespace {

bool validHeading(double degrees) { return std::isfinite(degrees) && degrees >= 0; }

bool validCoordinate(double degrees) { return std::isfinite(degrees) && std::fabs(degrees) <= 360; }

// Single precision, as the position is handed on. A coordinate that is no angle at all opens the
// origin rather than a link the service cannot read.
double narrowedCoordinate(double degrees) {
  return validCoordinate(degrees) ? static_cast<double>(static_cast<float>(degrees)) : 0;
}

struct Sector {
  double upTo;  // the last heading of the sector
  const char* name;
};

// From north-east round to north-west; everything else is north.
constexpr Sector kSectors[] = {
    {23, "NORTH"},       {68, "NORTH EAST"}, {113, "EAST"}, {158, "SOUTH EAST"}, {203, "SOUTH"},
    {248, "SOUTH WEST"}, {293, "WEST"},      {338, "NORTH WEST"},
};

}  // namespace

std::optional<double> CompassFormat::chosenHeading(long long headingType, double magneticHeading,
                                                   double trueHeading) {
  if (headingType == 0 && validHeading(trueHeading)) return trueHeading;
  if (validHeading(magneticHeading)) return magneticHeading;
  return std::nullopt;
}

double CompassFormat::roundedHeading(double degrees) { return std::round(degrees); }

std::string CompassFormat::headingText(double roundedDegrees) { return core::format("%.0f", roundedDegrees); }

const char* CompassFormat::sectorName(double h) {
  if (h <= kSectors[0].upTo || h > kSectors[7].upTo) return "NORTH";
  for (const Sector& s : kSectors) {
    if (h <= s.upTo) return s.name;
  }
  return "NORTH";
}

std::string CompassFormat::coordinateText(double coordinate) {
  if (!validCoordinate(coordinate)) return kNotAvailable;
  const bool negative = std::signbit(coordinate) && coordinate != 0;
  const double whole = std::trunc(std::fabs(coordinate));
  const double r = std::fabs(coordinate) - whole;
  int degrees = static_cast<int>(whole);
  int minutes = static_cast<int>(std::trunc(60 * r));
  // Rounded to hundredths here, so the carry sees what "%.2f" would print.
  double hundredths = std::round((3600 * r - 60 * minutes) * 100);
  if (hundredths >= 6000) {
    hundredths -= 6000;
    ++minutes;
  }
  if (minutes >= 60) {
    minutes -= 60;
    ++degrees;
  }
  return core::format("%s%d~ %d' %.2f\"", negative ? "-" : "", degrees, minutes, hundredths / 100);
}

std::string CompassFormat::mapsLink(const std::string& appBase, const std::string& webBase, bool hasMapsApplication,
                                    double latitude, double longitude) {
  const double lat = narrowedCoordinate(latitude), lon = narrowedCoordinate(longitude);
  if (hasMapsApplication) return appBase + core::format("/?ll=%f,%f", lat, lon);
  return webBase + core::format("/maps?q=%f,%f", lat, lon);
}

CompassFormat::ErrorReaction CompassFormat::errorReaction(int code) {
  switch (code) {
    case dev::kLocationErrorDenied:
      return {true, true, "Access to the location service was denied by the user."};
    case dev::kLocationErrorNetwork:
      return {true, true,
              "Your location could not be determined.\nThe network was unavailable or a network error occurred."};
    case dev::kLocationErrorHeadingFailure:
      return {false, false, "The heading could not be determined."};
    default:
      return {};
  }
}
