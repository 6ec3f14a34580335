// The LED ring's icons for a wheel event: which nine of its 45 slots show which items, and how
// far the ring is turned.
#pragma once

#include <array>

class SubMenuRing {
 public:
  static constexpr int kSlotCount = 45;
  static constexpr int kFilledSlots = 9;

  struct Fill {
    int slot = 0;
    int item = 0;
  };

  // b = the face angle in whole item steps (degrees / 60, halves away from zero) modulo 45; slots
  // b to b + 8 show the items current + 2 to current + 10. False for an angle that is no number.
  static bool fillsForAngle(float angle, int currentItem, std::array<Fill, kFilledSlots>& fills);
  // The ring turns 8 degrees per item step of the face: angle / 7.5.
  static float ringAngle(float angle) { return angle / 7.5f; }
  // Slot k's turn about the ring's centre, in degrees (counterclockwise is negative).
  static float slotDegrees(int k) { return -148.0f - 8.0f * static_cast<float>(k); }
};
