// The photo library: a pictures folder of JPEG and PNG files. Photos are read upright (by their
// EXIF orientation) and saved as "Sonoframe YYYY-MM-DD HH.MM.SS.jpg", never over an existing file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Graphics/Image.h"

namespace dev {

class PhotoLibrary {
 public:
  static constexpr int kJpegQuality = 80;

  // The shared pictures folder (core::Paths::picturesFolder()).
  PhotoLibrary();
  explicit PhotoLibrary(std::string folder) : mFolder(std::move(folder)) {}

  const std::string& folder() const { return mFolder; }
  // "Sonoframe 2027-03-04 09.05.07.jpg" for a wall time, in local time; `copy` ≥ 2 adds " 2" …
  static std::string fileNameFor(double wallTime, int copy = 1);

  // Writes the picture as a JPEG under the name for `wallTime` (or the first free copy of it),
  // whole or not at all; the path written, or nullopt when the folder or the file cannot be written.
  std::optional<std::string> save(const gfx::Image& image, double wallTime, int quality = kJpegQuality) const;
  // The pictures in the folder (PNG and JPEG), by name.
  std::vector<std::string> photos() const;
  // Null for a damaged or missing file.
  static gfx::Image loadUpright(const std::string& path);

 private:
  std::string mFolder;
};

}  // namespace dev
