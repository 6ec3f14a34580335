// The protractor's eight half-circle scales as plain data: every tick (angle and radii) and every
// label text (size, angle, radius, baseline origin and turn), for a thin renderer to draw.
#include "LevelTools/ProtractorDialPlan.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "Common/AngleConversion.h"
#include "Platform/Core/Format.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr float kNumberSize = 13;

// How one ring's steps are ticked and labelled.
struct ScaleRule {
  int steps = 0;                            // steps 0 … steps
  std::function<float(int)> angle;          // radians of step i
  std::function<int(int)> extension;        // extra tick length; -1: nothing drawn at the step
  std::function<bool(int)> labelled;
  std::function<std::string(int)> text;     // empty for fraction labels
};

// The placement rule shared by every text: the baseline along the tangent of the circle, the
// middle of the (adjusted) width on the ray, glyphs pointing away from the centre.
DialText place(const DialGeometry& g, std::string text, float size, float angle, float radius, float width) {
  DialText t;
  t.text = std::move(text);
  t.fontSize = size;
  t.angle = angle;
  t.radius = radius;
  const double a = angle;
  // In the y-up space around the centre (Cx, 0).
  const double qx = g.centerX - radius * std::cos(a);
  const double qy = radius * std::sin(a);
  const double ox = qx - (width / 2.0) * std::sin(a);
  const double oy = qy - (width / 2.0) * std::cos(a);
  t.origin = {static_cast<float>(ox), static_cast<float>(g.height - oy)};
  // The y-up turn (π/2 − a) seen in the y-down picture.
  t.rotation = -static_cast<float>(kPi / 2 - a);
  return t;
}

int standardOuterExtension(int i) { return i % 10 == 0 ? 20 : i % 5 == 0 ? 10 : 0; }
int standardInnerExtension(int i) { return i % 4 == 0 ? 20 : i % 4 == 2 ? 10 : 0; }

ScaleRule ruleFor(std::int64_t unit, bool outside) {
  ScaleRule r;
  switch (unit) {
    case 0:
      if (outside) {
        r.steps = 180;
        r.angle = [](int i) { return degreeToRadian(static_cast<float>(i)); };
        r.extension = standardOuterExtension;
        r.labelled = [](int i) { return i % 10 == 0 && i != 0 && i != 180; };
        r.text = [](int i) { return core::format("%d", i); };
      } else {
        r.steps = 72;
        r.angle = [](int i) { return degreeToRadian(2.5f * static_cast<float>(i)); };
        r.extension = standardInnerExtension;
        r.labelled = [](int i) { return i % 8 == 0 && i != 0 && i != 72; };
        r.text = [](int i) { return core::format("%.0f", 2.5 * i); };
      }
      break;
    case 1:
      if (outside) {
        r.steps = 157;
        r.angle = [](int i) { return static_cast<float>(i * 0.02); };
        r.extension = standardOuterExtension;
        r.labelled = [](int i) { return i % 10 == 0 && i != 0; };
        r.text = [](int i) { return core::format("%.1f", i * 0.02); };
      } else {
        r.steps = 62;
        r.angle = [](int i) { return static_cast<float>(i * 0.05); };
        r.extension = [](int i) { return i % 2 == 0 ? 20 : 0; };
        r.labelled = [](int i) { return i % 8 == 4; };
        r.text = [](int i) { return core::format("%.1f", i * 0.05); };
      }
      break;
    case 2:
      if (outside) {
        r.steps = 200;
        r.angle = [](int i) { return gradToRadian(static_cast<float>(i)); };
        r.extension = standardOuterExtension;
        r.labelled = [](int i) { return i % 20 == 10; };
        r.text = [](int i) { return core::format("%d", i); };
      } else {
        r.steps = 80;
        r.angle = [](int i) { return gradToRadian(2.5f * static_cast<float>(i)); };
        r.extension = standardInnerExtension;
        r.labelled = [](int i) { return i % 8 == 0 && i != 0 && i != 80; };
        r.text = [](int i) { return core::format("%.0f", 2.5 * i); };
      }
      break;
    case 4:
      r.steps = 144;
      r.angle = [](int i) { return static_cast<float>(i * kPi / 144); };
      if (outside) {
        r.extension = [](int i) { return i % 8 == 0 ? 20 : i % 4 == 0 ? 10 : 0; };
        r.labelled = [](int i) { return i % 8 == 0 && i != 0 && i != 144; };
      } else {
        r.extension = [](int i) { return i % 2 != 0 ? -1 : i % 8 == 0 ? 20 : i % 4 == 0 ? 10 : 0; };
        r.labelled = [](int i) { return i % 16 == 0 && i != 0 && i != 144; };
      }
      r.text = [](int) { return std::string(); };
      break;
    default:
      break;
  }
  return r;
}

}  // namespace

DialScale ProtractorDialPlan::scale(std::int64_t unit, bool outside, const DialGeometry& g,
                                    const DialTextMeasure& measure) {
  DialScale out;
  const ScaleRule rule = ruleFor(unit, outside);
  if (!rule.angle) return out;
  const float Ro = g.outerRadius, Ri = g.innerRadius;
  const bool fraction = unit == 4;
  for (int i = 0; i <= rule.steps; ++i) {
    const int ext = rule.extension(i);
    if (ext < 0) continue;
    const float a = rule.angle(i);
    if (outside) {
      out.ticks.push_back({a, Ro, Ro - 20 - static_cast<float>(ext)});
    } else {
      out.ticks.push_back({a, Ri - 20, Ri + static_cast<float>(ext)});
    }
    if (!rule.labelled(i)) continue;
    std::vector<DialText> label;
    if (!fraction) {
      const std::string text = rule.text(i);
      const float radius = outside ? Ro - 52 : Ri + 25;
      label.push_back(place(g, text, kNumberSize, a, radius, measure(text, kNumberSize)));
    } else {
      std::int64_t num = i, den = 288;
      reduceFraction(num, den);
      const std::string n = core::format("%lld", static_cast<long long>(num));
      const std::string d = core::format("%lld", static_cast<long long>(den));
      const float digits = outside ? 18 : 9;
      label.push_back(place(g, "/", kNumberSize, a, outside ? Ro - 59 : Ri + 30, measure("/", kNumberSize)));
      label.push_back(place(g, n, digits, a, outside ? Ro - 50 : Ri + 37, measure(n, digits) + (outside ? 8 : 7)));
      label.push_back(place(g, d, digits, a, outside ? Ro - 62 : Ri + 25, measure(d, digits) - (outside ? 14 : 10)));
    }
    out.labels.push_back(std::move(label));
  }
  return out;
}

std::int64_t ProtractorDialPlan::gcd(std::int64_t a, std::int64_t b) {
  // Magnitudes as unsigned, so the most negative value has one too.
  std::uint64_t x = a < 0 ? 0 - static_cast<std::uint64_t>(a) : static_cast<std::uint64_t>(a);
  std::uint64_t y = b < 0 ? 0 - static_cast<std::uint64_t>(b) : static_cast<std::uint64_t>(b);
  if (x == 0 || y == 0) return static_cast<std::int64_t>(x + y);
  // Remainders give what repeated subtraction gives, without its long runs.
  while (y != 0) {
    const std::uint64_t r = x % y;
    x = y;
    y = r;
  }
  return static_cast<std::int64_t>(x);
}

void ProtractorDialPlan::reduceFraction(std::int64_t& numerator, std::int64_t& denominator) {
  const std::int64_t d = gcd(numerator, denominator);
  if (d == 0) return;
  numerator /= d;
  denominator /= d;
}
