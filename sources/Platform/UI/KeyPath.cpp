// Key paths of layer properties.
#include "Platform/UI/KeyPath.h"

#include <array>
#include <utility>

namespace ui {

namespace {
// Maps dotted names to a layer property and a part of it, then reads or writes that part on a
// LayerState. One table serves both directions: parse looks up by name, and KeyPath::name looks up
// by property and part. read and write switch over the same properties, so a new property needs a
// case in each, and a table row if it is to be found by name. Transforms are the special case, as
// rotation and scale exist only after the matrix is decomposed.
struct Entry {
  std::string_view name;
  LayerProperty property;
  KeyPath::Part part;
};
using P = KeyPath::Part;
// Order matters where two names share a property and part. "transform.rotation" comes before
// "transform.rotation.z", so a path parsed from either gives back the shorter name.
constexpr std::array kNames = {
    Entry{"position", LayerProperty::Position, P::Whole},
    Entry{"position.x", LayerProperty::Position, P::X},
    Entry{"position.y", LayerProperty::Position, P::Y},
    Entry{"bounds", LayerProperty::Bounds, P::Whole},
    Entry{"bounds.origin", LayerProperty::Bounds, P::Origin},
    Entry{"bounds.size", LayerProperty::Bounds, P::Size},
    Entry{"bounds.size.width", LayerProperty::Bounds, P::Width},
    Entry{"bounds.size.height", LayerProperty::Bounds, P::Height},
    Entry{"anchorPoint", LayerProperty::AnchorPoint, P::Whole},
    Entry{"anchorPoint.x", LayerProperty::AnchorPoint, P::X},
    Entry{"anchorPoint.y", LayerProperty::AnchorPoint, P::Y},
    Entry{"transform", LayerProperty::Transform, P::Whole},
    Entry{"transform.rotation", LayerProperty::Transform, P::Rotation},
    Entry{"transform.rotation.z", LayerProperty::Transform, P::Rotation},
    Entry{"transform.scale", LayerProperty::Transform, P::Scale},
    Entry{"transform.scale.x", LayerProperty::Transform, P::ScaleX},
    Entry{"transform.scale.y", LayerProperty::Transform, P::ScaleY},
    Entry{"transform.translation", LayerProperty::Transform, P::Translation},
    Entry{"transform.translation.x", LayerProperty::Transform, P::TranslationX},
    Entry{"transform.translation.y", LayerProperty::Transform, P::TranslationY},
    Entry{"opacity", LayerProperty::Opacity, P::Whole},
    Entry{"backgroundColor", LayerProperty::BackgroundColor, P::Whole},
    Entry{"borderColor", LayerProperty::BorderColor, P::Whole},
    Entry{"borderWidth", LayerProperty::BorderWidth, P::Whole},
    Entry{"cornerRadius", LayerProperty::CornerRadius, P::Whole},
    Entry{"shadowColor", LayerProperty::ShadowColor, P::Whole},
    Entry{"shadowOffset", LayerProperty::ShadowOffset, P::Whole},
    Entry{"shadowRadius", LayerProperty::ShadowRadius, P::Whole},
    Entry{"shadowOpacity", LayerProperty::ShadowOpacity, P::Whole},
};

// Narrows the double that an animation value carries to the float used by most of the state's
// fields.
float f(double v) { return static_cast<float>(v); }
}  // namespace

std::optional<KeyPath> KeyPath::parse(std::string_view name) {
  for (const auto& e : kNames) {
    // The whole name has to match, case included; a prefix such as "bounds.size.w" finds nothing.
    if (e.name == name) return KeyPath(e.property, e.part);
  }
  return std::nullopt;
}

std::string KeyPath::name() const {
  for (const auto& e : kNames) {
    if (e.property == mProperty && e.part == mPart) return std::string(e.name);
  }
  // Reached for pairs that can be constructed but have no row, such as ShadowOffset with
  // Part::Width.
  return {};
}

// The kind of the result depends on the part as well as the property: "position" gives a point and
// "position.x" a number. write expects the same kinds, so a point, size, rectangle, colour or
// transform read through a path can be written back through it.
AnimationValue KeyPath::read(const LayerState& s) const {
  switch (mProperty) {
    case LayerProperty::Position:
    case LayerProperty::AnchorPoint: {
      gfx::Point p = mProperty == LayerProperty::Position ? s.position : s.anchorPoint;
      if (mPart == Part::X) return p.x;
      if (mPart == Part::Y) return p.y;
      return p;
    }
    case LayerProperty::Bounds:
      switch (mPart) {
        case Part::Origin: return s.bounds.origin;
        case Part::Size: return s.bounds.size;
        case Part::Width: return s.bounds.size.width;
        case Part::Height: return s.bounds.size.height;
        // Whole ends here, and so does a part that means nothing for bounds, such as Rotation.
        default: return s.bounds;
      }
    case LayerProperty::Transform: {
      if (mPart == Part::Whole) return s.transform;
      // Translation comes straight from the matrix, so these parts are answered before the
      // decomposition below.
      if (mPart == Part::TranslationX) return s.transform.tx;
      if (mPart == Part::TranslationY) return s.transform.ty;
      if (mPart == Part::Translation) return gfx::Size(f(s.transform.tx), f(s.transform.ty));
      auto d = DecomposedTransform::from(s.transform);
      if (mPart == Part::Rotation) return d.angle;
      if (mPart == Part::ScaleX) return d.sx;
      if (mPart == Part::ScaleY) return d.sy;
      // One number has to stand for both factors, so this is their mean: sx = 2 and sy = 1 read as
      // 1.5.
      return (d.sx + d.sy) / 2;
    }
    // From here on, properties without parts ignore mPart; only the shadow offset looks at it.
    case LayerProperty::Opacity: return s.opacity;
    case LayerProperty::BackgroundColor: return s.backgroundColor;
    case LayerProperty::BorderColor: return s.borderColor;
    case LayerProperty::BorderWidth: return s.borderWidth;
    case LayerProperty::CornerRadius: return s.cornerRadius;
    case LayerProperty::ShadowColor: return s.shadowColor;
    case LayerProperty::ShadowOffset:
      if (mPart == Part::Width) return s.shadowOffset.width;
      if (mPart == Part::Height) return s.shadowOffset.height;
      return s.shadowOffset;
    case LayerProperty::ShadowRadius: return s.shadowRadius;
    case LayerProperty::ShadowOpacity: return s.shadowOpacity;
  }
  return {};
}

void KeyPath::write(LayerState& s, const AnimationValue& v) const {
  // Runs the setter only when the value holds a double, which gives the numeric parts one shared
  // kind check.
  auto number = [&](auto&& set) {
    if (v.is<double>()) set(v.number());
  };
  switch (mProperty) {
    case LayerProperty::Position:
    case LayerProperty::AnchorPoint: {
      // A reference, unlike the copy in read, so that the assignments below reach the state
      // itself.
      gfx::Point& p = mProperty == LayerProperty::Position ? s.position : s.anchorPoint;
      if (mPart == Part::X) number([&](double x) { p.x = f(x); });
      else if (mPart == Part::Y) number([&](double y) { p.y = f(y); });
      else if (v.is<gfx::Point>()) p = v.point();
      return;
    }
    case LayerProperty::Bounds:
      switch (mPart) {
        case Part::Origin:
          if (v.is<gfx::Point>()) s.bounds.origin = v.point();
          return;
        case Part::Size:
          if (v.is<gfx::Size>()) s.bounds.size = v.size();
          return;
        case Part::Width: number([&](double w) { s.bounds.size.width = f(w); }); return;
        case Part::Height: number([&](double h) { s.bounds.size.height = f(h); }); return;
        default:
          if (v.is<gfx::Rect>()) s.bounds = v.rect();
          return;
      }
    case LayerProperty::Transform: {
      if (mPart == Part::Whole) {
        if (v.is<gfx::AffineTransform>()) s.transform = v.transform();
        return;
      }
      // Sets the matrix entry directly, so the rotation and scale entries stay exactly as they
      // were.
      if (mPart == Part::TranslationX) { number([&](double x) { s.transform.tx = x; }); return; }
      if (mPart == Part::TranslationY) { number([&](double y) { s.transform.ty = y; }); return; }
      if (mPart == Part::Translation) {
        if (v.is<gfx::Size>()) {
          s.transform.tx = v.size().width;
          s.transform.ty = v.size().height;
        }
        return;
      }
      // Checked before decomposing, so a value of the wrong kind leaves the matrix untouched
      // instead of rebuilding it with rounding.
      if (!v.is<double>()) return;
      // The matrix has no single entry for an angle or a scale, so it is taken apart, one
      // component is replaced and the whole is composed again from the others as read.
      auto d = DecomposedTransform::from(s.transform);
      double x = v.number();
      if (mPart == Part::Rotation) d.angle = x;
      else if (mPart == Part::ScaleX) d.sx = x;
      else if (mPart == Part::ScaleY) d.sy = x;
      else d.sx = d.sy = x;
      s.transform = d.compose();
      return;
    }
    // Stored as given, with no clamping to a range here; the same holds for the widths and radii
    // below.
    case LayerProperty::Opacity: number([&](double x) { s.opacity = f(x); }); return;
    case LayerProperty::BackgroundColor:
      if (v.is<gfx::Color>()) s.backgroundColor = v.color();
      return;
    case LayerProperty::BorderColor:
      if (v.is<gfx::Color>()) s.borderColor = v.color();
      return;
    case LayerProperty::BorderWidth: number([&](double x) { s.borderWidth = f(x); }); return;
    case LayerProperty::CornerRadius: number([&](double x) { s.cornerRadius = f(x); }); return;
    case LayerProperty::ShadowColor:
      if (v.is<gfx::Color>()) s.shadowColor = v.color();
      return;
    case LayerProperty::ShadowOffset:
      if (mPart == Part::Width) number([&](double x) { s.shadowOffset.width = f(x); });
      else if (mPart == Part::Height) number([&](double x) { s.shadowOffset.height = f(x); });
      else if (v.is<gfx::Size>()) s.shadowOffset = v.size();
      return;
    case LayerProperty::ShadowRadius: number([&](double x) { s.shadowRadius = f(x); }); return;
    case LayerProperty::ShadowOpacity: number([&](double x) { s.shadowOpacity = f(x); }); return;
  }
}

}  // namespace ui
