// PNG header parsing by hand (it is 33 fixed bytes) and decoding through cairo.
#include "PngFile.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace artwork {
namespace {

// Reads a picture back at two depths: its header from the first bytes without decoding, or its
// coverage from a cairo surface. The file route decodes into a surface, passes it to the same
// extraction that callers can use on a surface of their own, and then releases it. A file that
// fails gives nullopt, an unusable surface an empty image.
int bigEndian32(const unsigned char* p) {
  return static_cast<int>((std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) |
                          (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]));
}

}  // namespace

std::optional<PngHeader> PngFile::header(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Enough for the signature (8), chunk length and type (4 each), width and height (4 each), bit
  // depth and colour type; a shorter file fails the read.
  std::array<unsigned char, 26> b{};
  if (!in.read(reinterpret_cast<char*>(b.data()), b.size())) return std::nullopt;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (std::memcmp(b.data(), kSignature, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) {
    return std::nullopt;
  }
  return PngHeader{bigEndian32(b.data() + 16), bigEndian32(b.data() + 20), b[24], b[25]};
}

AlphaImage PngFile::alphaOf(cairo_surface_t* s) {
  AlphaImage img;
  if (!s || cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE) {
    return img;
  }
  // Finishes pending drawing, so the memory read below holds the final pixels.
  cairo_surface_flush(s);
  img.width = cairo_image_surface_get_width(s);
  img.height = cairo_image_surface_get_height(s);
  img.alpha.assign(static_cast<size_t>(img.width) * img.height, 0);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  const cairo_format_t format = cairo_image_surface_get_format(s);
  for (int y = 0; y < img.height; ++y) {
    // Rows are stepped by stride, which may be larger than the width in bytes.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < img.width; ++x) {
      std::uint8_t a = format == CAIRO_FORMAT_ARGB32 ? static_cast<std::uint8_t>(row[x] >> 24) : 255;
      img.alpha[static_cast<size_t>(y) * img.width + x] = a;
    }
  }
  return img;
}

std::optional<AlphaImage> PngFile::alpha(const std::filesystem::path& file) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
  std::optional<AlphaImage> out;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) out = alphaOf(s);
  // Cairo returns a surface object even on failure, so it is released on both paths.
  cairo_surface_destroy(s);
  return out;
}

}  // namespace artwork
