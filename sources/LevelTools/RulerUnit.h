// The ruler's length units (centimetre, inch, pixel — the screen point — and PostScript pica):
// names and texts, snap and tick steps, step-row keys, typing limits, and the conversions to and
// from points at the ruler's points per inch.
#pragma once

#include <cstdint>
#include <string>

#include "LevelTools/TypedNumber.h"

// Points per inch of the ruler, set each time the ruler view is created.
extern std::int32_t gRulerDPI;

class RulerUnit {
 public:
  static constexpr int kCentimeter = 0;
  static constexpr int kInch = 1;
  static constexpr int kPixel = 2;
  static constexpr int kPica = 3;
  static constexpr int kStepRows = 3;

  // The table row of a stored index: 0–3, and points for any other index.
  static int row(std::int64_t unit);

  static const char* name(std::int64_t unit);        // "Centimeter" …; "" for other indexes
  static const char* unitText(std::int64_t unit);    // "cm", "in", "px", "pc"
  static float snapStep(std::int64_t unit, std::int64_t stepRow);  // a row outside 0–2 reads as 0
  static float tickStep(std::int64_t unit);
  static const char* stepRowKey(std::int64_t unit);
  static const char* stepText(std::int64_t unit, std::int64_t stepRow);
  static TypedNumberRules typingRules(std::int64_t unit);
  // The largest length that can be typed, in the unit.
  static float typedMaximum(std::int64_t unit, std::int32_t dpi);

  // ---- conversions, with their float and double steps ----
  static float centimeterToPixel(float cm, std::int32_t dpi);
  static float inchToPixel(float inches, std::int32_t dpi);
  static float picaToPixel(float picas, std::int32_t dpi);
  static float pixelToCentimeter(float points, std::int32_t dpi);
  static float pixelToInch(float points, std::int32_t dpi);
  static float pixelToPica(float points, std::int32_t dpi);
  static float toPixels(std::int64_t unit, float value, std::int32_t dpi);

  // The length in the unit from the strip's start to a point of a page W points wide.
  static float length(std::int64_t unit, std::int32_t page, std::int32_t point, float pageWidth, std::int32_t dpi);
  // The read-out text of a strip position in points.
  static std::string valueText(std::int64_t unit, float position, std::int32_t dpi);
};
