// The surface level's reading: two tilts from the three angles of a sample, where the round
// bubble sits inside its circle, how clear the centre marks are, and what the two LED rows say.
#include "LevelTools/SurfaceLevelMeasurement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Common/AccelerometerCore.h"
#include "LevelTools/SpiritLevelMeasurement.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2;

float finiteOr0(float v) { return std::isfinite(v) ? v : 0.0f; }

float sgn(float v) { return v < 0 ? -1.0f : 1.0f; }

float product(float scale, float angle) {
  return static_cast<float>(static_cast<double>(scale) * std::sin(static_cast<double>(angle)));
}

}  // namespace

float SurfaceLevelMeasurement::radius(float backgroundWidth, float bubbleWidth) {
  const float r = (backgroundWidth - bubbleWidth) / 2;
  return r > 0 && std::isfinite(r) ? r : 0.0f;
}

float SurfaceLevelMeasurement::usableSensitivity(float sensitivity) {
  return sensitivity > 0 && std::isfinite(sensitivity) ? sensitivity : kDefaultSensitivity;
}

SurfaceLevelReading SurfaceLevelMeasurement::read(core::DeviceOrientation side, float a, float b, float c,
                                                  const SurfaceLevelOffsets& offsets, float sensitivity, int unit,
                                                  float backgroundWidth, float bubbleWidth) {
  // The readings follow the side the screen has turned to.
  float a1 = a, b1 = b, c1 = c;
  if (side == core::DeviceOrientation::LandscapeLeft) {
    c1 = AccelerometerCore::rotateAngle(c, side);
  } else if (side == core::DeviceOrientation::LandscapeRight) {
    a1 = AccelerometerCore::flipAngle(a);
    b1 = -b;
    c1 = AccelerometerCore::rotateAngle(c, side);
  }

  SurfaceLevelReading r;
  r.radius = radius(backgroundWidth, bubbleWidth);
  const float s = usableSensitivity(sensitivity);
  const float scale = static_cast<float>(static_cast<double>(r.radius) / std::sin(static_cast<double>(s)));

  // Past 45° about one axis that axis's own angle no longer means anything: the reading comes
  // from the third angle, and the calibration's angle offset does not apply to it.
  if (std::fabs(a1) > kQuarterPi) {
    const float t = AccelerometerCore::rotateAngle(c1, core::DeviceOrientation::LandscapeLeft);
    r.rawFy = static_cast<float>(-static_cast<double>(scale) * std::sin(static_cast<double>(t)));
    const double rest = kPi - std::fabs(static_cast<double>(t));
    r.y = std::fabs(static_cast<double>(t)) <= kHalfPi ? -t : static_cast<float>(t > 0 ? -rest : rest);
  } else {
    r.rawFy = product(scale, b1);
    r.y = b1 + finiteOr0(offsets.angleY);
  }
  if (std::fabs(b1) > kQuarterPi) {
    const float t = AccelerometerCore::rotateAngle(c1, core::DeviceOrientation::Portrait);
    r.rawFx = product(scale, t);
    const double rest = kPi - std::fabs(static_cast<double>(t));
    r.x = std::fabs(static_cast<double>(t)) <= kHalfPi ? t : static_cast<float>(t >= 0 ? rest : -rest);
  } else {
    r.rawFx = product(scale, a1);
    r.x = a1 + finiteOr0(offsets.angleX);
  }
  r.rawFx = finiteOr0(r.rawFx);
  r.rawFy = finiteOr0(r.rawFy);

  float fx = r.rawFx + finiteOr0(offsets.bubbleX);
  float fy = r.rawFy + finiteOr0(offsets.bubbleY);
  const float length = std::sqrt(fx * fx + fy * fy);
  if (length > r.radius) {
    // Onto the circle along the offset's direction.
    const double theta = std::atan2(static_cast<double>(fx), static_cast<double>(fy));
    fx = static_cast<float>(r.radius * sgn(fx) * std::fabs(std::sin(theta)));
    fy = static_cast<float>(r.radius * sgn(fy) * std::fabs(std::cos(theta)));
  }
  r.fx = finiteOr0(fx);
  r.fy = finiteOr0(fy);
  // Kept unclamped: past the rim the beep slows on with the tilt.
  r.length = std::isnan(length) ? 0.0f : length;
  r.indicatorAlpha = r.radius > 0 ? std::clamp(1.0f - r.length / r.radius, 0.0f, 1.0f) : 1.0f;

  r.xText = SpiritLevelMeasurement::valueText(unit, r.x);
  r.yText = SpiritLevelMeasurement::valueText(unit, r.y);
  r.unitText = SpiritLevelMeasurement::unitText(unit);
  return r;
}
