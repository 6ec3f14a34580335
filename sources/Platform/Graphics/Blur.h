// Soft shadows and glows: an image's coverage blurred with an approximate Gaussian and tinted.
#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"

namespace gfx {

// The alpha of `src` blurred by three box blurs approximating a Gaussian of standard deviation
// `sigmaPixels` (below 0.3 pixels it is not blurred), filled with `color` (its own alpha applied
// too). Same pixel size and scale as `src`.
Image blurredTint(const Image& src, double sigmaPixels, Color color);

}  // namespace gfx
