// The protractor's angle: a point of the dial as an angle about the pivot, and one drag step with
// its snapping and tick rule. No view: the screen hands in points, the pivot and the settings.
#pragma once

#include <cstdint>
#include <optional>

#include "Platform/Core/Value.h"
#include "Platform/Graphics/Geometry.h"

// The settings a drag step reads.
struct ProtractorSnapSettings {
  bool snapEnable = false;
  std::int64_t unitToSnap = 0;
  std::int64_t primaryUnit = 0;
  std::int64_t secondaryUnit = 1;
  std::int64_t snapRow = 0;  // the row held by the step-row key of the unit to snap

  static ProtractorSnapSettings read(const core::Value& settings);
  // Snapping applies when it is switched on and the unit to snap is a unit and one of the shown
  // ones; a unit to snap that is no unit neither snaps nor ticks.
  bool snaps() const;
};

struct ProtractorDragStep {
  float rawAngle = 0;            // the base angle moved by the finger, within [0, π]
  bool crossed = false;          // a step was crossed: the tick sounds, mLastAngle becomes rawAngle
  std::optional<float> shown;    // the angle to show and store, if any
};

class ProtractorAngle {
 public:
  static constexpr float kPi = 3.14159265358979323846f;

  // The angle of a point about the pivot (mid x, bottom) of a dial of the given size: 0 to the
  // left, π/2 straight up, π to the right. A point at or below the pivot line reads as the end of
  // its side (0 left, π right); straight below and on the pivot it has no angle.
  static std::optional<float> fromPoint(gfx::Point point, gfx::Size dial);
  // Within [0, π]; no number reads as π/2.
  static float clamped(double angle);

  // The raw angle of a drag: the base angle moved by the finger's change of angle about the
  // pivot, clamped; none when either point has no angle.
  static std::optional<float> rawAngle(float base, gfx::Point down, gfx::Point current, gfx::Size dial);

  // One move: the raw angle against the angle of the last crossing, in the unit to snap.
  static ProtractorDragStep step(float raw, float lastCrossing, const ProtractorSnapSettings& settings);
};
