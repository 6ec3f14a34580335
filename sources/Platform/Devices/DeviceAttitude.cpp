// Rotations of the simulated device: device-to-world is
// Rz(-yaw) · held · Rz(-inPlane) · Ry(roll) · Rx(pitch), the offsets about the device's own axes.
#include "Platform/Devices/DeviceAttitude.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dev {

namespace {

// Turns a held orientation, three offsets and a heading into one rotation matrix, and uses it to
// express world vectors in the device's axes. The setters keep the angles finite and in range, so
// the matrix code does no checks of its own. The matrix is rebuilt on each query, so a changed
// angle shows in the next reading.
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

Matrix3 rx(double degrees) {
  const double p = radians(degrees);
  return {{{1, 0, 0}, {0, std::cos(p), -std::sin(p)}, {0, std::sin(p), std::cos(p)}}};
}

Matrix3 ry(double degrees) {
  const double r = radians(degrees);
  // The sines have the opposite signs to a counterclockwise turn about y, so a roll of 90 from
  // flat gives gravity (-1, 0, 0).
  return {{{std::cos(r), 0, -std::sin(r)}, {0, 1, 0}, {std::sin(r), 0, std::cos(r)}}};
}

Matrix3 rz(double degrees) {
  const double y = radians(degrees);
  return {{{std::cos(y), -std::sin(y), 0}, {std::sin(y), std::cos(y), 0}, {0, 0, 1}}};
}

// The held orientations as turns from flat: raised to portrait or upside down, stood on the
// left or right edge, turned over.
Matrix3 heldTurn(core::DeviceOrientation orientation) {
  using O = core::DeviceOrientation;
  switch (orientation) {
    case O::Portrait: return rx(90);
    case O::PortraitUpsideDown: return rx(-90);
    case O::LandscapeLeft: return ry(90);
    case O::LandscapeRight: return ry(-90);
    case O::FaceDown: return rx(180);
    default: return rx(0);
  }
}

Matrix3 deviceToWorld(const DeviceAttitude& a) {
  // The rightmost turn applies first, so the order matters: the in-plane turn comes before the
  // held one and stays about the screen's normal even when upright. Heading is negated because
  // compass angles run clockwise: at 90 the top edge of a flat device points east.
  return rz(-a.yaw) * heldTurn(a.held) * rz(-a.inPlane) * ry(a.roll) * rx(a.pitch);
}

double offset(double degrees) { return std::clamp(degrees, -180.0, 180.0); }

}  // namespace

void DeviceAttitude::setOffsets(double p, double r, double i) {
  // One bad value rejects all three, so the offsets are never half updated.
  if (!std::isfinite(p) || !std::isfinite(r) || !std::isfinite(i)) return;
  pitch = offset(p);
  roll = offset(r);
  inPlane = offset(i);
}

void DeviceAttitude::nudge(double p, double r, double i) { setOffsets(pitch + p, roll + r, inPlane + i); }

void DeviceAttitude::hold(core::DeviceOrientation orientation) {
  held = orientation == core::DeviceOrientation::Unknown ? core::DeviceOrientation::FaceUp : orientation;
  clearOffsets();
}

void DeviceAttitude::setHeading(double degrees) {
  if (!std::isfinite(degrees)) return;
  yaw = std::fmod(degrees, 360.0);
  if (yaw < 0) yaw += 360.0;
  // A tiny negative remainder plus 360 can round to exactly 360, which is outside the range. An
  // ordinary case is -90, which becomes 270.
  if (yaw >= 360.0) yaw = 0;
}

Vector3 DeviceAttitude::worldToDevice(const Vector3& w) const {
  const Matrix3 r = deviceToWorld(*this);
  // The transpose takes world vectors into the device's axes.
  return {r.m[0][0] * w.x + r.m[1][0] * w.y + r.m[2][0] * w.z,
          r.m[0][1] * w.x + r.m[1][1] * w.y + r.m[2][1] * w.z,
          r.m[0][2] * w.x + r.m[1][2] * w.y + r.m[2][2] * w.z};
}

// World down in device axes is the matrix's third row negated, which the heading does not affect.
Vector3 DeviceAttitude::gravity() const { return worldToDevice({0, 0, -1}); }

DeviceAttitude DeviceAttitude::forOrientation(core::DeviceOrientation orientation, double yaw) {
  DeviceAttitude a;
  a.hold(orientation);
  a.setHeading(yaw);
  return a;
}

}  // namespace dev
