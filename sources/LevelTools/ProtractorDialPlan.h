// The protractor's eight half-circle scales as plain data: every tick (angle and radii) and every
// label text (size, angle, radius, baseline origin and turn), for a thin renderer to draw.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Graphics/Geometry.h"

struct DialTick {
  float angle = 0;  // radians, 0 to the left of the centre, π/2 straight up
  float from = 0;   // radius where the tick starts
  float to = 0;     // radius where it ends
};

struct DialText {
  std::string text;
  float fontSize = 13;
  float angle = 0;
  float radius = 0;       // where the baseline crosses the tick's ray
  gfx::Point origin;      // the baseline's left end in the dial picture (y down)
  float rotation = 0;     // turn of the baseline in the picture (positive: clockwise)
};

struct DialScale {
  std::vector<DialTick> ticks;
  // One label is one text, or three for a fraction (slash, numerator, denominator).
  std::vector<std::vector<DialText>> labels;
};

struct DialGeometry {
  float centerX = 0;       // the pivot: the middle of the bottom edge
  float height = 0;        // the picture's height; the pivot lies on its bottom edge
  float outerRadius = 0;   // the base circle the outer scale hangs from
  float innerRadius = 0;   // where the inner scale's short ticks end
};

// Width of a text at a font size (the label face's advance widths).
using DialTextMeasure = std::function<float(const std::string& text, float fontSize)>;

class ProtractorDialPlan {
 public:
  // The scale of a unit (0 degree, 1 radian, 2 gradian, 4 revolution) on the outer or inner ring;
  // any other unit has an empty ring.
  static DialScale scale(std::int64_t unit, bool outside, const DialGeometry& geometry, const DialTextMeasure& measure);

  // Greatest common divisor of the absolute values; with a 0 the sum of both.
  static std::int64_t gcd(std::int64_t a, std::int64_t b);
  // Both divided by their divisor, unless it is 0.
  static void reduceFraction(std::int64_t& numerator, std::int64_t& denominator);
};
