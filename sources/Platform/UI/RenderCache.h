// What the compositor keeps per layer between frames: the glow image and turned copies of contents.
#pragma once

#include <cstdint>

#include "Platform/Graphics/Image.h"

namespace ui {

struct RenderCache {
  // The blurred, tinted shadow and where it lies in the layer's bounds space (offset excluded).
  gfx::Image shadow;
  gfx::Rect shadowRect = gfx::Rect::null();
  std::uint64_t shadowVersion = 0;
  float shadowRadius = -1;
  gfx::Color shadowColor;
  float shadowScale = 0;

  // The contents turned by a quarter (1…3) for blitting without resampling.
  const std::uint8_t* rotatedSource = nullptr;
  int rotatedQuarter = 0;
  gfx::Image rotated;
};

}  // namespace ui
