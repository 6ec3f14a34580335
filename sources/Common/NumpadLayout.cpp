// The number pad's key tables and grid.
#include "Common/NumpadLayout.h"

#include <cmath>

namespace {

// Each entry is title, row, column, then row and column spans. The spans fill all 15 cells: "C"
// takes rows 0 and 1 of column 2, "Done" rows 2 and 3, and "0" columns 1 and 2 of row 4.
const std::vector<NumpadKey> kFiveByThree = {
    {"1", 0, 0}, {"2", 0, 1}, {"C", 0, 2, 2, 1},
    {"3", 1, 0}, {"4", 1, 1},
    {"5", 2, 0}, {"6", 2, 1}, {"Done", 2, 2, 2, 1},
    {"7", 3, 0}, {"8", 3, 1},
    {"9", 4, 0}, {"0", 4, 1, 1, 2},
};

// Here too the spans leave none of the 16 cells empty; "0" covers columns 0 and 1 of the last row,
// so "." sits in column 2.
const std::vector<NumpadKey> kFourByFour = {
    {"1", 0, 0}, {"2", 0, 1}, {"3", 0, 2}, {"C", 0, 3, 2, 1},
    {"4", 1, 0}, {"5", 1, 1}, {"6", 1, 2},
    {"7", 2, 0}, {"8", 2, 1}, {"9", 2, 2}, {"Done", 2, 3, 2, 1},
    {"0", 3, 0, 1, 2}, {".", 3, 2},
};

// Truncated toward zero, as whole points; a result beyond any screen is not a layout anyone sees.
int whole(float v) {
  // Written as a negated comparison so that NaN also gives 0; converting NaN or a value too large
  // for int would be undefined.
  if (!(std::fabs(v) < 1e6f)) return 0;
  return static_cast<int>(v);
}

}  // namespace

const std::vector<NumpadKey>& NumpadLayout::keys(std::int32_t mode) { return mode == 0 ? kFiveByThree : kFourByFour; }
int NumpadLayout::rows(std::int32_t mode) { return mode == 0 ? 5 : 4; }
int NumpadLayout::columns(std::int32_t mode) { return mode == 0 ? 3 : 4; }

NumpadLayout::NumpadLayout(std::int32_t mode, const gfx::Rect& clientFrame, int keyWidth, int keyHeight)
    : mKeyWidth(keyWidth), mKeyHeight(keyHeight) {
  const float R = static_cast<float>(rows(mode)), C = static_cast<float>(columns(mode));
  const float cw = clientFrame.width(), ch = clientFrame.height();
  const float kw = static_cast<float>(keyWidth), kh = static_cast<float>(keyHeight);
  // The spare height is shared among the gaps between rows and the two outer edges. For mode 0, an
  // area of 300 x 260 and keys of 80 x 40, the vertical gap is (260 - 200) / 6 = 10, the
  // horizontal gap (300 - 240) / 4 = 15, and the left origin (300 - 270) / 2 = 15.
  mVerticalGap = whole((ch - R * kh) / (R + 1));
  mHorizontalGap = mode == 0 ? whole((cw - C * kw) / (C + 1)) : mVerticalGap;
  mOriginX = whole((cw - (C * kw + (C - 1) * static_cast<float>(mHorizontalGap))) / 2);
  mOriginY = whole(clientFrame.y() + static_cast<float>(mVerticalGap));
}

gfx::Rect NumpadLayout::frameOf(const NumpadKey& key) const {
  const int x = mOriginX + key.column * (mKeyWidth + mHorizontalGap);
  const int y = mOriginY + key.row * (mKeyHeight + mVerticalGap);
  const int w = key.columnSpan * mKeyWidth + (key.columnSpan - 1) * mHorizontalGap;
  const int h = key.rowSpan * mKeyHeight + (key.rowSpan - 1) * mVerticalGap;
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
}
