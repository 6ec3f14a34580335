// Cubic Bézier timing: solve x(s) = x for s (Newton, then bisection), answer y(s).
#include "Platform/UI/TimingFunction.h"

#include <cmath>

namespace ui {

namespace {
double bezier(double p1, double p2, double s) {
  // B(s) with P0 = 0 and P3 = 1.
  double u = 1 - s;
  return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}
double bezierSlope(double p1, double p2, double s) {
  double u = 1 - s;
  return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
}
}  // namespace

double TimingFunction::evaluate(double x) const {
  if (!(x > 0)) return 0;
  if (x >= 1) return 1;
  if (isLinear()) return x;
  double s = x;
  for (int i = 0; i < 8; ++i) {
    double err = bezier(mX1, mX2, s) - x;
    if (std::fabs(err) < 1e-7) return bezier(mY1, mY2, s);
    double slope = bezierSlope(mX1, mX2, s);
    if (std::fabs(slope) < 1e-6) break;
    s -= err / slope;
    if (s < 0 || s > 1) break;
  }
  double lo = 0, hi = 1;
  s = x;
  for (int i = 0; i < 60; ++i) {
    double v = bezier(mX1, mX2, s);
    if (std::fabs(v - x) < 1e-9) break;
    if (v < x) lo = s; else hi = s;
    s = (lo + hi) / 2;
  }
  return bezier(mY1, mY2, s);
}

}  // namespace ui
