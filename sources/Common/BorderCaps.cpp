// Reads the bubble picture's marker rows.
#include "Common/BorderCaps.h"

// Turns two rows of marker pixels into lengths in points. read reduces a picture's first and last
// rows to flags and passes them to scan, which walks the top row through four marked or unmarked
// changes and stops at the first mark in the bottom row.
BorderCaps BorderCaps::scan(const std::vector<bool>& topRow, const std::vector<bool>& bottomRow, float scale) {
  BorderCaps caps;
  if (!(scale > 0)) return caps;
  const int width = static_cast<int>(topRow.size());
  if (width >= 2) {
    int state = 0;
    // i counts from the pixel after the left corner, and the last pixel is never read. At scale 2,
    // a run on pixels 5 and 6 gives c0 = 4 / 2 = 2 and c1 = 6 / 2 = 3.
    for (int i = 0; i <= width - 3 && state < 4; ++i) {
      const bool marked = topRow[static_cast<size_t>(i) + 1];
      const float at = static_cast<float>(i) / scale;
      if (state == 0 && marked) {
        caps.c0 = at;
        state = 1;
      } else if (state == 1 && !marked) {
        caps.c1 = at;
        state = 2;
      } else if (state == 2 && marked) {
        caps.c2 = at;
        state = 3;
      } else if (state == 3 && !marked) {
        caps.c3 = at;
        state = 4;
      }
    }
  }
  const int bottomWidth = static_cast<int>(bottomRow.size());
  for (int i = 0; i <= bottomWidth - 3; ++i) {
    if (bottomRow[static_cast<size_t>(i) + 1]) {
      caps.content = static_cast<float>(i) / scale;
      break;
    }
  }
  return caps;
}

BorderCaps BorderCaps::read(const gfx::Image& picture) {
  if (picture.isNull()) return {};
  const int w = picture.pixelWidth(), h = picture.pixelHeight();
  std::vector<bool> top(static_cast<size_t>(w)), bottom(static_cast<size_t>(w));
  for (int x = 0; x < w; ++x) {
    top[static_cast<size_t>(x)] = picture.pixel(x, 0).a != 0;
    bottom[static_cast<size_t>(x)] = picture.pixel(x, h - 1).a != 0;
  }
  return scan(top, bottom, picture.scale());
}
