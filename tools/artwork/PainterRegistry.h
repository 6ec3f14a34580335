// Pictures that are easier to draw in code than to write as SVG, named from the manifest.
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>
#include <vector>

namespace artwork {

// Draws into (0, 0, width, height) of the context's user space, in points; argument is the
// manifest's (a sheet cell's index unless given).
using Painter = void (*)(cairo_t* cr, double width, double height, int argument);

class PainterRegistry {
 public:
  // nullptr for an unknown name.
  static Painter find(std::string_view name);
  static std::vector<std::string> names();
};

}  // namespace artwork
