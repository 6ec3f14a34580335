// Draws a picture under any affine map straight into the pixels of a cairo image target.
#pragma once

#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/Image.h"

typedef struct _cairo cairo_t;

namespace ui {

// Source-over with bilinear sampling and soft (sampled) edges, written for turned pictures in
// motion: several times cheaper than cairo's general transformed path. It draws only where it
// can be exact about cairo's state: an ARGB32 image target (also a group), a clip made of
// rectangles, the source-over operator; otherwise it draws nothing and says so.
class AffineBlitter {
 public:
  // Draws `image` (its pixel space mapped to device pixels by `pixelToDevice`) with an alpha.
  // False, and nothing drawn, when the target or the clip is not one it handles.
  static bool draw(cairo_t* cr, const gfx::Image& image, const gfx::AffineTransform& pixelToDevice, float alpha);
};

}  // namespace ui
