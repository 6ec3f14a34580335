// One loaded SVG source, drawn with librsvg into a cairo context.
#pragma once

#include "ArtManifest.h"

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

typedef struct _RsvgHandle RsvgHandle;

namespace artwork {

class SvgDocument {
 public:
  static std::unique_ptr<SvgDocument> open(const std::filesystem::path& file, std::string& error);
  ~SvgDocument();
  SvgDocument(const SvgDocument&) = delete;
  SvgDocument& operator=(const SvgDocument&) = delete;

  // The document's own size in user units (its width and height, else its viewBox).
  std::optional<PointSize> size() const;
  // Fits the whole document into (0, 0, width, height) of the context's user space.
  bool render(cairo_t* cr, double width, double height, std::string& error) const;

 private:
  explicit SvgDocument(RsvgHandle* handle) : mHandle(handle) {}
  RsvgHandle* mHandle = nullptr;
};

}  // namespace artwork
