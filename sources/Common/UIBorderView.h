// The speech-bubble frame of every popup: "tooltip_background.png" drawn at any size with an
// optional arrow on one side, placed so that the arrow's tip lands on a given point.
#pragma once

#include <array>
#include <cstdint>

#include "Common/BorderCaps.h"
#include "Common/BorderGeometry.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/View.h"

class UIBorderView : public ui::View {
 public:
  // anchorType: 1 left, 2 top, 3 right, 4 bottom, anything else no arrow; anchorPos: where the
  // arrow sits along its side, 0 to 1 of the room beside the corners.
  void initWithFrame(const gfx::Rect& frame, std::int32_t anchorType, float anchorPos);
  void initImageAndCapSizes();

  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;

  float getCornerCapSize() const { return mCapPoints[0]; }
  float getArrowCapSize() const { return mCapPoints[2] - mCapPoints[1]; }
  float getContentCapSize() const { return mContentPoints[0]; }
  std::int32_t getAnchorType() const { return mAnchorType; }
  // p in the superview's coordinates; the size stays, the origin moves.
  void setAnchorPosition(gfx::Point p);
  gfx::Point getAnchorPosition() const { return mAnchorPosition; }

 private:
  BorderGeometry geometry() const;

  std::int32_t mAnchorType = 0;
  float mAnchorPos = 0;
  std::array<float, 4> mCapPoints{0, 0, 0, 0};
  std::array<float, 4> mContentPoints{0, 0, 0, 0};
  gfx::Image mFrameBitmap;
  gfx::Point mAnchorPosition;
};
