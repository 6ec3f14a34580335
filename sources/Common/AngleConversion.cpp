// Plain conversions between radians and the other angle units, worked in double precision.
#include "Common/AngleConversion.h"

#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;
}

float radianToDegree(float x) { return static_cast<float>(x * 180.0 / kPi); }
float degreeToRadian(float x) { return static_cast<float>(x * kPi / 180.0); }
float radianToGrad(float x) { return static_cast<float>(x * 200.0 / kPi); }
float gradToRadian(float x) { return static_cast<float>(x * kPi / 200.0); }
float radianToRevolution(float x) { return static_cast<float>(x * 0.5 / kPi); }
float revolutionToRadian(float x) { return static_cast<float>(x * kPi * 2.0); }
