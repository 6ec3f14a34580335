// The ruler's measurement without a view: the hand's strip position, one drag step of the hand
// with its snapping and tick rule, a typed commit, and the stored page and x read safely.
#pragma once

#include <cstdint>
#include <optional>

#include "Platform/Core/Value.h"

struct RulerSnapSettings {
  bool snapEnable = false;
  std::int64_t unitToSnap = 0;
  std::int64_t primaryUnit = 0;
  std::int64_t secondaryUnit = 1;
  std::int64_t snapRow = 0;
  bool flipped = false;

  static RulerSnapSettings read(const core::Value& settings);
  bool snaps() const { return snapEnable && (unitToSnap == primaryUnit || unitToSnap == secondaryUnit); }
};

struct RulerDragStep {
  bool crossed = false;                   // the tick sounds; the last crossing becomes the touch x
  std::int32_t lastPoint = 0;             // the last crossing after the step
  std::optional<float> handX;             // where the hand is shown, if it moves
};

struct RulerPlace {
  std::int32_t page = 0;
  float x = 0;
};

class RulerMeasure {
 public:
  // The strip position of the hand at x on a page: page × W (64-bit) + x, counted from the right
  // edge while flipped.
  static float position(std::int32_t page, float x, float pageWidth, bool flipped);

  // One move of the finger on the hand: touch x in the layout (clamped to the page first).
  static RulerDragStep step(float touchX, std::int32_t lastPoint, std::int32_t page, float pageWidth,
                            std::int32_t dpi, const RulerSnapSettings& settings);

  // Where a typed value of the unit puts the hand (clamped to the unit's range).
  static RulerPlace commit(std::int64_t unit, float typed, float pageWidth, std::int32_t dpi, bool flipped);

  // The stored page (negative or no number: 0) and x (outside the page: the nearest edge; no
  // number: 240, the first-launch place).
  static std::int32_t storedPage(const core::Value& value);
  static float storedX(const core::Value& value, float pageWidth);
};
