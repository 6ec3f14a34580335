// PNG and JPEG coding between bytes and cairo ARGB32 surfaces (internal to the graphics layer).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Platform/Graphics/Image.h"

typedef struct _cairo_surface cairo_surface_t;

namespace gfx {

// Limits that keep a hostile header from asking for gigabytes.
constexpr int kMaxImageSide = 16384;
constexpr long long kMaxImagePixels = 64ll * 1024 * 1024;
constexpr long long kMaxImageFileBytes = 256ll * 1024 * 1024;

bool isPngSignature(const std::uint8_t* bytes, std::size_t length);
bool isJpegSignature(const std::uint8_t* bytes, std::size_t length);
// A new ARGB32 surface (owned by the caller), or nullptr for damaged or oversized input.
cairo_surface_t* decodePng(const std::uint8_t* bytes, std::size_t length);
cairo_surface_t* decodeJpeg(const std::uint8_t* bytes, std::size_t length);
std::vector<std::uint8_t> encodePng(cairo_surface_t* surface);
// Colours composed over black (JPEG has no alpha).
std::vector<std::uint8_t> encodeJpeg(cairo_surface_t* surface, int quality);

// cairo's filter for a quality (an int to keep cairo.h out of this header).
int cairoFilterValue(FilterQuality quality);

}  // namespace gfx
