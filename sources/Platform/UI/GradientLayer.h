// A layer filled with a linear gradient.
#pragma once

#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/UI/Layer.h"

namespace ui {

// A layer filled with a linear gradient of colours between two points given in unit coordinates
// of its bounds (top to bottom unless set).
class GradientLayer : public Layer {
 public:
  static std::shared_ptr<GradientLayer> make() { return std::make_shared<GradientLayer>(); }

  const std::vector<gfx::Color>& colors() const { return mColors; }
  void setColors(std::vector<gfx::Color> colors);
  // One rising fraction per colour; empty (or of another length) spaces the colours evenly.
  const std::vector<float>& locations() const { return mLocations; }
  void setLocations(std::vector<float> locations);
  gfx::Point startPoint() const { return mStart; }
  void setStartPoint(gfx::Point p);
  gfx::Point endPoint() const { return mEnd; }
  void setEndPoint(gfx::Point p);

  void drawInContext(gfx::Canvas& canvas) override;
  bool hasCustomDrawing() const override { return mColors.size() > 0; }

 private:
  std::vector<gfx::Color> mColors;
  std::vector<float> mLocations;
  gfx::Point mStart{0.5f, 0};
  gfx::Point mEnd{0.5f, 1};
};

}  // namespace ui
