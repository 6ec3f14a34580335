// RGB24 to premultiplied ARGB32, row by row so padding is skipped.
#include "Platform/Devices/Rgb24Frame.h"

#include <vector>

namespace dev {

namespace {
// No capture device delivers more; a larger claim is a damaged header.
constexpr int kMaxSide = 16384;
}  // namespace

gfx::Image imageFromRgb24(const std::uint8_t* data, std::size_t length, int width, int height,
                          int bytesPerLine) {
  if (!data || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    return {};
  }
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  if (bytesPerLine < 0 || static_cast<std::size_t>(bytesPerLine) < rowBytes) return {};
  // The last row need not carry its padding.
  const std::size_t needed = static_cast<std::size_t>(bytesPerLine) * (height - 1) + rowBytes;
  if (length < needed) return {};
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = data + static_cast<std::size_t>(bytesPerLine) * y;
    std::uint32_t* out = pixels.data() + static_cast<std::size_t>(width) * y;
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = row + x * 3;
      out[x] = 0xff000000u | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
  }
  return gfx::Image::fromPremultipliedARGB(width, height, pixels.data(), width * 4);
}

}  // namespace dev
