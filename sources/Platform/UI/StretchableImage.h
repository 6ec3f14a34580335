// An image that stretches between caps.
#pragma once

#include "Platform/Graphics/Image.h"

namespace ui {

// An image that grows by stretching one point-wide column past its left cap and one point-high row
// below its top cap (a cap of 0 scales that direction as a whole).
struct StretchableImage {
  gfx::Image image;
  float leftCapWidth = 0;
  float topCapHeight = 0;

  StretchableImage() = default;
  StretchableImage(gfx::Image img, float leftCap = 0, float topCap = 0)
      : image(std::move(img)), leftCapWidth(leftCap), topCapHeight(topCap) {}

  bool isNull() const { return image.isNull(); }
  bool isStretchable() const { return leftCapWidth > 0 || topCapHeight > 0; }
  gfx::Size size() const { return image.size(); }
  // The image drawn at a size (points) into a new image at the scale.
  gfx::Image rendered(gfx::Size size, float scale) const;
};

}  // namespace ui
