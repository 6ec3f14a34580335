// Angle readout texts in the unit the user chose, from an angle in radians.
#pragma once

#include <string>

class Converter {
 public:
  static std::string getDegreeFromRadian(float angle);
  static std::string getRadianFromRadian(float angle);
  static std::string getGradFromRadian(float angle);
  // The slope in percent: tan(angle) × 100.
  static std::string getSlopeFromRadian(float angle);
  static std::string getRevolutionFromRadian(float angle);
};
