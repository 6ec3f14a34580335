// librsvg behind a small owner: load errors become messages, never aborts.
#include "SvgDocument.h"

#include <librsvg/rsvg.h>

namespace artwork {

std::unique_ptr<SvgDocument> SvgDocument::open(const std::filesystem::path& file, std::string& error) {
  GError* err = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &err);
  if (!handle) {
    error = file.filename().string() + ": " + (err && err->message ? err->message : "cannot load");
    if (err) g_error_free(err);
    return nullptr;
  }
  // Physical units then count 72 to the inch: "pt" in a source is one point of the layout.
  rsvg_handle_set_dpi(handle, 72.0);
  return std::unique_ptr<SvgDocument>(new SvgDocument(handle));
}

SvgDocument::~SvgDocument() {
  if (mHandle) g_object_unref(mHandle);
}

std::optional<PointSize> SvgDocument::size() const {
  double w = 0, h = 0;
  if (rsvg_handle_get_intrinsic_size_in_pixels(mHandle, &w, &h) && w > 0 && h > 0) return PointSize{w, h};
  gboolean hasViewBox = FALSE;
  RsvgRectangle viewBox{};
  rsvg_handle_get_intrinsic_dimensions(mHandle, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
  if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) return PointSize{viewBox.width, viewBox.height};
  return std::nullopt;
}

bool SvgDocument::render(cairo_t* cr, double width, double height, std::string& error) const {
  RsvgRectangle viewport{0, 0, width, height};
  GError* err = nullptr;
  if (!rsvg_handle_render_document(mHandle, cr, &viewport, &err)) {
    error = err && err->message ? err->message : "cannot render";
    if (err) g_error_free(err);
    return false;
  }
  return true;
}

}  // namespace artwork
