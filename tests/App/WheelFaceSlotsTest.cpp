// The face's six slots: selection, moving highlight and the hidden slot's preload.
#include <gtest/gtest.h>

#include "App/WheelFaceSlots.h"

namespace {

using Slot = WheelFaceSlots::Slot;

TEST(WheelFaceSlots, StartsWithItemZeroCurrentInSlotZero) {
  WheelFaceSlots face;
  // Items sit around the current one, two on each side, and wrap at 12: slot 4 is two steps back
  // from item 0 and so holds 10.
  face.updateImagesToItems();
  EXPECT_EQ(face.slot(0), (Slot{0, true}));
  EXPECT_EQ(face.slot(1), (Slot{1, false}));
  EXPECT_EQ(face.slot(2), (Slot{2, false}));
  EXPECT_EQ(face.slot(3), (Slot{-1, false}));  // the hidden slot stays empty
  EXPECT_EQ(face.slot(4), (Slot{10, false}));
  EXPECT_EQ(face.slot(5), (Slot{11, false}));
}

TEST(WheelFaceSlots, SelectionRefillsTheFiveVisibleSlotsAndKeepsTheHiddenOne) {
  WheelFaceSlots face;
  face.updateImagesToItems();
  face.preloadIconWithCurrentItem(0, 5, 1);  // slot 2 gets item 3
  ASSERT_EQ(face.slot(2), (Slot{3, false}));
  // Slot 5 takes item 11, slots 0 and 1 the next two (0 and 1 after wrapping), slots 4 and 3 the
  // two before. Slot 2, opposite slot 5, is the hidden one now and must keep its preloaded
  // picture.
  face.setSelectionWithItem(11, 5);
  EXPECT_EQ(face.slot(1), (Slot{1, false}));
  EXPECT_EQ(face.slot(0), (Slot{0, false}));
  EXPECT_EQ(face.slot(5), (Slot{11, true}));
  EXPECT_EQ(face.slot(4), (Slot{10, false}));
  EXPECT_EQ(face.slot(3), (Slot{9, false}));
  EXPECT_EQ(face.slot(2), (Slot{3, false}));  // kept
  EXPECT_EQ(face.currentItem(), 11);
  EXPECT_EQ(face.currentPiece(), 5);
  // Listed from two items ahead down to two behind the current one; the sixth entry stays -1
  // although slot 2 holds item 3.
  const std::array<int, 6> visible = {1, 0, 11, 10, 9, -1};
  EXPECT_EQ(face.visibleItems(), visible);
}

TEST(WheelFaceSlots, HighlightMovesOnlyToAnotherItem) {
  WheelFaceSlots face;
  face.setSelectionWithItem(4, 2);
  face.changeHighlightIconWithCurrentItem(4, 3, 1);  // same item, other slot: nothing
  EXPECT_EQ(face.currentPiece(), 2);
  EXPECT_EQ(face.slot(2), (Slot{4, true}));
  // Only the highlight flag moves from slot 2 to slot 3. The new slot is the one passed in, not
  // one worked out from the direction.
  face.changeHighlightIconWithCurrentItem(5, 3, -1);  // the direction does not matter
  EXPECT_EQ(face.slot(2), (Slot{4, false}));
  EXPECT_EQ(face.slot(3), (Slot{5, true}));
  EXPECT_EQ(face.currentItem(), 5);
  EXPECT_EQ(face.currentPiece(), 3);
}

// The slot is (piece + 3) % 6 and the item is three steps on in the given direction, modulo 12.
// For item 11 in piece 5 going up that is slot 2 and item 14 % 12 = 2; for item 1 in piece 1 going
// down, slot 4 and item -2, which wraps to 10. The loaded item is not highlighted.
TEST(WheelFaceSlots, PreloadFillsTheSlotOppositeTheTopThreeItemsAhead) {
  const struct {
    int item, piece, direction;
    int slot, loaded;
  } cases[] = {{0, 0, -1, 3, 9}, {0, 0, 1, 3, 3}, {11, 5, 1, 2, 2}, {1, 1, -1, 4, 10}};
  for (const auto& c : cases) {
    WheelFaceSlots face;
    face.preloadIconWithCurrentItem(c.item, c.piece, c.direction);
    EXPECT_EQ(face.slot(c.slot), (Slot{c.loaded, false})) << c.item << "/" << c.piece << "/" << c.direction;
  }
}

}  // namespace
