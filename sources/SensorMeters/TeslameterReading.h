// One teslameter reading: the magnetometer's raw vector (µT) as the LEDs show it, whether it
// alarms, and its CSV line; and the polling interval held to what the timer can use.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/Core/Value.h"

class TeslameterReading {
 public:
  static constexpr const char* kCsvHeader = "Date,Time,X-Axis,Y-Axis,Z-Axis,EMF,Unit\n";
  static constexpr const char* kNoSound = "No sound";
  static constexpr double kMinInterval = 0.1;
  static constexpr double kMaxInterval = 0.5;
  static constexpr double kDefaultInterval = 0.2;

  struct Texts {
    std::string x, y, z;  // "X:   12.3"
    std::string value;    // "41.0"
    std::string unit;     // "|T" (the LED face draws µT) or "mG"
  };

  // Any stored unit but 0 is milligauss (1 µT = 10 mG).
  static bool isMilliGauss(std::int64_t unit) { return unit != 0; }
  // √(x² + y² + z²) in double, kept as a float, µT.
  static float magnitude(double x, double y, double z);
  static Texts texts(double x, double y, double z, std::int64_t unit);
  // At or above the threshold (µT whatever is shown) while the alert is on.
  static bool alarms(float magnitude, float threshold, bool alertEnabled);
  // "2026:12:17,09:41:5.250,12.3,-4.0,38.9,41.0,µT\n" at `wallTime`, local time.
  static std::string csvLine(double wallTime, double x, double y, double z, std::int64_t unit);
  // Seconds between readings: a missing, non-numeric, zero or NaN value reads 0.2, others are
  // held to 0.1–0.5 (the page stores 1/2 to 1/10 Hz), so the timer never spins.
  static double interval(const core::Value& stored);

  // The threshold typed into the settings field, in the unit shown, to the µT stored: the text's
  // leading [sign] digits [. digits] (anything else reads 0), then at least 30 µT (300 mG) and at
  // most 99999 µT (99999.9 when typed in mG). "nan", "inf" or hex never reach the setting.
  static float thresholdFromText(const std::string& text, std::int64_t unit);
  // The field's text for a stored threshold: "%.0f" in the unit shown.
  static std::string thresholdText(float threshold, std::int64_t unit);
};
