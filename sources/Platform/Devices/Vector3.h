// A three-component vector in the device's axes (x right, y up the screen, z out of the screen).
#pragma once

#include <cmath>

namespace dev {

struct Vector3 {
  double x = 0;
  double y = 0;
  double z = 0;

  double length() const { return std::sqrt(x * x + y * y + z * z); }
  Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator*(double f) const { return {x * f, y * f, z * f}; }
  bool operator==(const Vector3&) const = default;
};

}  // namespace dev
