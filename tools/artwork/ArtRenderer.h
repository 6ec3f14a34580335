// Draws one manifest entry at one density into pixels and writes its PNG file.
#pragma once

#include "ArtManifest.h"
#include "PixelLayout.h"

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string>

namespace artwork {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

class ArtRenderer {
 public:
  explicit ArtRenderer(std::filesystem::path artDir) : mArtDir(std::move(artDir)) {}

  // The finished picture, marker ring included; nullptr with a message on failure.
  SurfacePtr draw(const ArtEntry& entry, const Density& density, std::string& error) const;
  // Draws and writes the file through a temporary name, so a half-written file never appears.
  bool write(const ArtEntry& entry, const Density& density, const std::filesystem::path& file,
             std::string& error) const;

 private:
  std::filesystem::path mArtDir;
};

}  // namespace artwork
