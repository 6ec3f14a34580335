// Recognising software OpenGL renderers by the name the driver reports.
#include "Platform/Host/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace host {

bool isSoftwareRasteriser(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

}  // namespace host
