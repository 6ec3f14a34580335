// What the compositor keeps per layer between frames: the glow image, turned copies of contents,
// the rasterised subtree, and what the damage pass learnt about the layer for the frame in hand.
#pragma once

#include <cstdint>

#include "Platform/Graphics/Image.h"
#include "Platform/UI/AffineBlitter.h"
#include "Platform/UI/LayerState.h"

namespace ui {

struct RenderCache {
  // The blurred, tinted shadow and where it lies in the layer's bounds space (offset excluded).
  gfx::Image shadow;
  gfx::Rect shadowRect = gfx::Rect::null();
  std::uint64_t shadowVersion = 0;
  float shadowRadius = -1;
  gfx::Color shadowColor;
  float shadowScale = 0;

  // The contents turned by a quarter (1…3) for blitting without resampling. The source is held,
  // so that no other picture can take its place in memory.
  gfx::Image rotatedFrom;
  int rotatedQuarter = 0;
  gfx::Image rotated;

  // Where the contents are fully opaque, for what is drawn beneath them.
  gfx::Image opaqueFrom;
  AffineBlitter::OpaqueRows opaque;
  // Whether the background pattern's tile is opaque all over (then the pattern hides what lies
  // beneath the layer's bounds).
  gfx::Image patternOpaqueFrom;
  bool patternOpaque = false;

  // Set by the compositor's damage pass; good for the frame numbered `frame` only.
  std::uint64_t frame = 0;
  bool inMotion = false;  // the layer or one of its superlayers animates
  bool moved = true;      // its device matrix differs from the last frame's (or it was not shown)
  bool appeared = true;   // it was not shown in the last frame
  bool translatedOnly = false;  // ...by a translation at most
  bool stable = false;          // nothing in its subtree changed since the last frame
  bool animatedBelow = false;   // something under it animates, so its look changes by itself
  std::uint64_t seenVersion = 0;

  // The layer's look (background, contents, drawing, sublayers, border; not its own opacity,
  // glow or mask) in device pixels, drawn under `subtreeMatrix` into `subtreeRect`. `subtreeExact`
  // is false for a copy drawn in motion with the cheaper filters; it is only shown in motion.
  gfx::Image subtree;
  gfx::Rect subtreeRect = gfx::Rect::null();
  gfx::AffineTransform subtreeMatrix;
  std::uint64_t subtreeVersion = 0;
  LayerState subtreeState;
  float subtreeScale = 0;
  bool subtreeExact = true;
};

}  // namespace ui
