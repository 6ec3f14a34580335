// The plumb bob's reading of one sample: its departure from the calibrated attitude through Q,
// where the red dot sits in the wall's light spot, how the bob swings over the dock (held on the
// dock's ellipse), and the two angles the LED shows.
#include "LevelTools/PlumbBobProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Common/AccelerometerCore.h"
#include "LevelTools/SpiritLevelMeasurement.h"
#include "Platform/Core/DeviceOrientation.h"

namespace {

float sgn(double v) { return v < 0 ? -1.0f : 1.0f; }

double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

// NaN fails the comparison with 0, and the second test stops infinity.
float PlumbBobProjection::usableSensitivity(float sensitivity) {
  return sensitivity > 0 && std::isfinite(sensitivity) ? sensitivity : kDefaultSensitivity;
}

float PlumbBobProjection::wallRadius(float spotWidth, float wallDotWidth) {
  const float r = spotWidth / 2 - wallDotWidth / 4;
  return r > 0 && std::isfinite(r) ? r : 0.0f;
}

// A point is outside when its distances to the two foci add up to more than the long axis. With A
// = 5 and B = 3 the foci lie 4 from the centre, and (0, 4) gives about 11.3 against 10.
bool PlumbBobProjection::outsideEllipse(std::int64_t A, std::int64_t B, std::int64_t px, std::int64_t py) {
  if (px == 0 && py == 0) return false;
  const double a = static_cast<double>(A), b = static_cast<double>(B);
  const double x = static_cast<double>(px), y = static_cast<double>(py);
  if (a >= b) {
    const double c = std::sqrt(a * a - b * b);
    return std::hypot(x - c, y) + std::hypot(x + c, y) > 2 * a;
  }
  const double c = std::sqrt(b * b - a * a);
  return std::hypot(x, y - c) + std::hypot(x, y + c) > 2 * b;
}

PlumbBobPlacement PlumbBobProjection::place(double x, double y, double z, const Matrix& q, float sensitivity,
                                            const PlumbBobGeometry& g) {
  PlumbBobPlacement p;
  // A departure of S along one axis carries the wall dot exactly to its radius; at the default 1
  // rad S is about 0.84.
  const double S = std::sin(static_cast<double>(usableSensitivity(sensitivity)));
  const double v[4] = {x, y, z, 1};
  const std::optional<Matrix> projected = Matrix::withElements(v, 1, 4)->multiply(q);
  // Without a product both departures stay 0 and the wall dot rests in the middle.
  if (projected) {
    const double p3 = projected->at(0, 3);
    p.x = static_cast<float>(finiteOr(projected->at(0, 0) / p3, 0));
    p.z = static_cast<float>(finiteOr(projected->at(0, 2) / p3, 0));
  }

  // The wall dot, held to the spot's circle.
  p.radius = wallRadius(g.spotWidth, g.wallDotWidth);
  const float scale = static_cast<float>(p.radius / S);
  float fx = p.x * scale, fz = p.z * scale;
  const float r = std::sqrt(fx * fx + fz * fz);
  // The direction is kept and the length cut to the radius: (30, 40) with a radius of 45 becomes
  // (27, 36). The distance stored below is still the uncut 50.
  if (r > p.radius) {
    const double theta = std::atan2(static_cast<double>(fx), static_cast<double>(fz));
    fx = static_cast<float>(p.radius * sgn(fx) * std::fabs(std::sin(theta)));
    fz = static_cast<float>(p.radius * sgn(fz) * std::fabs(std::cos(theta)));
  }
  p.fx = std::isfinite(fx) ? fx : 0.0f;
  p.fz = std::isfinite(fz) ? fz : 0.0f;
  p.distance = std::isnan(r) ? 0.0f : r;

  // The swing over the dock, in perspective: stretched differently in front of the origin and
  // behind it.
  const double halfW = g.dockWidth / 2.0, halfH = g.dockHeight / 2.0, O = g.perspectiveOffset;
  const double a = halfW / S, h = halfH / S;
  // With half height 50, offset 10 and S = 1, a departure of 0.5 gives 60 · 60 · 0.5 / 50 = 36
  // downwards, while −0.5 gives only 16 upwards.
  const double vv = (p.z < 0 ? halfH - O : halfH + O) / S;
  p.dx = -static_cast<double>(p.x) * a;
  p.dz = h > 0 ? static_cast<double>(p.z) * vv * vv / h : 0.0;
  const double L = g.length;
  const auto A = static_cast<std::int64_t>(std::trunc(halfW)), B = static_cast<std::int64_t>(std::trunc(halfH));
  // The swing's dz counts from the resting point, which lies the perspective offset above the
  // ellipse's centre, so the offset comes off before the test. Clamping to 1e15 keeps the casts
  // within 64 bits.
  const double px = std::trunc(finiteOr(p.dx, 0)), py = std::trunc(finiteOr(p.dz - O, 0));
  p.outside = outsideEllipse(A, B, static_cast<std::int64_t>(std::clamp(px, -1e15, 1e15)),
                             static_cast<std::int64_t>(std::clamp(py, -1e15, 1e15)));
  if (p.outside) {
    // Onto the ellipse along the ray from its centre.
    const double d = std::sqrt(halfH * halfH * p.dx * p.dx + halfW * halfW * p.dz * p.dz);
    // Scaling by k puts the point on the ellipse's equation: half axes 100 and 50 with a swing of
    // (200, 0) give k = 0.5 and the point (100, 0).
    const double k = d > 0 ? halfW * halfH / d : 0.0;
    p.xe = finiteOr(p.dx * k, 0);
    p.ye = finiteOr(p.dz * k, 0);
    // The held point counts from the ellipse's centre, L + O below the hanging point; the free
    // swing in the other branch counts from L.
    p.phi = static_cast<float>(std::atan2(p.xe, L + O + p.ye));
    p.rho = std::hypot(p.xe, L + O + p.ye);
  } else {
    p.phi = static_cast<float>(std::atan2(p.dx, L + p.dz));
    p.rho = std::hypot(p.dx, L + p.dz);
  }
  p.scale = L > 0 && std::isfinite(p.rho) ? p.rho / L : 1.0;
  if (!std::isfinite(p.phi)) p.phi = 0;
  return p;
}

PlumbBobAngles PlumbBobProjection::angles(double x, double y, double z) {
  PlumbBobAngles a;
  a.oxy = AccelerometerCore::validateAngle(static_cast<float>(std::atan2(y, x)));
  a.ozy = AccelerometerCore::rotate360Angle(AccelerometerCore::validateAngle(static_cast<float>(std::atan2(z, y))),
                                            static_cast<float>(std::numbers::pi / 2));
  a.ozx = AccelerometerCore::validateAngle(static_cast<float>(std::atan2(z, x)));
  return a;
}

// The pair follows the orientation stored with the calibration, not the device's present one, so
// turning the device does not change which angles are shown until the next calibration.
PlumbBobReadout PlumbBobProjection::readout(const PlumbBobAngles& angles, const PlumbBobCalibration& c, int unit) {
  const float a1 = AccelerometerCore::to180(AccelerometerCore::rotate360Angle(angles.oxy, c.angleOxy));
  const float a2 = AccelerometerCore::to180(AccelerometerCore::rotate360Angle(angles.ozy, c.angleOzy));
  const float a3 = AccelerometerCore::to180(AccelerometerCore::rotate360Angle(angles.ozx, c.angleOzx));
  PlumbBobReadout r;
  const core::DeviceOrientation o = core::deviceOrientationFromNumber(c.orientation);
  if (core::isPortrait(o)) {
    r.x = -a1;
    r.y = a2;
  } else if (core::isLandscape(o)) {
    r.x = -a1;
    r.y = -a3;
  } else if (o == core::DeviceOrientation::FaceUp || o == core::DeviceOrientation::FaceDown) {
    r.x = -a3;
    r.y = a2;
  }
  r.xText = SpiritLevelMeasurement::valueText(unit, r.x);
  r.yText = SpiritLevelMeasurement::valueText(unit, r.y);
  r.unitText = SpiritLevelMeasurement::unitText(unit);
  return r;
}
