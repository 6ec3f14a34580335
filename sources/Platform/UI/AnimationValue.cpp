// Interpolation and arithmetic of animation values.
#include "Platform/UI/AnimationValue.h"

#include <cmath>
#include <numbers>

namespace ui {

namespace {
// Blends and combines animation values of the same kind by visiting the variant they hold and
// working component by component. Transforms take a path of their own: interpolation splits both
// ends into parts, blends the parts and composes a matrix again, while sums and differences go
// through matrix concatenation. When the kinds differ nothing is computed, and one of the two
// operands comes back as it is. No state is kept between calls.
double lerp(double a, double b, double t) { return a + (b - a) * t; }
float lerpf(float a, float b, double t) { return static_cast<float>(a + (b - a) * t); }
}  // namespace

// Takes the angle from where the first column points, then turns the second column back by it. A
// quarter turn (a 0, b 1, c -1, d 0) gives sx 1, angle 90°, shear 0, sy 1. sx is never negative,
// so a mirror shows up in sy: a = -1, d = 1 reads as a half turn with sy -1.
DecomposedTransform DecomposedTransform::from(const gfx::AffineTransform& m) {
  DecomposedTransform d;
  d.tx = m.tx;
  d.ty = m.ty;
  d.sx = std::hypot(m.a, m.b);
  // The direction of a column this short is only rounding noise, so no angle is taken from it.
  if (d.sx < 1e-12) {
    // Degenerate first column: keep what the second one tells.
    d.sx = 0;
    d.angle = 0;
    d.shear = m.c;
    d.sy = m.d;
    return d;
  }
  d.angle = std::atan2(m.b, m.a);
  double cs = std::cos(d.angle), sn = std::sin(d.angle);
  d.shear = m.c * cs + m.d * sn;
  d.sy = -m.c * sn + m.d * cs;
  return d;
}

// Inverse of from(): the parts of a matrix multiply back to it, up to rounding.
gfx::AffineTransform DecomposedTransform::compose() const {
  double cs = std::cos(angle), sn = std::sin(angle);
  // R · [sx shear; 0 sy]
  return {cs * sx, sn * sx, cs * shear - sn * sy, sn * shear + cs * sy, tx, ty};
}

// get_if yields null for another kind, where std::get would throw. Floats and ints read here too,
// as the constructors store them as double.
double AnimationValue::number() const {
  if (auto* v = std::get_if<double>(&mValue)) return *v;
  return 0;
}
gfx::Point AnimationValue::point() const {
  if (auto* v = std::get_if<gfx::Point>(&mValue)) return *v;
  return {};
}
gfx::Size AnimationValue::size() const {
  if (auto* v = std::get_if<gfx::Size>(&mValue)) return *v;
  return {};
}
gfx::Rect AnimationValue::rect() const {
  if (auto* v = std::get_if<gfx::Rect>(&mValue)) return *v;
  return {};
}
gfx::AffineTransform AnimationValue::transform() const {
  if (auto* v = std::get_if<gfx::AffineTransform>(&mValue)) return *v;
  return {};
}
gfx::Color AnimationValue::color() const {
  if (auto* v = std::get_if<gfx::Color>(&mValue)) return *v;
  return {};
}

AnimationValue AnimationValue::interpolate(const AnimationValue& a, const AnimationValue& b, double t) {
  if (a.mValue.index() != b.mValue.index()) {
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    // Two different kinds have no halfway value, so the result jumps from a to b at the middle.
    return t >= 0.5 ? b : a;
  }
  return std::visit(
      [&](const auto& av) -> AnimationValue {
        using T = std::decay_t<decltype(av)>;
        // Cannot throw: the indexes were found equal above.
        const T& bv = std::get<T>(b.mValue);
        if constexpr (std::is_same_v<T, std::monostate>) {
          return {};
        } else if constexpr (std::is_same_v<T, double>) {
          // t is not clamped, so a curve that overshoots carries through: 0 to 10 at t = 1.2 gives
          // 12. Transforms stop at their ends instead.
          return lerp(av, bv, t);
        } else if constexpr (std::is_same_v<T, gfx::Point>) {
          return gfx::Point(lerpf(av.x, bv.x, t), lerpf(av.y, bv.y, t));
        } else if constexpr (std::is_same_v<T, gfx::Size>) {
          return gfx::Size(lerpf(av.width, bv.width, t), lerpf(av.height, bv.height, t));
        } else if constexpr (std::is_same_v<T, gfx::Rect>) {
          return gfx::Rect(lerpf(av.origin.x, bv.origin.x, t), lerpf(av.origin.y, bv.origin.y, t),
                           lerpf(av.size.width, bv.size.width, t), lerpf(av.size.height, bv.size.height, t));
        } else if constexpr (std::is_same_v<T, gfx::Color>) {
          return gfx::Color(lerpf(av.r, bv.r, t), lerpf(av.g, bv.g, t), lerpf(av.b, bv.b, t),
                            lerpf(av.a, bv.a, t));
        } else {
          // The ends are returned untouched, so a finished animation lands exactly on its matrix,
          // without the rounding of splitting and composing.
          if (t <= 0) return av;
          if (t >= 1) return bv;
          auto da = DecomposedTransform::from(av);
          auto db = DecomposedTransform::from(bv);
          // A degenerate end (zero scale) takes the other end's angle, so it shrinks in place.
          if (da.sx == 0) da.angle = db.angle;
          if (db.sx == 0) db.angle = da.angle;
          // Brought into half a turn either way: from 170° to -170° the difference is -340°, which
          // becomes +20°. The small tolerance keeps an exact half turn from flipping direction
          // through rounding.
          double delta = db.angle - da.angle;
          constexpr double kPi = std::numbers::pi;
          while (delta > kPi + 1e-9) delta -= 2 * kPi;
          while (delta < -kPi - 1e-9) delta += 2 * kPi;
          DecomposedTransform r;
          r.tx = lerp(da.tx, db.tx, t);
          r.ty = lerp(da.ty, db.ty, t);
          r.angle = da.angle + delta * t;
          r.sx = lerp(da.sx, db.sx, t);
          r.sy = lerp(da.sy, db.sy, t);
          r.shear = lerp(da.shear, db.shear, t);
          return r.compose();
        }
      },
      a.mValue);
}

namespace {
// Shared body of add and subtract. op serves the kinds made of plain numbers; transforms ignore it
// and follow the subtract flag.
template <class Op>
AnimationValue combine(const AnimationValue& a, const AnimationValue& b, Op op, bool subtract) {
  if (a.storage().index() != b.storage().index()) return a.isEmpty() ? b : a;
  return std::visit(
      [&](const auto& av) -> AnimationValue {
        using T = std::decay_t<decltype(av)>;
        const T& bv = std::get<T>(b.storage());
        if constexpr (std::is_same_v<T, std::monostate>) {
          return {};
        } else if constexpr (std::is_same_v<T, double>) {
          return op(av, bv);
        } else if constexpr (std::is_same_v<T, gfx::Point>) {
          return gfx::Point(static_cast<float>(op(av.x, bv.x)), static_cast<float>(op(av.y, bv.y)));
        } else if constexpr (std::is_same_v<T, gfx::Size>) {
          return gfx::Size(static_cast<float>(op(av.width, bv.width)),
                           static_cast<float>(op(av.height, bv.height)));
        } else if constexpr (std::is_same_v<T, gfx::Rect>) {
          return gfx::Rect(static_cast<float>(op(av.origin.x, bv.origin.x)),
                           static_cast<float>(op(av.origin.y, bv.origin.y)),
                           static_cast<float>(op(av.size.width, bv.size.width)),
                           static_cast<float>(op(av.size.height, bv.size.height)));
        } else if constexpr (std::is_same_v<T, gfx::Color>) {
          return gfx::Color(static_cast<float>(op(av.r, bv.r)), static_cast<float>(op(av.g, bv.g)),
                            static_cast<float>(op(av.b, bv.b)), static_cast<float>(op(av.a, bv.a)));
        } else {
          // b applied after a; the difference undoes b.
          if (subtract) return bv.isInvertible() ? av.concat(bv.invert()) : av;
          // Order matters here, as matrices do not commute: a stays on the left, as in the
          // difference, so adding b to a difference taken with an invertible b leads back to a.
          return av.concat(bv);
        }
      },
      a.storage());
}
}  // namespace

AnimationValue AnimationValue::add(const AnimationValue& a, const AnimationValue& b) {
  return combine(a, b, [](double x, double y) { return x + y; }, false);
}

AnimationValue AnimationValue::subtract(const AnimationValue& a, const AnimationValue& b) {
  return combine(a, b, [](double x, double y) { return x - y; }, true);
}

}  // namespace ui
