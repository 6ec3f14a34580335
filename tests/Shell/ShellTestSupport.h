// Helpers of the shell's view-kit tests: a bundle of hand-made pictures, the device the image
// loader sees, solid and marked pictures, and pixel probes in points.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Common/Extensions/ImageExtensions.h"
#include "Common/UIDeviceHardware.h"
#include "Core/TempDir.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Image.h"

namespace shelltest {

using TempDir = TempPath;

// The image loader pointed at a folder of our own, on a phone of our choosing; the loader's
// previous setup and the device source come back afterwards.
class LoaderScope {
 public:
  LoaderScope(const std::filesystem::path& bundle, const std::string& model, float scale, float width = 375)
      : mSaved(imageLoaderConfig()) {
    use(bundle, model, scale, width);
  }
  ~LoaderScope() {
    UIDeviceHardware::setPlatformSource({});
    setImageLoaderConfig(mSaved);
  }
  void use(const std::filesystem::path& bundle, const std::string& model, float scale, float width = 375) {
    UIDeviceHardware::setPlatformSource([model] { return model; });
    setImageLoaderConfig({bundle.string(), scale, width});
  }

 private:
  ImageLoaderConfig mSaved;
};

inline gfx::Image solid(gfx::Size size, gfx::Color c, float scale = 2) {
  gfx::OffscreenCanvas canvas(size, scale);
  canvas.setFillColor(c);
  canvas.fillRect({0, 0, size.width, size.height});
  return canvas.takeImage();
}

// Straight RGBA pixels, rows top first; `paint(x, y)` gives each pixel.
template <typename F>
gfx::Image pixels(int width, int height, float scale, F paint) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * 4, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const gfx::Image::RGBA8 p = paint(x, y);
      std::uint8_t* o = &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
      o[0] = p.r;
      o[1] = p.g;
      o[2] = p.b;
      o[3] = p.a;
    }
  }
  return gfx::Image::fromRGBA(width, height, bytes.data(), width * 4, scale);
}

inline constexpr gfx::Image::RGBA8 kClear{0, 0, 0, 0};
inline constexpr gfx::Image::RGBA8 kMark{0, 0, 0, 255};
inline constexpr gfx::Image::RGBA8 kRed{255, 0, 0, 255};
inline constexpr gfx::Image::RGBA8 kGreen{0, 255, 0, 255};
inline constexpr gfx::Image::RGBA8 kBlue{0, 0, 255, 255};
inline constexpr gfx::Image::RGBA8 kYellow{255, 255, 0, 255};

// Marked runs of a nine-patch border, as pixel ranges [from, to) in picture coordinates.
struct Runs {
  std::vector<std::pair<int, int>> top, left, bottom, right;
};

inline bool within(int v, const std::vector<std::pair<int, int>>& runs) {
  for (auto [from, to] : runs) {
    if (v >= from && v < to) return true;
  }
  return false;
}

// A picture of width × height pixels whose outer ring carries the runs and whose inside is
// `inside(x, y)` (coordinates inside the ring, from 0).
template <typename F>
gfx::Image ninePatch(int width, int height, float scale, const Runs& runs, F inside) {
  return pixels(width, height, scale, [&](int x, int y) -> gfx::Image::RGBA8 {
    const bool cornerX = x == 0 || x == width - 1, cornerY = y == 0 || y == height - 1;
    if (cornerX && cornerY) return kClear;
    if (y == 0) return within(x, runs.top) ? kMark : kClear;
    if (y == height - 1) return within(x, runs.bottom) ? kMark : kClear;
    if (x == 0) return within(y, runs.left) ? kMark : kClear;
    if (x == width - 1) return within(y, runs.right) ? kMark : kClear;
    return inside(x - 1, y - 1);
  });
}

inline gfx::Image ninePatch(int width, int height, float scale, const Runs& runs) {
  return ninePatch(width, height, scale, runs, [](int, int) { return kRed; });
}

// The pixel under a point of a picture (points times its scale, floored).
inline gfx::Image::RGBA8 at(const gfx::Image& image, float x, float y) {
  return image.pixel(static_cast<int>(std::floor(x * image.scale())), static_cast<int>(std::floor(y * image.scale())));
}

inline void save(const gfx::Image& image, const std::filesystem::path& file) {
  ASSERT_TRUE(image.saveFile(file.string(), gfx::ImageFormat::Png)) << file;
}

}  // namespace shelltest

namespace gfx {
inline std::ostream& operator<<(std::ostream& os, const Image::RGBA8& p) {
  return os << "rgba(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}
}  // namespace gfx
