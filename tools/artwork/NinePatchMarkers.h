// Writes the one-pixel marker ring of nine-patch pictures and reads it back the way the loader does.
#pragma once

#include "PixelLayout.h"

#include <array>
#include <cstdint>
#include <vector>

namespace artwork {

// The coverage of a picture, top row first: all the loader looks at in a marker ring.
struct AlphaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> alpha;
  std::uint8_t at(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }
};

class NinePatchMarkers {
 public:
  // Clears the outer ring of a premultiplied ARGB32 buffer and marks the runs opaque black.
  static void write(std::uint32_t* pixels, int strideWords, int width, int height, const SideRuns& runs);

  // Every marked run of each side, counted inside the ring.
  static SideRuns readRuns(const AlphaImage& image);

  // The loader's scans: caps from the top row and left column, content from the bottom row and
  // right column, [left, top, right, bottom] in points at the given scale.
  static std::array<double, 4> capSizes(const AlphaImage& image, double scale);
  static std::array<double, 4> contentSizes(const AlphaImage& image, double scale);

  // Ring pixels that are neither clear nor an opaque mark, and marked corners: picture that leaked
  // into the ring would be read as marks.
  static int strayRingPixels(const AlphaImage& image);
};

}  // namespace artwork
