// The orientation tag of a JPEG's EXIF block, and the turn that makes such a picture upright.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/Graphics/Image.h"

namespace dev {

// 1…8 as EXIF numbers them; 1 (as stored) for no EXIF, a damaged block or a value outside 1…8.
int exifOrientation(const std::uint8_t* bytes, std::size_t length);
// The picture turned and mirrored so that it shows as the camera saw it.
gfx::Image uprightImage(const gfx::Image& image, int orientation);

}  // namespace dev
