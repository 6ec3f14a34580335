// Linear gradient drawing.
#include "Platform/UI/GradientLayer.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Canvas.h"

namespace ui {

// Keeps colours, optional locations and two end points, and turns them into a clipped gradient
// fill when the layer draws. The points stay in unit coordinates until then, so they follow the
// bounds without being set again. Colours and locations may be set in either order, because their
// counts are compared only while drawing.
void GradientLayer::setColors(std::vector<gfx::Color> colors) {
  mColors = std::move(colors);
  markDirty();
}

void GradientLayer::setLocations(std::vector<float> locations) {
  mLocations = std::move(locations);
  markDirty();
}

void GradientLayer::setStartPoint(gfx::Point p) {
  // A NaN or infinite coordinate leaves the old point in place and asks for no redraw.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  mStart = p;
  markDirty();
}

void GradientLayer::setEndPoint(gfx::Point p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  mEnd = p;
  markDirty();
}

void GradientLayer::drawInContext(gfx::Canvas& canvas) {
  if (mColors.empty()) return;
  const gfx::Rect b = bounds().standardized();
  std::vector<gfx::GradientStop> stops;
  const bool given = mLocations.size() == mColors.size();
  for (std::size_t i = 0; i < mColors.size(); ++i) {
    double at = given ? std::clamp(static_cast<double>(mLocations[i]), 0.0, 1.0)
                      : (mColors.size() == 1 ? 0.0 : static_cast<double>(i) / static_cast<double>(mColors.size() - 1));
    stops.push_back({at, mColors[i]});
  }
  // With bounds (10, 20, 100, 50), the unit point (0.5, 1) becomes (60, 70).
  auto unit = [&](gfx::Point p) { return gfx::Point(b.minX() + p.x * b.width(), b.minY() + p.y * b.height()); };
  gfx::Canvas::SavedState saved(canvas);
  // The gradient fills the layer's rounded shape, as a background would.
  canvas.beginPath();
  canvas.addRoundedRect(b, cornerRadius());
  canvas.clip();
  canvas.drawLinearGradient(gfx::Gradient(stops), unit(mStart), unit(mEnd), gfx::ExtendBoth);
}

}  // namespace ui
