// Six slots present twelve icons: the hidden bottom slot is reloaded ahead of the turn.
#include "App/WheelFaceSlots.h"

#include "App/MenuWheelGeometry.h"

namespace {
// Maps a ring of twelve items onto a ring of six slots, wrapping both indices. A selection fills
// five neighbouring slots; during a turn the opposite slot is preloaded and the highlight is moved
// separately, so the other slots keep their icons.
int item12(long long v) { return MenuWheelGeometry::wrap(v, 12); }
int slot6(long long v) { return MenuWheelGeometry::wrap(v, 6); }
}  // namespace

WheelFaceSlots::WheelFaceSlots() { updateVisibleItems(); }

void WheelFaceSlots::updateVisibleItems() {
  const int c = mCurrentItem;
  mVisibleItems = {item12(c + 2), item12(c + 1), item12(c), item12(c - 1), item12(c - 2), -1};
}

void WheelFaceSlots::fill(int piece) {
  // Offsets 5 and 4 stand for -1 and -2 around the ring. Item 0 at slot 0 puts items 2, 1, 0, 11,
  // 10 into slots 2, 1, 0, 5, 4 and leaves slot 3 alone.
  const int offsets[5] = {2, 1, 0, 5, 4};
  for (int i = 0; i < 5; ++i) {
    Slot& s = mSlots[static_cast<size_t>(slot6(static_cast<long long>(piece) + offsets[i]))];
    s.item = mVisibleItems[static_cast<size_t>(i)];
    s.highlighted = offsets[i] == 0;
  }
}

void WheelFaceSlots::setSelectionWithItem(int item, int piece) {
  mCurrentItem = item12(item);
  mCurrentPiece = slot6(piece);
  updateVisibleItems();
  fill(mCurrentPiece);
}

void WheelFaceSlots::updateImagesToItems() { fill(0); }

void WheelFaceSlots::changeHighlightIconWithCurrentItem(int item, int piece, int direction) {
  const int next = item12(item);
  if (next == mCurrentItem) return;
  mSlots[static_cast<size_t>(mCurrentPiece)] = {mCurrentItem, false};
  mCurrentItem = next;
  mCurrentPiece = slot6(piece);
  mSlots[static_cast<size_t>(mCurrentPiece)] = {mCurrentItem, true};
}

void WheelFaceSlots::preloadIconWithCurrentItem(int item, int piece, int direction) {
  const int d = direction < 0 ? -1 : 1;
  // Item 11 at slot 4 going forward puts item 14 - 12 = 2 into slot 7 - 6 = 1. A direction of 0
  // counts as forward.
  mSlots[static_cast<size_t>(slot6(static_cast<long long>(piece) + 3 * d))] = {item12(static_cast<long long>(item) + 3 * d), false};
}
