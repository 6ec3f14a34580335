// Rectangle helpers and affine transform arithmetic.
#include "Platform/Graphics/Geometry.h"

#include <algorithm>

namespace gfx {

// Rectangle set operations read edges through minX() to maxY(), so a negative size needs no
// special case, and they test for the null rectangle first because its infinite origin would spoil
// the arithmetic. Transforms multiply points as row vectors, so in concat the left operand acts
// first; translate, scale and rotate build a small matrix and put it on the left. Mapping a
// rectangle goes through its four corners and gives back an upright box.
Rect Rect::fromPoints(Point a, Point b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(a.x - b.x), std::fabs(a.y - b.y)};
}

Rect Rect::standardized() const {
  if (isNull()) return *this;
  return {minX(), minY(), std::fabs(size.width), std::fabs(size.height)};
}

bool Rect::contains(Point p) const {
  if (isNull()) return false;
  // Leaving out the max edges means two tiles sharing an edge never both claim a point on it.
  return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

// Edges are inclusive here, unlike the point test, so a rectangle contains itself.
bool Rect::contains(const Rect& r) const {
  if (isNull() || r.isNull()) return false;
  return r.minX() >= minX() && r.maxX() <= maxX() && r.minY() >= minY() && r.maxY() <= maxY();
}

bool Rect::intersects(const Rect& r) const { return !intersection(r).isNull(); }

Rect Rect::intersection(const Rect& r) const {
  if (isNull() || r.isNull()) return null();
  float x0 = std::max(minX(), r.minX());
  float y0 = std::max(minY(), r.minY());
  float x1 = std::min(maxX(), r.maxX());
  float y1 = std::min(maxY(), r.maxY());
  // Touching edges give no intersection, overlapping interiors do.
  if (x1 <= x0 || y1 <= y0) return null();
  return {x0, y0, x1 - x0, y1 - y0};
}

// Only null is ignored. A zero-sized rectangle still counts: (0, 0, 0, 0) with (10, 10, 5, 5)
// gives (0, 0, 15, 15), so start an accumulation from null().
Rect Rect::unionWith(const Rect& r) const {
  if (isNull()) return r.standardized();
  if (r.isNull()) return standardized();
  float x0 = std::min(minX(), r.minX());
  float y0 = std::min(minY(), r.minY());
  float x1 = std::max(maxX(), r.maxX());
  float y1 = std::max(maxY(), r.maxY());
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Rect::inset(float dx, float dy) const {
  if (isNull()) return *this;
  Rect s = standardized();
  Rect out{s.origin.x + dx, s.origin.y + dy, s.size.width - 2 * dx, s.size.height - 2 * dy};
  // Width 10 inset by 5 leaves an empty but valid rectangle; inset by 6 it would be -2, which
  // becomes null.
  if (out.size.width < 0 || out.size.height < 0) return null();
  return out;
}

Rect Rect::offset(float dx, float dy) const {
  if (isNull()) return *this;
  return {origin.x + dx, origin.y + dy, size.width, size.height};
}

Rect Rect::integral() const {
  if (isNull()) return *this;
  Rect s = standardized();
  // Edges are rounded, not the size: x 0.5 with width 1 spans 0.5 to 1.5 and becomes 0 to 2.
  float x0 = std::floor(s.minX());
  float y0 = std::floor(s.minY());
  float x1 = std::ceil(s.maxX());
  float y1 = std::ceil(s.maxY());
  return {x0, y0, x1 - x0, y1 - y0};
}

AffineTransform AffineTransform::makeRotation(double radians) {
  double s = std::sin(radians);
  double c = std::cos(radians);
  // Snap the quarter turns so that 90° rotations of pixel images stay exact.
  if (std::fabs(s) < 1e-15) s = 0;
  // In double, cos(π/2) is about 6e-17, not 0.
  if (std::fabs(c) < 1e-15) c = 0;
  return {c, s, -s, c, 0, 0};
}

AffineTransform AffineTransform::concat(const AffineTransform& t) const {
  // Row-vector form: [x y 1] · this · t.
  return {a * t.a + b * t.c,         a * t.b + b * t.d,
          c * t.a + d * t.c,         c * t.b + d * t.d,
          tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::translate(double x, double y) const {
  return makeTranslation(x, y).concat(*this);
}

AffineTransform AffineTransform::scale(double sx, double sy) const {
  return makeScale(sx, sy).concat(*this);
}

AffineTransform AffineTransform::rotate(double radians) const {
  return makeRotation(radians).concat(*this);
}

bool AffineTransform::isInvertible() const {
  double det = determinant();
  // An overflowed or NaN determinant is refused along with zero.
  return std::isfinite(det) && det != 0;
}

AffineTransform AffineTransform::invert() const {
  if (!isInvertible()) return *this;
  double det = determinant();
  double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The translation is carried back through the inverted matrix and negated: scale 2 with tx 6
  // inverts to scale 0.5 with tx -3.
  return {ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id)};
}

Point AffineTransform::apply(Point p) const {
  return {static_cast<float>(a * p.x + c * p.y + tx), static_cast<float>(b * p.x + d * p.y + ty)};
}

Size AffineTransform::apply(Size s) const {
  return {static_cast<float>(a * s.width + c * s.height), static_cast<float>(b * s.width + d * s.height)};
}

Rect AffineTransform::apply(const Rect& r) const {
  if (r.isNull()) return r;
  Rect s = r.standardized();
  const double xs[2] = {s.minX(), s.maxX()};
  const double ys[2] = {s.minY(), s.maxY()};
  // Starting from opposite infinities lets the first corner set all four bounds. A quarter turn of
  // (0, 0, 4, 2) gives (-2, 0, 2, 4).
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (double x : xs) {
    for (double y : ys) {
      double px = a * x + c * y + tx;
      double py = b * x + d * y + ty;
      x0 = std::min(x0, px);
      x1 = std::max(x1, px);
      y0 = std::min(y0, py);
      y1 = std::max(y1, py);
    }
  }
  return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
          static_cast<float>(y1 - y0)};
}

}  // namespace gfx
