// Names of animatable layer properties, read and written on a LayerState.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/UI/AnimationValue.h"
#include "Platform/UI/LayerState.h"

namespace ui {

enum class LayerProperty {
  Position,
  Bounds,
  AnchorPoint,
  Transform,
  Opacity,
  BackgroundColor,
  BorderColor,
  BorderWidth,
  CornerRadius,
  ShadowColor,
  ShadowOffset,
  ShadowRadius,
  ShadowOpacity,
};

// Names of animatable layer properties ("position.x", "transform.rotation.z", ...), read and written
// on a LayerState.
class KeyPath {
 public:
  enum class Part {
    Whole,
    X,             // position.x, anchorPoint.x
    Y,
    Origin,        // bounds.origin
    Size,          // bounds.size
    Width,         // bounds.size.width, shadowOffset.width
    Height,
    Rotation,      // transform.rotation(.z): the angle of the transform's rotation part
    Scale,         // transform.scale: both scale factors
    ScaleX,
    ScaleY,
    Translation,   // transform.translation: a size
    TranslationX,
    TranslationY,
  };

  constexpr KeyPath(LayerProperty p, Part part = Part::Whole) : mProperty(p), mPart(part) {}
  // Unknown names give nothing.
  static std::optional<KeyPath> parse(std::string_view name);
  std::string name() const;

  LayerProperty property() const { return mProperty; }
  Part part() const { return mPart; }

  AnimationValue read(const LayerState& s) const;
  // Values of the wrong kind are ignored.
  void write(LayerState& s, const AnimationValue& v) const;

  bool operator==(const KeyPath&) const = default;

 private:
  LayerProperty mProperty;
  Part mPart;
};

}  // namespace ui
