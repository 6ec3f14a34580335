// Rotations of the simulated device: device-to-world is Rz(-yaw) · Ry(roll) · Rx(pitch).
#include "Platform/Devices/DeviceAttitude.h"

#include <numbers>

namespace dev {

namespace {

struct Matrix3 {
  double m[3][3];
  Matrix3 operator*(const Matrix3& o) const {
    Matrix3 r{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k) r.m[i][j] += m[i][k] * o.m[k][j];
    return r;
  }
};

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

Matrix3 deviceToWorld(const DeviceAttitude& a) {
  const double p = radians(a.pitch), r = radians(a.roll), y = radians(-a.yaw);
  const Matrix3 rx{{{1, 0, 0}, {0, std::cos(p), -std::sin(p)}, {0, std::sin(p), std::cos(p)}}};
  const Matrix3 ry{{{std::cos(r), 0, -std::sin(r)}, {0, 1, 0}, {std::sin(r), 0, std::cos(r)}}};
  const Matrix3 rz{{{std::cos(y), -std::sin(y), 0}, {std::sin(y), std::cos(y), 0}, {0, 0, 1}}};
  return rz * ry * rx;
}

}  // namespace

Vector3 DeviceAttitude::worldToDevice(const Vector3& w) const {
  const Matrix3 r = deviceToWorld(*this);
  // The transpose takes world vectors into the device's axes.
  return {r.m[0][0] * w.x + r.m[1][0] * w.y + r.m[2][0] * w.z,
          r.m[0][1] * w.x + r.m[1][1] * w.y + r.m[2][1] * w.z,
          r.m[0][2] * w.x + r.m[1][2] * w.y + r.m[2][2] * w.z};
}

Vector3 DeviceAttitude::gravity() const { return worldToDevice({0, 0, -1}); }

DeviceAttitude DeviceAttitude::forOrientation(core::DeviceOrientation orientation, double yaw) {
  using O = core::DeviceOrientation;
  switch (orientation) {
    case O::Portrait:
      return {90, 0, yaw};
    case O::PortraitUpsideDown:
      return {-90, 0, yaw};
    case O::LandscapeLeft:
      return {0, 90, yaw};
    case O::LandscapeRight:
      return {0, -90, yaw};
    case O::FaceDown:
      return {180, 0, yaw};
    default:
      return {0, 0, yaw};
  }
}

}  // namespace dev
