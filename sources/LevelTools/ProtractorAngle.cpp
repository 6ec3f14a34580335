// The protractor's angle: a point of the dial as an angle about the pivot, and one drag step with
// its snapping and tick rule. No view: the screen hands in points, the pivot and the settings.
#include "LevelTools/ProtractorAngle.h"

#include <cmath>
#include <numbers>

#include "App/SettingsKeys.h"
#include "LevelTools/ProtractorUnit.h"
#include "LevelTools/StepCrossing.h"

ProtractorSnapSettings ProtractorSnapSettings::read(const core::Value& settings) {
  ProtractorSnapSettings s;
  s.snapEnable = settings[kSettingProtractorSnapEnable].boolValue();
  s.unitToSnap = settings[kSettingProtractorUnitToSnap].integerValue();
  s.primaryUnit = settings[kSettingProtractorPrimaryUnit].integerValue();
  s.secondaryUnit = settings[kSettingProtractorSecondaryUnit].integerValue();
  if (const char* key = ProtractorUnit::stepRowKey(s.unitToSnap)) s.snapRow = settings[key].integerValue();
  return s;
}

bool ProtractorSnapSettings::snaps() const {
  return snapEnable && ProtractorUnit::isUnit(unitToSnap) && (unitToSnap == primaryUnit || unitToSnap == secondaryUnit);
}

std::optional<float> ProtractorAngle::fromPoint(gfx::Point point, gfx::Size dial) {
  const float cx = dial.width / 2;
  const float cy = dial.height;
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return std::nullopt;
  // On or below the pivot line the arctangent would flip to the other side's end (a mouse that
  // leaves the window under the dial): such a point reads as the end of its side instead.
  if (!(point.y < cy)) {
    if (point.x < cx) return 0.0f;
    if (point.x > cx) return kPi;
    return std::nullopt;
  }
  const float q = (cy - point.y) / (point.x - cx);
  const float t = static_cast<float>(std::atan(static_cast<double>(q)));
  return t > 0 ? kPi - t : -t;
}

float ProtractorAngle::clamped(double angle) {
  if (std::isnan(angle)) return kPi / 2;
  if (angle < 0) return 0.0f;
  if (angle > std::numbers::pi) return kPi;
  return static_cast<float>(angle);
}

std::optional<float> ProtractorAngle::rawAngle(float base, gfx::Point down, gfx::Point current, gfx::Size dial) {
  const auto from = fromPoint(down, dial);
  const auto to = fromPoint(current, dial);
  if (!from || !to) return std::nullopt;
  const float a = base + (*to - *from);
  return clamped(a);
}

ProtractorDragStep ProtractorAngle::step(float raw, float lastCrossing, const ProtractorSnapSettings& settings) {
  ProtractorDragStep out;
  out.rawAngle = raw;
  const std::int64_t u = settings.unitToSnap;
  const bool snaps = settings.snaps();
  const float A = ProtractorUnit::fromRadians(u, raw);
  const float L = ProtractorUnit::fromRadians(u, lastCrossing);
  const float stepSize = snaps ? ProtractorUnit::snapStep(u, settings.snapRow) : ProtractorUnit::tickStep(u);
  const StepCrossing c = StepCrossing::cross(A, L, stepSize);
  out.crossed = c.crossed;
  if (c.crossed) {
    out.shown = snaps ? ProtractorUnit::toRadians(u, c.step) : raw;
  } else if (!snaps) {
    out.shown = raw;
  }
  return out;
}
