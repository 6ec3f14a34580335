// The protractor's angle units (degree, radian, gradian, revolution; index 3 is no unit): their
// names and texts, snap and tick steps, step-row keys, typing limits and typed ranges.
#include "LevelTools/ProtractorUnit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "App/SettingsKeys.h"
#include "Common/AngleConversion.h"
#include "Common/Converter.h"
#include "Platform/Core/Format.h"

namespace {

// In the unit order degree, radian, gradian, revolution.
constexpr std::array<std::array<float, 3>, 4> kSnapSteps{{
    {1.0f, 5.0f, 10.0f},
    {0.01f, 0.05f, 0.1f},
    {1.0f, 5.0f, 10.0f},
    {1.0f / 36, 1.0f / 18, 1.0f / 12},
}};
// Used while snapping is off, when a crossing only sounds the tick and the needle follows the
// finger freely.
constexpr std::array<float, 4> kTickSteps{5.0f, 0.01f, 5.0f, 1.0f / 36};
const std::array<const char*, 4> kStepRowKeys{kSettingProtractorDegreeSnap, kSettingProtractorRadianSnap,
                                              kSettingProtractorGradianSnap, kSettingProtractorRevolutionSnap};
// Cell by cell the texts of kSnapSteps: the page shows these while the drag uses the numbers, so
// both tables must change together.
const std::array<std::array<const char*, 3>, 4> kStepTexts{{
    {"1", "5", "10"},
    {"0.01", "0.05", "0.1"},
    {"1", "5", "10"},
    {"1/36", "1/18", "1/12"},
}};
// Indexed by the unit itself, with an empty slot at 3, unlike the four-entry tables, which go by
// tableRow. Revolution is therefore entry 4 here and entry 3 there.
constexpr std::array<const char*, 5> kNames{"Degree", "Radian", "Gradian", "", "Revolution"};
constexpr std::array<const char*, 4> kLedTexts{"~", "rad", "grad", "rev"};

// A stored row can be any integer, so one outside the table falls back to the first step instead
// of reading past the end.
std::size_t rowIndex(std::int64_t row) { return row >= 0 && row < ProtractorUnit::kStepRows ? static_cast<std::size_t>(row) : 0; }

}  // namespace

// Closes the gap at index 3: unit 4 maps to row 3. Index the four-entry tables through this, never
// with the raw unit.
std::optional<int> ProtractorUnit::tableRow(std::int64_t unit) {
  switch (unit) {
    case kDegree: return 0;
    case kRadian: return 1;
    case kGradian: return 2;
    case kRevolution: return 3;
    default: return std::nullopt;
  }
}

const char* ProtractorUnit::name(std::int64_t unit) {
  return unit >= 0 && unit < static_cast<std::int64_t>(kNames.size()) ? kNames[static_cast<std::size_t>(unit)] : "";
}

std::optional<std::string> ProtractorUnit::ledText(std::int64_t unit) {
  const auto row = tableRow(unit);
  if (!row) return std::nullopt;
  return std::string(kLedTexts[static_cast<std::size_t>(*row)]);
}

std::optional<std::string> ProtractorUnit::valueText(std::int64_t unit, float radians) {
  switch (unit) {
    case kDegree: return Converter::getDegreeFromRadian(radians);
    // Two decimals, so the right end of the dial, π, reads "3.14".
    case kRadian: return core::format("%.2f", static_cast<double>(radians));
    case kGradian: return Converter::getGradFromRadian(radians);
    case kRevolution: return Converter::getRevolutionFromRadian(radians);
    default: return std::nullopt;
  }
}

float ProtractorUnit::fromRadians(std::int64_t unit, float radians) {
  switch (unit) {
    case kDegree: return radianToDegree(radians);
    case kGradian: return radianToGrad(radians);
    case kRevolution: return radianToRevolution(radians);
    default: return radians;
  }
}

float ProtractorUnit::toRadians(std::int64_t unit, float value) {
  switch (unit) {
    case kDegree: return degreeToRadian(value);
    case kGradian: return gradToRadian(value);
    case kRevolution: return revolutionToRadian(value);
    default: return value;
  }
}

float ProtractorUnit::snapStep(std::int64_t unit, std::int64_t row) {
  const auto r = tableRow(unit);
  // The 0 tells the caller that there is no step; a non-unit has no row to look up.
  return r ? kSnapSteps[static_cast<std::size_t>(*r)][rowIndex(row)] : 0.0f;
}

float ProtractorUnit::tickStep(std::int64_t unit) {
  const auto r = tableRow(unit);
  return r ? kTickSteps[static_cast<std::size_t>(*r)] : 0.0f;
}

const char* ProtractorUnit::stepRowKey(std::int64_t unit) {
  const auto r = tableRow(unit);
  return r ? kStepRowKeys[static_cast<std::size_t>(*r)] : nullptr;
}

const char* ProtractorUnit::stepText(std::int64_t unit, std::int64_t row) {
  const auto r = tableRow(unit);
  // A non-unit shows the revolution texts, matching the settings page, which also falls back to
  // the revolution row's key.
  return kStepTexts[r ? static_cast<std::size_t>(*r) : 3][rowIndex(row)];
}

TypedNumberRules ProtractorUnit::typingRules(std::int64_t unit) {
  switch (unit) {
    case kDegree: return {3, 1};
    case kRadian: return {1, 2};
    case kRevolution: return {1, 3};
    default: return {3, 1};
  }
}

float ProtractorUnit::committedAngle(std::int64_t unit, float typed) {
  // Negative input, NaN and infinity all become 0. Infinity thus lands at the left end and not at
  // the unit's upper limit.
  float v = std::isfinite(typed) && typed > 0 ? typed : 0.0f;
  switch (unit) {
    case kDegree:
      return degreeToRadian(std::min(v, 180.0f));
    case kRadian:
      // The limit is the two-decimal 3.14, not π, so the largest typed radian stops just short of
      // the right end.
      return std::min(v, 3.14f);
    case kRevolution:
      // Half a turn is the whole dial: 0.75 typed is cut to 0.5 and comes back as π.
      return revolutionToRadian(std::min(v, 0.5f));
    default:
      return gradToRadian(std::min(v, 200.0f));
  }
}

int ProtractorUnit::nextUnit(std::int64_t unit) {
  // Steps over the hole at 3: 2 gives 3, which becomes 4, and 4 gives 5, which wraps to 0. A
  // stored negative unit ends at 0 as well.
  const std::int64_t next = unit + 1;
  if (next == 3) return kRevolution;
  if (next > kRevolution || next < 0) return kDegree;
  return static_cast<int>(next);
}
