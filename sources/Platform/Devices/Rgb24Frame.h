// Packed RGB24 rows (as V4L2 hands them, each row possibly padded) into an opaque image.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/Graphics/Image.h"

namespace dev {

// Null when the sizes are not positive, a row is shorter than width × 3 bytes or the buffer
// holds fewer than height rows.
gfx::Image imageFromRgb24(const std::uint8_t* data, std::size_t length, int width, int height,
                          int bytesPerLine);

}  // namespace dev
