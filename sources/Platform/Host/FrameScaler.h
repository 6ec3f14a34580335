// Putting the phone's frame on a window surface of another size: each window pixel takes the
// frame's colour at its own centre, mixed from the four nearest frame pixels. A part of the window
// comes out exactly as it would in a pass over the whole of it, so after a change only the window
// pixels that can see the change need doing.
#pragma once

#include <cstdint>

#include "Platform/Host/RendererChoice.h"

namespace host {

struct PixelArea {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) × [y0, y1)
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The window pixels of `fit` that can see the frame pixels `changed` (a frame-pixel area).
PixelArea windowAreaSeeing(const FrameFit& fit, int frameW, int frameH, const PixelArea& changed);

// Fills the window pixels of `area` (clipped to the fit) from the frame. Both are 0xAARRGGBB words,
// `frameStride` and `windowStride` in words; the window pixels are written opaque.
void scaleFrameArea(const std::uint32_t* frame, int frameStride, int frameW, int frameH, std::uint32_t* window,
                    int windowStride, const FrameFit& fit, const PixelArea& area);

}  // namespace host
