// Which icon each of the wheel face's six slots shows, and which one is lit, as the wheel turns.
#pragma once

#include <array>
#include <cstddef>

class WheelFaceSlots {
 public:
  struct Slot {
    int item = -1;  // -1: no icon yet
    bool highlighted = false;
    bool operator==(const Slot&) const = default;
  };

  WheelFaceSlots();

  // Item current at slot, the five visible slots refilled around it; the hidden one keeps its icon.
  void setSelectionWithItem(int item, int piece);
  // The highlight moves to item, now at slot; nothing happens when item is already current.
  void changeHighlightIconWithCurrentItem(int item, int piece, int direction);
  // The slot opposite slot (out of sight at the bottom) gets the icon three items on in direction.
  void preloadIconWithCurrentItem(int item, int piece, int direction);
  // The items due around the current one: current + 2, + 1, current, − 1, − 2, then −1.
  void updateVisibleItems();
  // setSelectionWithItem for the current item at slot 0.
  void updateImagesToItems();

  const Slot& slot(int k) const { return mSlots[static_cast<size_t>(k)]; }
  int currentItem() const { return mCurrentItem; }
  int currentPiece() const { return mCurrentPiece; }
  const std::array<int, 6>& visibleItems() const { return mVisibleItems; }

 private:
  void fill(int piece);

  std::array<Slot, 6> mSlots;
  int mCurrentItem = 0;
  int mCurrentPiece = 0;
  std::array<int, 6> mVisibleItems{};
};
