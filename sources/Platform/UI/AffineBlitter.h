// Draws a picture under any affine map straight into the pixels of a cairo image target.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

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
  // The runs of fully opaque pixels in each row of a picture: where nothing beneath it shows.
  struct OpaqueRows {
    static OpaqueRows of(const gfx::Image& image);
    int width = 0, height = 0;
    std::vector<std::uint32_t> rowStart;    // per row, its first run; then one past the last run
    std::vector<std::pair<int, int>> runs;  // [begin, end) in pixels
  };
  // A picture that is drawn later, unscaled, with its top left corner at device pixel (x, y):
  // what it covers need not be drawn.
  struct Cover {
    const OpaqueRows* rows;
    int x, y;
  };

  // Draws `image` (its pixel space mapped to device pixels by `pixelToDevice`) with an alpha,
  // leaving out what `covers` hide. False, and nothing drawn, when the target or the clip is not
  // one it handles.
  static bool draw(cairo_t* cr, const gfx::Image& image, const gfx::AffineTransform& pixelToDevice,
                   float alpha, const std::vector<Cover>& covers = {});
};

}  // namespace ui
