// Recognising software OpenGL renderers by the name the driver reports.
#include "Platform/Host/RendererChoice.h"

#include <algorithm>
#include <cmath>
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

FrameFit fitFrame(int frameW, int frameH, int areaW, int areaH) {
  if (frameW <= 0 || frameH <= 0 || areaW <= 0 || areaH <= 0) return {};
  FrameFit f;
  // Whichever side runs out first sets the scale; the other is rounded from it.
  if (static_cast<long long>(areaW) * frameH <= static_cast<long long>(areaH) * frameW) {
    f.w = areaW;
    f.h = std::max(1, static_cast<int>(std::lround(static_cast<double>(frameH) * areaW / frameW)));
  } else {
    f.h = areaH;
    f.w = std::max(1, static_cast<int>(std::lround(static_cast<double>(frameW) * areaH / frameH)));
  }
  f.w = std::min(f.w, areaW);
  f.h = std::min(f.h, areaH);
  f.x = (areaW - f.w) / 2;
  f.y = (areaH - f.h) / 2;
  return f;
}

}  // namespace host
