// Which SDL renderer the window should draw with, from what the accelerated one turned out to be.
#pragma once

#include <string_view>

namespace host {

// True for the OpenGL renderers that are CPU rasterisers in disguise (Mesa's llvmpipe, softpipe
// and swrast, SwiftShader). On those, SDL's own software renderer does the same job without a
// rasteriser's thread pool and its memory.
bool isSoftwareRasteriser(std::string_view glRendererName);

// Where the phone's frame lands in a window area of the given pixel size: as large as fits whole,
// its shape kept, centred (the rest is bars). Empty for an empty area or frame.
struct FrameFit {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  bool unscaled(int frameW, int frameH) const { return w == frameW && h == frameH; }
  bool operator==(const FrameFit&) const = default;
  // A window pixel as a frame pixel (outside the frame it lies beyond the frame's edges).
  double frameX(double windowX, int frameW) const { return (windowX - x) * frameW / w; }
  double frameY(double windowY, int frameH) const { return (windowY - y) * frameH / h; }
};
FrameFit fitFrame(int frameW, int frameH, int areaW, int areaH);

}  // namespace host
