// The number pad's keys: the two key tables and the grid that fits them into the keys' area.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Graphics/Geometry.h"

struct NumpadKey {
  const char* title;
  int row;
  int column;
  int rowSpan = 1;     // "C" and "Done" are two rows high
  int columnSpan = 1;  // "0" is two columns wide in the 4 x 4 layout
};

class NumpadLayout {
 public:
  // Mode 0: 5 x 3 keys without a point; any other mode: 4 x 4 with ".".
  NumpadLayout(std::int32_t mode, const gfx::Rect& clientFrame, int keyWidth, int keyHeight);

  static const std::vector<NumpadKey>& keys(std::int32_t mode);
  static int rows(std::int32_t mode);
  static int columns(std::int32_t mode);

  int verticalGap() const { return mVerticalGap; }
  int horizontalGap() const { return mHorizontalGap; }
  int originX() const { return mOriginX; }
  int originY() const { return mOriginY; }

  // In the pad's coordinates; spanning keys cover the gaps between the cells they take.
  gfx::Rect frameOf(const NumpadKey& key) const;

 private:
  int mKeyWidth;
  int mKeyHeight;
  int mVerticalGap = 0;
  int mHorizontalGap = 0;
  int mOriginX = 0;
  int mOriginY = 0;
};
