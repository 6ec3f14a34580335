// A value an animation moves between: a number, point, size, rectangle, transform or colour.
#pragma once

#include <variant>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"

namespace ui {

class AnimationValue {
 public:
  using Storage = std::variant<std::monostate, double, gfx::Point, gfx::Size, gfx::Rect,
                               gfx::AffineTransform, gfx::Color>;

  AnimationValue() = default;
  AnimationValue(double v) : mValue(v) {}
  AnimationValue(float v) : mValue(static_cast<double>(v)) {}
  AnimationValue(int v) : mValue(static_cast<double>(v)) {}
  AnimationValue(gfx::Point v) : mValue(v) {}
  AnimationValue(gfx::Size v) : mValue(v) {}
  AnimationValue(gfx::Rect v) : mValue(v) {}
  AnimationValue(const gfx::AffineTransform& v) : mValue(v) {}
  AnimationValue(gfx::Color v) : mValue(v) {}

  bool isEmpty() const { return std::holds_alternative<std::monostate>(mValue); }
  const Storage& storage() const { return mValue; }
  template <class T>
  bool is() const { return std::holds_alternative<T>(mValue); }
  // The value as T; a value of another kind reads as T's default (a number reads 0).
  double number() const;
  gfx::Point point() const;
  gfx::Size size() const;
  gfx::Rect rect() const;
  gfx::AffineTransform transform() const;
  gfx::Color color() const;

  // a + (b − a)·t per component. Transforms are decomposed into translation, rotation (the shorter
  // way round), scale and shear, so a quarter turn turns rather than shears. Mismatched kinds take
  // b from t ≥ 0.5 on, or whichever is not empty.
  static AnimationValue interpolate(const AnimationValue& a, const AnimationValue& b, double t);
  // Component sums and differences (for "by" values); transforms concatenate.
  static AnimationValue add(const AnimationValue& a, const AnimationValue& b);
  static AnimationValue subtract(const AnimationValue& a, const AnimationValue& b);

  bool operator==(const AnimationValue&) const = default;

 private:
  Storage mValue;
};

// A 2-D transform split into parts: T = translate · rotate · [sx shear; 0 sy].
struct DecomposedTransform {
  double tx = 0, ty = 0, angle = 0, sx = 1, sy = 1, shear = 0;
  static DecomposedTransform from(const gfx::AffineTransform& t);
  gfx::AffineTransform compose() const;
};

}  // namespace ui
