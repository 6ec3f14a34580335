// The ruler's measurement without a view: the hand's strip position, one drag step of the hand
// with its snapping and tick rule, a typed commit, and the stored page and x read safely.
#include "LevelTools/RulerMeasure.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "App/SettingsKeys.h"
#include "LevelTools/RulerUnit.h"
#include "LevelTools/StepCrossing.h"

RulerSnapSettings RulerSnapSettings::read(const core::Value& s) {
  RulerSnapSettings r;
  r.snapEnable = s[kSettingRulerSnapEnable].boolValue();
  r.unitToSnap = s[kSettingRulerUnitToSnap].integerValue();
  r.primaryUnit = s[kSettingRulerPrimaryUnit].integerValue();
  r.secondaryUnit = s[kSettingRulerSecondaryUnit].integerValue();
  r.snapRow = s[RulerUnit::stepRowKey(r.unitToSnap)].integerValue();
  r.flipped = s[kSettingRulerHFlipped].boolValue();
  return r;
}

namespace {

std::int32_t wholeTowardZero(float v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<std::int32_t>(std::clamp(std::trunc(v), -2.0e9f, 2.0e9f));
}

float clampToPage(float x, float w) {
  if (std::isnan(x)) return 0;
  return std::clamp(x, 0.0f, w);
}

}  // namespace

float RulerMeasure::position(std::int32_t page, float x, float w, bool flipped) {
  const float onPage = flipped ? w - x : x;
  const std::int64_t start = static_cast<std::int64_t>(page) * static_cast<std::int64_t>(w);
  return static_cast<float>(start) + onPage;
}

RulerDragStep RulerMeasure::step(float touchX, std::int32_t lastPoint, std::int32_t page, float w, std::int32_t dpi,
                                 const RulerSnapSettings& s) {
  RulerDragStep out;
  out.lastPoint = lastPoint;
  // A finger (or mouse) beyond the page's ends measures at the end.
  const float x = clampToPage(touchX, w);
  const std::int64_t u = s.unitToSnap;
  const bool snaps = s.snaps();
  auto measured = [&](float px) { return wholeTowardZero(s.flipped ? w - px : px); };
  const float A = RulerUnit::length(u, page, measured(x), w, dpi);
  const float L = RulerUnit::length(u, page, measured(static_cast<float>(lastPoint)), w, dpi);
  const float stepSize = snaps ? RulerUnit::snapStep(u, s.snapRow) : RulerUnit::tickStep(u);
  const StepCrossing c = StepCrossing::cross(A, L, stepSize);
  out.crossed = c.crossed;
  if (c.crossed) out.lastPoint = wholeTowardZero(x);
  if (!snaps) {
    out.handX = x;
  } else if (c.crossed) {
    // The step as a place on this page; a step exactly at the page's right end stays there
    // instead of folding over to its left end.
    const float Q = RulerUnit::toPixels(u, c.step, dpi);
    const float start = static_cast<float>(static_cast<std::int64_t>(page) * static_cast<std::int64_t>(w));
    const float onPage = std::clamp(Q - start, 0.0f, w);
    out.handX = s.flipped ? w - onPage : onPage;
  }
  return out;
}

RulerPlace RulerMeasure::commit(std::int64_t unit, float typed, float w, std::int32_t dpi, bool flipped) {
  float v = std::isfinite(typed) && typed > 0 ? typed : 0.0f;
  v = std::min(v, RulerUnit::typedMaximum(unit, dpi));
  const float Q = RulerUnit::toPixels(unit, v, dpi);
  RulerPlace p;
  p.page = w > 0 ? wholeTowardZero(Q / w) : 0;
  p.x = Q - static_cast<float>(p.page) * w;
  if (flipped) p.x = w - p.x;
  return p;
}

std::int32_t RulerMeasure::storedPage(const core::Value& value) {
  const std::int64_t page = value.integerValue();
  if (page < 0) return 0;
  return static_cast<std::int32_t>(std::min<std::int64_t>(page, std::numeric_limits<std::int32_t>::max() / 4096));
}

float RulerMeasure::storedX(const core::Value& value, float w) {
  const double x = value.doubleValue();
  if (std::isnan(x)) return 240.0f;
  return static_cast<float>(std::clamp(x, 0.0, static_cast<double>(w)));
}
