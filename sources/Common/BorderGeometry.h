// The speech bubble's geometry: which pieces of the frame picture go where for a given size and
// arrow, and where the bubble must sit for its arrow tip to touch a point.
#pragma once

#include <cstdint>
#include <vector>

#include "Common/BorderCaps.h"
#include "Platform/Graphics/Geometry.h"

// The side that carries the arrow; any other value draws none.
enum : std::int32_t {
  kBorderAnchorLeft = 1,
  kBorderAnchorTop = 2,
  kBorderAnchorRight = 3,
  kBorderAnchorBottom = 4,
};

struct BorderPiece {
  gfx::Rect source;  // in the frame picture, points
  gfx::Rect target;  // in the bubble, points; the piece is stretched into it
  bool operator==(const BorderPiece&) const = default;
};

class BorderGeometry {
 public:
  BorderGeometry(const BorderCaps& caps, std::int32_t anchorType, float anchorPos)
      : mCaps(caps), mAnchorType(anchorType), mAnchorPos(anchorPos) {}

  // Corners, top, bottom, left and right sides, then the centre. A bubble smaller than its
  // corners and arrow leaves out the pieces that would come out empty or inside out.
  std::vector<BorderPiece> pieces(gfx::Size viewSize, gfx::Size frameSize) const;

  // The origin that puts the middle of the arrow on p, at the outer edge of the arrow side.
  gfx::Point originForAnchor(gfx::Point p, gfx::Size viewSize) const;

  // Room along an arrow side beside the corners and the arrow (never below 0).
  float freeLength(float sideLength) const;
  // The arrow's distance from the end of the first corner, in whole points, within the free length.
  float arrowOffset(float sideLength) const;

 private:
  BorderCaps mCaps;
  std::int32_t mAnchorType;
  float mAnchorPos;
};
