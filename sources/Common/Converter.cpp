// Angle readout texts in the unit the user chose, from an angle in radians.
#include "Common/Converter.h"

#include <cmath>
#include <numbers>

#include "Platform/Core/Format.h"

namespace {
constexpr double kPi = std::numbers::pi;

// One decimal; a text without a significant digit ("-0.0", "nan", "inf") reads "0.0".
std::string oneDecimal(double value) {
  const float rounded = static_cast<float>(value);
  std::string text = core::format("%.1f", static_cast<double>(rounded));
  if (text.find_first_of("123456789") == std::string::npos) return "0.0";
  return text;
}
}  // namespace

std::string Converter::getDegreeFromRadian(float angle) { return oneDecimal(angle * 180.0 / kPi); }

std::string Converter::getRadianFromRadian(float angle) { return oneDecimal(angle); }

std::string Converter::getGradFromRadian(float angle) { return oneDecimal(angle * 200.0 / kPi); }

std::string Converter::getSlopeFromRadian(float angle) { return oneDecimal(std::tan(static_cast<double>(angle)) * 100.0); }

std::string Converter::getRevolutionFromRadian(float angle) {
  float rounded = static_cast<float>(angle * 0.5 / kPi);
  // A damaged stored angle must not reach the readout as "nan" or "inf".
  if (!std::isfinite(rounded)) rounded = 0;
  return core::format("%.2f", static_cast<double>(rounded));
}
