// The camera mode's cuts: the still's square (what the viewfinder framed through the preview's
// aspect fill), and the crop editor's layout and cut of a picked photo. Pure sums, clamped.
#pragma once

#include <optional>

#include "Platform/Graphics/Geometry.h"

namespace SonoframeCrop {

// The square of a frame (pixels) that the viewfinder shows when the frame fills the whole view
// (points) with its aspect kept and the excess cropped; held inside the frame.
gfx::Rect stillSquare(gfx::Size frame, gfx::Size view, const gfx::Rect& viewfinder);

struct EditorLayout {
  float side = 0;          // s: the square, the editor's width in whole points
  float squareTop = 0;     // y0
  gfx::Size scaled;        // the photo scaled so its shorter side is s
  float maximumZoom = 1;   // one photo point per screen point at the largest zoom
  gfx::Point offset;       // the middle of the photo in the square
};
EditorLayout editorLayout(gfx::Size editor, gfx::Size photo);

// The part of the photo (its points) under the square at a zoom: (k·ox, k·oy, c, c), k = maximum
// zoom / zoom, c = k·s whole; cut to the photo. Nullopt when nothing of the photo is left.
std::optional<gfx::Rect> cropRect(gfx::Point offset, float zoom, float maximumZoom, float side, gfx::Size photo);

}  // namespace SonoframeCrop
