// The ruler's four scales for one page as plain data: ticks, labels (text, face, top-left corner)
// and baselines, at true size from the points per inch, upright or mirrored.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Graphics/Geometry.h"

struct RulerTick {
  float x = 0;
  float y1 = 0, y2 = 0;
};

struct RulerLabel {
  std::string text;
  bool unitText = false;  // the unit's name (the demi face) rather than a number
  gfx::Point topLeft;
};

struct RulerScale {
  std::vector<RulerTick> ticks;
  std::vector<RulerLabel> labels;
  std::vector<float> baselines;  // y of lines across the whole page
};

struct RulerPageGeometry {
  std::int32_t page = 0;
  float width = 0;   // W, the page's width and the strip's page step
  float height = 0;  // S, the strip's height
  std::int32_t dpi = 163;
};

// Size of a text in the number face (unitText false) or the unit face.
using RulerTextMeasure = std::function<gfx::Size(const std::string& text, bool unitText)>;

class RulerPagePlan {
 public:
  // The scale of a unit (0 cm, 1 inch, 3 pica, any other points) along the top edge (bottom
  // false) or the bottom edge, mirrored when the ruler is flipped.
  static RulerScale scale(std::int64_t unit, bool bottom, bool flipped, const RulerPageGeometry& g,
                          const RulerTextMeasure& measure);
};
