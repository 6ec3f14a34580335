// The protractor's angle units (degree, radian, gradian, revolution; index 3 is no unit): their
// names and texts, snap and tick steps, step-row keys, typing limits and typed ranges.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "LevelTools/TypedNumber.h"

class ProtractorUnit {
 public:
  static constexpr int kDegree = 0;
  static constexpr int kRadian = 1;
  static constexpr int kGradian = 2;
  static constexpr int kRevolution = 4;
  static constexpr int kStepRows = 3;

  // Row of the unit in the step tables: 0–3 for the four units, none for any other index.
  static std::optional<int> tableRow(std::int64_t unit);
  static bool isUnit(std::int64_t unit) { return tableRow(unit).has_value(); }

  // "Degree" … "Revolution"; the empty text for 3 and every other index.
  static const char* name(std::int64_t unit);
  // The LED's unit text ("~", "rad", "grad", "rev"); none for other indexes.
  static std::optional<std::string> ledText(std::int64_t unit);
  // The LED's value text of an angle in radians; none for other indexes.
  static std::optional<std::string> valueText(std::int64_t unit, float radians);

  // Radians into the unit and back (other indexes: unchanged radians).
  static float fromRadians(std::int64_t unit, float radians);
  static float toRadians(std::int64_t unit, float value);

  // The snap step of a row (a row outside 0–2 reads as row 0) and the tick step, in the unit;
  // 0 for other indexes.
  static float snapStep(std::int64_t unit, std::int64_t row);
  static float tickStep(std::int64_t unit);
  // The settings key holding the unit's snap row; nullptr for other indexes.
  static const char* stepRowKey(std::int64_t unit);
  // The step texts the settings page shows for a row ("1", "0.05", "1/36" …).
  static const char* stepText(std::int64_t unit, std::int64_t row);

  // The typing limits of the unit; other indexes type as grads, as the commit reads them.
  static TypedNumberRules typingRules(std::int64_t unit);
  // A typed value as an angle: clamped to the unit's range (0–180°, 0–3.14 rad, 0–200 grad,
  // 0–0.5 turns; other indexes are grads) and converted to radians.
  static float committedAngle(std::int64_t unit, float typed);

  // The unit a tap on its label moves on to: 0, 1, 2, 4, 0 …
  static int nextUnit(std::int64_t unit);
};
