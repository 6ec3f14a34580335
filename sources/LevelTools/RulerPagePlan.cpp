// The ruler's four scales for one page as plain data: ticks, labels (text, face, top-left corner)
// and baselines, at true size from the points per inch, upright or mirrored.
#include "LevelTools/RulerPagePlan.h"

#include <cmath>

#include "Platform/Core/Format.h"

namespace {

// How one unit's scale is ticked and labelled.
struct ScaleRule {
  float step = 0;                      // points between ticks
  double counter = 0;                  // the first label counter
  float firstX = 0;                    // the first tick, at or left of the page's left edge
  const char* unitText = "";
  float topY = 70;                     // labels' top on the top scale
  float bottomGap = 57;                // labels' top on the bottom scale: S − gap − h
  bool baselines = false;
  std::function<float(int)> length;
  // Whether tick i carries a label, and its text (the counter may rise).
  std::function<bool(int, double&, std::string&)> label;
};

ScaleRule ruleFor(std::int64_t unit, float start, std::int32_t dpi, std::int32_t page, bool flipped) {
  ScaleRule r;
  switch (unit) {
    case 0: {
      r.step = static_cast<float>(dpi / 25.4);
      const float b = start / r.step;
      r.counter = std::floor(b / 10.0);
      r.firstX = -r.step * (b - static_cast<float>(10 * r.counter));
      r.unitText = "cm";
      r.length = [](int i) { return i % 10 == 0 ? 45.0f : i % 5 == 0 ? 30.0f : 20.0f; };
      r.label = [](int i, double& c, std::string& text) {
        if (i % 10 != 0) return false;
        // Past ten thousand the numbers are too wide for every centimetre.
        const bool shown = c < 10001 || i % 20 == 0;
        text = shown ? core::format("%.0f", c) : "";
        c += 1;
        return shown;
      };
      break;
    }
    case 1: {
      r.step = static_cast<float>(dpi * 0.0625);
      const float b = start / r.step;
      r.counter = std::floor(b * 0.0625);
      r.firstX = -r.step * (b - static_cast<float>(16 * r.counter));
      r.unitText = "inch";
      r.topY = flipped ? 80 : 70;
      r.bottomGap = 62;
      r.baselines = true;
      r.length = [](int i) { return i % 16 == 0 ? 50.0f : i % 8 == 0 ? 40.0f : i % 2 == 0 ? 25.0f : 16.0f; };
      r.label = [](int i, double& c, std::string& text) {
        if (i % 16 != 0) return false;
        text = core::format("%.0f", c);
        c += 1;
        return true;
      };
      break;
    }
    case 3: {
      r.step = static_cast<float>(dpi / 12.0);
      const float b = start / r.step;
      r.counter = std::floor(b / 20.0);
      r.firstX = -r.step * (b - static_cast<float>(20 * r.counter));
      r.unitText = "pica";
      r.topY = 75;
      r.bottomGap = 62;
      r.baselines = true;
      r.length = [](int i) { return i % 20 == 0 ? 50.0f : i % 10 == 0 ? 40.0f : i % 2 == 0 ? 25.0f : 16.0f; };
      r.label = [](int i, double& c, std::string& text) {
        if (i % 10 != 0) return false;
        if (i % 20 == 0) {
          text = core::format("%.0f", 10 * c);
          c += 1;
        } else {
          text = core::format("%.0f", 10 * c - 5);
        }
        return true;
      };
      break;
    }
    default: {
      r.step = 2;
      r.counter = std::floor((start * 0.5) / 50.0);
      r.firstX = -(start - static_cast<float>(100 * r.counter));
      r.unitText = "px";
      r.topY = 65;
      r.length = [](int i) { return i % 25 == 0 ? 45.0f : i % 5 == 0 ? 30.0f : 15.0f; };
      r.label = [](int i, double& c, std::string& text) {
        if (i % 50 != 0) return false;
        text = core::format("%.0f", 100 * c);
        c += 1;
        return true;
      };
      break;
    }
  }
  (void)page;
  return r;
}

}  // namespace

RulerScale RulerPagePlan::scale(std::int64_t unit, bool bottom, bool flipped, const RulerPageGeometry& g,
                                const RulerTextMeasure& measure) {
  RulerScale out;
  const float W = g.width, S = g.height;
  const float start = static_cast<float>(static_cast<std::int64_t>(g.page) * static_cast<std::int64_t>(W));
  ScaleRule r = ruleFor(unit, start, g.dpi, g.page, flipped);
  const float limit = std::trunc(W + 100);
  auto place = [&](float x) { return flipped ? W - x : x; };
  if (r.step > 0 && std::isfinite(r.firstX) && r.firstX <= limit) {
    double counter = r.counter;
    for (int i = 0;; ++i) {
      const float x = r.step * static_cast<float>(i) + r.firstX;
      if (!(x <= limit)) break;
      const float len = r.length(i);
      std::string text;
      if (g.page == 0 && i == 0) {
        // The first tick of the strip names the unit instead of its 0.
        std::string ignored;
        r.label(i, counter, ignored);
        const gfx::Size s = measure(r.unitText, true);
        const float left = flipped ? W - 5 - s.width : 5;
        out.labels.push_back({r.unitText, true, {left, bottom ? S - r.bottomGap - s.height : r.topY}});
      } else if (r.label(i, counter, text)) {
        const gfx::Size s = measure(text, false);
        out.labels.push_back({text, false, {place(x) - s.width / 2, bottom ? S - r.bottomGap - s.height : r.topY}});
      }
      if (bottom) {
        out.ticks.push_back({place(x), S - 15, S - 15 - len});
      } else {
        out.ticks.push_back({place(x), 15, 15 + len});
      }
    }
  }
  if (r.baselines) {
    for (float y : {15.0f, 31.0f, 40.0f}) out.baselines.push_back(bottom ? S - y : y);
  }
  return out;
}
