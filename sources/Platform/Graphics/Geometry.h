// Points, sizes, rectangles (float, in points) and 2-D affine transforms.
#pragma once

#include <cmath>
#include <limits>

namespace gfx {

struct Point {
  float x = 0;
  float y = 0;

  constexpr Point() = default;
  constexpr Point(float x_, float y_) : x(x_), y(y_) {}
  static constexpr Point zero() { return {}; }

  constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
  constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
  constexpr Point operator*(float s) const { return {x * s, y * s}; }
  constexpr Point& operator+=(Point o) { x += o.x; y += o.y; return *this; }
  constexpr Point& operator-=(Point o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Point&) const = default;
  // Distance to another point.
  float distance(Point o) const { return std::hypot(x - o.x, y - o.y); }
};

struct Size {
  float width = 0;
  float height = 0;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  static constexpr Size zero() { return {}; }

  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr bool operator==(const Size&) const = default;
  // True when either side is zero or negative.
  constexpr bool isEmpty() const { return !(width > 0 && height > 0); }
};

// A rectangle as origin plus size. A negative size is allowed; the min/max readers and set
// operations use the standardised form, as the phone's geometry functions do.
struct Rect {
  Point origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(Point o, Size s) : origin(o), size(s) {}
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  static constexpr Rect zero() { return {}; }
  // The "no rectangle" value: result of intersecting disjoint rectangles.
  static constexpr Rect null() {
    return {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), 0, 0};
  }
  // The smallest rectangle holding both points.
  static Rect fromPoints(Point a, Point b);

  constexpr float x() const { return origin.x; }
  constexpr float y() const { return origin.y; }
  constexpr float width() const { return size.width; }
  constexpr float height() const { return size.height; }

  float minX() const { return std::fmin(origin.x, origin.x + size.width); }
  float midX() const { return origin.x + size.width / 2; }
  float maxX() const { return std::fmax(origin.x, origin.x + size.width); }
  float minY() const { return std::fmin(origin.y, origin.y + size.height); }
  float midY() const { return origin.y + size.height / 2; }
  float maxY() const { return std::fmax(origin.y, origin.y + size.height); }
  Point center() const { return {midX(), midY()}; }

  // Same rectangle with a non-negative size.
  Rect standardized() const;
  bool isNull() const { return std::isinf(origin.x) || std::isinf(origin.y); }
  // Null, or a zero width or height.
  bool isEmpty() const { return isNull() || size.width == 0 || size.height == 0; }

  // Half-open: a point on the max edges is outside.
  bool contains(Point p) const;
  bool contains(const Rect& r) const;
  // True when the interiors overlap (touching edges do not count).
  bool intersects(const Rect& r) const;
  // Null when they do not intersect.
  Rect intersection(const Rect& r) const;
  // A null rectangle is ignored.
  Rect unionWith(const Rect& r) const;
  // Positive values shrink the rectangle on both sides.
  Rect inset(float dx, float dy) const;
  Rect offset(float dx, float dy) const;
  // The smallest rectangle with whole-number edges that contains this one.
  Rect integral() const;

  constexpr bool operator==(const Rect&) const = default;
};

// x' = a·x + c·y + tx,  y' = b·x + d·y + ty  (the phone's convention; column-vector form
// [a c tx; b d ty]). Stored in double so long chains stay exact enough.
struct AffineTransform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr AffineTransform() = default;
  constexpr AffineTransform(double a_, double b_, double c_, double d_, double tx_, double ty_)
      : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

  static constexpr AffineTransform identity() { return {}; }
  static constexpr AffineTransform makeTranslation(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }
  static constexpr AffineTransform makeScale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Positive angles turn +x towards +y (clockwise on a y-down screen).
  static AffineTransform makeRotation(double radians);

  // These prepend, as the phone's functions do: the new operation applies to points first,
  // then this transform. t.translate(…).scale(…) maps p to t(translate(scale(p))).
  AffineTransform translate(double tx, double ty) const;
  AffineTransform scale(double sx, double sy) const;
  AffineTransform rotate(double radians) const;
  // This transform followed by `then`: concat(t1, t2) applies t1 first.
  AffineTransform concat(const AffineTransform& then) const;
  // The inverse; a singular transform is returned unchanged (check isInvertible first).
  AffineTransform invert() const;
  bool isInvertible() const;
  double determinant() const { return a * d - b * c; }
  bool isIdentity() const { return *this == identity(); }

  Point apply(Point p) const;
  // Sizes ignore the translation.
  Size apply(Size s) const;
  // The bounding box of the transformed rectangle.
  Rect apply(const Rect& r) const;

  constexpr bool operator==(const AffineTransform&) const = default;
};

}  // namespace gfx
