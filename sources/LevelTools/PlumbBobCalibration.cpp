// The plumb bob's calibration: the attitude the phone had when the user calibrated it, as the
// matrix Q that takes a sample to its departure from that attitude, with the readout angles and
// the device orientation of that moment.
#include "LevelTools/PlumbBobCalibration.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

std::optional<Matrix> point(double x, double y, double z) {
  const double p[4] = {x, y, z, 1};
  return Matrix::withElements(p, 1, 4);
}

}  // namespace

PlumbBobCalibration PlumbBobCalibration::defaults() {
  const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  return PlumbBobCalibration{*Matrix::withElements(identity, 4, 4), 0, 0, 0, 1};
}

std::optional<Matrix> PlumbBobCalibration::matrixFor(double ax, double ay, double az) {
  const double length = std::sqrt(ax * ax + ay * ay + az * az);
  if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
  const double gx = ax / length, gy = ay / length, gz = az / length;
  const double gLength = std::sqrt(gx * gx + gy * gy + gz * gz);
  // Rounding can carry c a hair past ±1; held there, s stays real.
  const double c = std::clamp(-gy / gLength, -1.0, 1.0);
  // k = g × (0, −1, 0), kept unnormalised.
  const double kx = gz, ky = 0.0, kz = -gx;
  const double s = std::sqrt(1 - c * c), t = 1 - c;
  const double r[16] = {
      c + kx * kx * t,      kx * ky * t - kz * s, kx * kz * t + ky * s, 0,
      kx * ky * t + kz * s, c + ky * ky * t,      ky * kz * t - kx * s, 0,
      kx * kz * t - ky * s, ky * kz * t + kx * s, c + kz * kz * t,      0,
      0,                    0,                    0,                    1,
  };
  const std::optional<Matrix> R = Matrix::withElements(r, 4, 4);
  const std::optional<Matrix> p1 = point(1, 0, 0)->multiply(*R);
  const std::optional<Matrix> p2 = point(0, -1, 0)->multiply(*R);
  const std::optional<Matrix> p3 = point(0, 0, 1)->multiply(*R);
  const std::array<double, 3> e1 = {p1->at(0, 0), p1->at(0, 1), p1->at(0, 2)};
  const std::array<double, 3> e2 = {p2->at(0, 0), p2->at(0, 1), p2->at(0, 2)};
  const std::array<double, 3> e3 = {p3->at(0, 0), p3->at(0, 1), p3->at(0, 2)};
  auto dotA = [&](const std::array<double, 3>& e) { return e[0] * ax + e[1] * ay + e[2] * az; };
  const double q[16] = {
      e1[0],      e2[0],      e3[0],      0,
      e1[1],      e2[1],      e3[1],      0,
      e1[2],      e2[2],      e3[2],      0,
      -dotA(e1), -dotA(e2), -dotA(e3), 1,
  };
  return Matrix::withElements(q, 4, 4);
}

std::optional<PlumbBobCalibration> PlumbBobCalibration::take(double ax, double ay, double az, float angleOxy,
                                                             float angleOzy, float angleOzx, std::int32_t orientation) {
  std::optional<Matrix> q = matrixFor(ax, ay, az);
  if (!q) return std::nullopt;
  return PlumbBobCalibration{std::move(*q), angleOxy, angleOzy, angleOzx, orientation};
}
