// An immutable bitmap: premultiplied ARGB32 pixels, top row first, plus a scale (pixels per point).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace gfx {

enum class ImageFormat { Png, Jpeg };

// How drawing and scaling resample pixels.
enum class FilterQuality {
  Nearest,  // hard pixels: pixel art, exact copies
  Fast,     // bilinear
  Good,     // cairo's good filter: box-filtered when shrinking, bilinear when growing
  Best,
};

// Copies are cheap: they share the pixel buffer, which nobody changes after construction.
// A null image (default) has no pixels; every operation on it gives a null image.
class Image {
 public:
  Image() = default;

  // A transparent image of the given pixel size (0×0 or negative gives a null image).
  static Image blank(int pixelWidth, int pixelHeight, float scale = 1);
  // Copies premultiplied ARGB32 pixels (native endian uint32, alpha in the top byte).
  static Image fromPremultipliedARGB(int pixelWidth, int pixelHeight, const std::uint32_t* pixels,
                                     int strideBytes, float scale = 1);
  // Copies straight RGBA bytes (R, G, B, A per pixel, rows top first).
  static Image fromRGBA(int pixelWidth, int pixelHeight, const std::uint8_t* bytes, int strideBytes,
                        float scale = 1);
  // Takes over a cairo image surface (ARGB32 or RGB24; others are converted). The surface must not
  // be drawn into afterwards by the caller. The image adds its own reference.
  static Image fromCairoSurface(cairo_surface_t* surface, float scale = 1);

  // PNG or JPEG, recognised by their signatures. A damaged or unknown file gives a null image.
  static Image decode(const std::uint8_t* bytes, std::size_t length, float scale = 1);
  static Image decode(const std::vector<std::uint8_t>& bytes, float scale = 1) {
    return decode(bytes.data(), bytes.size(), scale);
  }
  static Image loadFile(const std::string& path, float scale = 1);

  // Empty on failure. JPEG quality 1…100; JPEG has no alpha: the pixels are composed over black.
  std::vector<std::uint8_t> encode(ImageFormat format, int jpegQuality = 90) const;
  // Written through a temporary file and renamed, so a failed write leaves no half file.
  bool saveFile(const std::string& path, ImageFormat format, int jpegQuality = 90) const;

  bool isNull() const { return !mData; }
  explicit operator bool() const { return !isNull(); }
  int pixelWidth() const;
  int pixelHeight() const;
  float scale() const { return mScale; }
  // Size in points: pixels / scale.
  Size size() const;
  // Same pixels, another scale (the name stays).
  Image withScale(float scale) const;

  // The name the picture was loaded by ("bubble.png", "sheet.png#3"); empty for pictures made in
  // code. Only the loader names pictures; every operation that makes new pixels drops the name.
  const std::string& name() const;
  Image named(std::string name) const;

  // Pixel access. Out-of-range coordinates read as transparent.
  std::uint32_t premultipliedPixel(int x, int y) const;
  // Unpremultiplied RGBA, components 0…255.
  struct RGBA8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const RGBA8&) const = default;
  };
  RGBA8 pixel(int x, int y) const;
  Color color(int x, int y) const;
  // Row access for fast readers: premultiplied ARGB32, `stride()` bytes per row.
  const std::uint8_t* bytes() const;
  int stride() const;

  // A part of the pixels (in pixels), clipped to the image; empty → null. Keeps the scale.
  Image cropped(int x, int y, int width, int height) const;
  // Resampled to a pixel size, keeping the scale.
  Image scaledTo(int pixelWidth, int pixelHeight, FilterQuality quality = FilterQuality::Good) const;
  // Turned about the centre by degrees (positive = clockwise on screen) into the bounding box of the
  // turned image (pixel sizes rounded up, transparent corners). Multiples of 90° are exact copies.
  Image rotatedByDegrees(double degrees) const;
  Image flippedHorizontally() const;
  Image flippedVertically() const;
  // Coverage multiplied by alpha (0…1); colours kept.
  Image multipliedAlpha(float alpha) const;

  // The pixels as a cairo image surface without copying: valid while any copy of this image
  // lives. Use it as a source only. nullptr for a null image.
  cairo_surface_t* cairoSurface() const;

  // Same pixels (same buffer or equal contents) and scale.
  bool samePixels(const Image& other) const;

 private:
  struct Data;
  explicit Image(std::shared_ptr<const Data> data, float scale) : mData(std::move(data)), mScale(scale) {}
  std::shared_ptr<const Data> mData;
  float mScale = 1;
  // Shared, so copies stay cheap.
  std::shared_ptr<const std::string> mName;

  friend class OffscreenCanvas;
};

}  // namespace gfx
