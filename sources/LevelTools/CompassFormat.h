// The compass's texts and choices as pure functions: which heading to show, its rounding, its
// sector, the degrees-minutes-seconds of a coordinate, the maps link and what an error does.
#pragma once

#include <optional>
#include <string>

class CompassFormat {
 public:
  // The heading to show for the heading type (0 true north, anything else magnetic north), or
  // none when there is nothing valid to show. A true heading the service cannot give yet
  // (negative before a position is known) falls back to the magnetic one, so a bogus -1 never
  // reaches the screen.
  static std::optional<double> chosenHeading(long long headingType, double magneticHeading, double trueHeading);
  // Whole degrees, halves away from zero.
  static double roundedHeading(double degrees);
  // The rounded heading as the LED shows it ("%.0f").
  static std::string headingText(double roundedDegrees);
  // The compass sector of a rounded heading; each bound belongs to the sector below it.
  static const char* sectorName(double roundedDegrees);

  // "%d~ %d' %.2f\"" (the LED font draws '~' as a degree sign). The degrees keep the coordinate's
  // sign also when they are 0; seconds that round to 60.00 carry into the minutes, and 60 minutes
  // into the degrees. A coordinate that is not a finite angle reads "N/A".
  static std::string coordinateText(double coordinate);

  // The link that opens a position: with a maps application its address + "/?ll=%f,%f", else
  // the web maps service's + "/maps?q=%f,%f"; the coordinates narrowed to single precision and
  // written in the C locale.
  static std::string mapsLink(const std::string& appBase, const std::string& webBase, bool hasMapsApplication,
                              double latitude, double longitude);

  // What a location-service error does on the compass.
  struct ErrorReaction {
    bool clearsAvailability = false;  // gIsHeadingAvailable becomes NO
    bool stopsLocation = false;       // location updates stop
    const char* message = nullptr;    // the box's text; none: the error is ignored
  };
  static ErrorReaction errorReaction(int code);

  static constexpr const char* kNotAvailable = "N/A";
  static constexpr const char* kDegreeSign = "~";
};
