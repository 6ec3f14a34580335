// The speech bubble's pieces and placement.
#include "Common/BorderGeometry.h"

#include <algorithm>
#include <cmath>

// Places the frame picture's pieces for a bubble of a given size, and the bubble for a given arrow
// point. freeLength is the room a side has left beside two corners and the arrow, and the anchor
// fraction says how much of it lies before the arrow. pieces uses that distance rounded through
// arrowOffset, while originForAnchor uses it unrounded.
float BorderGeometry::freeLength(float sideLength) const {
  const float free = sideLength - 2 * mCaps.cornerCap() - mCaps.arrowCap();
  return free > 0 ? free : 0;
}

float BorderGeometry::arrowOffset(float sideLength) const {
  const float free = freeLength(sideLength);
  const float t = std::round(free * mAnchorPos);
  // Rounding (or a fraction outside 0 to 1) must not push the arrow into a corner.
  if (!(t > 0)) return 0;
  // Rounding up can pass a fractional free length: with 10.6 free and a fraction of 1, t is 11 and
  // is cut back to 10.6.
  return std::min(t, free);
}

std::vector<BorderPiece> BorderGeometry::pieces(gfx::Size viewSize, gfx::Size frameSize) const {
  std::vector<BorderPiece> out;
  auto add = [&](gfx::Rect source, gfx::Rect target) {
    if (source.width() > 0 && source.height() > 0 && target.width() > 0 && target.height() > 0) {
      out.push_back({source, target});
    }
  };
  const float W = viewSize.width, H = viewSize.height;
  const float FW = frameSize.width, FH = frameSize.height;
  // The same lengths serve both directions: the left and right sides use c0, M, A and c1 as
  // vertical measures.
  const float c0 = mCaps.cornerCap(), M = mCaps.fillerLength(), A = mCaps.arrowCap(), c1 = mCaps.c1;

  add({0, 0, c0, c0}, {0, 0, c0, c0});
  add({FW - c0, 0, c0, c0}, {W - c0, 0, c0, c0});
  add({0, FH - c0, c0, c0}, {0, H - c0, c0, c0});
  add({FW - c0, FH - c0, c0, c0}, {W - c0, H - c0, c0, c0});

  // Top and bottom.
  const float th = arrowOffset(W);
  for (int side = 0; side < 2; ++side) {
    const float sy = side == 0 ? 0 : FH - c0;
    const float dy = side == 0 ? 0 : H - c0;
    const bool arrow = mAnchorType == (side == 0 ? kBorderAnchorTop : kBorderAnchorBottom);
    if (arrow) {
      // The arrow goes th past the first corner and fillers stretch over the rest. With W 100, c0
      // 10, A 20 and a fraction of 0.5, 60 is free and th is 30: fillers cover 10 to 40 and 60 to
      // 90, the arrow 40 to 60. A th of 0 leaves the first filler empty, and add drops it.
      add({c1, sy, A, c0}, {c0 + th, dy, A, c0});
      add({c0, sy, M, c0}, {c0, dy, th, c0});
      add({c0, sy, M, c0}, {c0 + th + A, dy, W - 2 * c0 - A - th, c0});
    } else {
      add({c0, sy, M, c0}, {c0, dy, W - 2 * c0, c0});
    }
  }
  // Left and right.
  const float tv = arrowOffset(H);
  for (int side = 0; side < 2; ++side) {
    const float sx = side == 0 ? 0 : FW - c0;
    const float dx = side == 0 ? 0 : W - c0;
    const bool arrow = mAnchorType == (side == 0 ? kBorderAnchorLeft : kBorderAnchorRight);
    if (arrow) {
      add({sx, c1, c0, A}, {dx, c0 + tv, c0, A});
      add({sx, c0, c0, M}, {dx, c0, c0, tv});
      add({sx, c0, c0, M}, {dx, c0 + tv + A, c0, H - 2 * c0 - A - tv});
    } else {
      add({sx, c0, c0, M}, {dx, c0, c0, H - 2 * c0});
    }
  }
  add({c0, c0, c0, c0}, {c0, c0, W - 2 * c0, H - 2 * c0});
  return out;
}

gfx::Point BorderGeometry::originForAnchor(gfx::Point p, gfx::Size viewSize) const {
  const float W = viewSize.width, H = viewSize.height;
  const float c0 = mCaps.cornerCap(), A = mCaps.arrowCap();
  // From the bubble's edge to the middle of an arrow with no free length before it. In the case
  // above it is 10 + 20 / 2 = 20, so a top arrow for p.x = 200 puts the origin at 200 - 30 - 20 =
  // 150.
  const float along = c0 + A / 2;
  switch (mAnchorType) {
    case kBorderAnchorLeft:
      return {p.x, p.y - freeLength(H) * mAnchorPos - along};
    case kBorderAnchorTop:
      return {p.x - freeLength(W) * mAnchorPos - along, p.y};
    case kBorderAnchorRight:
      return {p.x - W, p.y - freeLength(H) * mAnchorPos - along};
    case kBorderAnchorBottom:
      return {p.x - freeLength(W) * mAnchorPos - along, p.y - H};
    default:
      return p;
  }
}
