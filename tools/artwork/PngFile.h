// Reading back written pictures: their header and their coverage.
#pragma once

#include "NinePatchMarkers.h"

#include <cairo.h>

#include <filesystem>
#include <optional>

namespace artwork {

struct PngHeader {
  int width = 0;
  int height = 0;
  int bitDepth = 0;
  int colourType = 0;  // 6: RGBA
  bool isRgba8() const { return bitDepth == 8 && colourType == 6; }
};

class PngFile {
 public:
  static std::optional<PngHeader> header(const std::filesystem::path& file);
  static std::optional<AlphaImage> alpha(const std::filesystem::path& file);
  static AlphaImage alphaOf(cairo_surface_t* imageSurface);
};

}  // namespace artwork
