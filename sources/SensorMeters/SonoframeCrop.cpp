// The cuts' sums.
#include "SensorMeters/SonoframeCrop.h"

#include <algorithm>
#include <cmath>

namespace SonoframeCrop {

namespace {
// Converts squares on the screen into rectangles of the picture beneath, undoing the scale and
// offset it is shown with. editorLayout supplies the side, the largest zoom and the starting
// offset that cropRect later takes back. Both cuts end in clampTo, which limits each edge
// separately, so a square reaching outside comes back smaller rather than shifted.
gfx::Rect clampTo(gfx::Rect r, gfx::Size bounds) {
  const float x0 = std::clamp(r.minX(), 0.f, bounds.width), y0 = std::clamp(r.minY(), 0.f, bounds.height);
  const float x1 = std::clamp(r.maxX(), 0.f, bounds.width), y1 = std::clamp(r.maxY(), 0.f, bounds.height);
  return {x0, y0, x1 - x0, y1 - y0};
}
bool finite(float v) { return std::isfinite(v); }
}  // namespace

// A 1000 × 2000 frame in a 500 × 800 view gets k = 0.5 and oy = -100, so a viewfinder of side 500
// at y = 150 becomes a square of side 1000 at y = 500.
gfx::Rect stillSquare(gfx::Size frame, gfx::Size view, const gfx::Rect& viewfinder) {
  if (!(frame.width > 0 && frame.height > 0 && view.width > 0 && view.height > 0)) return {};
  const float k = std::max(view.width / frame.width, view.height / frame.height);
  const float ox = (view.width - frame.width * k) / 2, oy = (view.height - frame.height * k) / 2;
  const gfx::Rect r{(viewfinder.minX() - ox) / k, (viewfinder.minY() - oy) / k, viewfinder.size.width / k,
                    viewfinder.size.height / k};
  return clampTo(r, frame);
}

EditorLayout editorLayout(gfx::Size editor, gfx::Size photo) {
  EditorLayout l;
  l.side = std::trunc(editor.width);
  l.squareTop = std::trunc((editor.height - l.side) / 2);
  if (!(photo.width > 0 && photo.height > 0) || l.side <= 0) return l;
  const float s = l.side;
  if (photo.width < photo.height) {
    l.scaled = {s, std::trunc(s * photo.height / photo.width)};
    l.offset = {0, std::trunc((l.scaled.height - s) / 2)};
  } else {
    l.scaled = {std::trunc(s * photo.width / photo.height), s};
    l.offset = {std::trunc((l.scaled.width - s) / 2), 0};
  }
  // A photo smaller than the square keeps a largest zoom of 1.
  l.maximumZoom = std::max(1.f, std::min(photo.width, photo.height) / s);
  return l;
}

std::optional<gfx::Rect> cropRect(gfx::Point offset, float zoom, float maximumZoom, float side, gfx::Size photo) {
  if (!(zoom > 0) || !finite(maximumZoom) || !finite(offset.x) || !finite(offset.y) || !(side > 0)) {
    return std::nullopt;
  }
  // For a 3000 × 2000 photo and side 375 the largest zoom is 5.333…: zoom 1 cuts 2000, zoom 2 cuts
  // 1000.
  const float k = maximumZoom / zoom;
  // Whole points, with a hair's room so 5.333… × 375 counts as the 2000 it stands for.
  const float c = std::floor(k * side + 1e-3f);
  const gfx::Rect r = clampTo({k * offset.x, k * offset.y, c, c}, photo);
  if (r.size.width <= 0 || r.size.height <= 0) return std::nullopt;
  return r;
}

}  // namespace SonoframeCrop
