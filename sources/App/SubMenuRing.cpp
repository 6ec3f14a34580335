// Each slot keeps its icon as the ring turns on, so the strip scrolls by one icon per item.
#include "App/SubMenuRing.h"

#include <cmath>

#include "App/MenuWheelGeometry.h"
#include "Common/AngleConversion.h"

bool SubMenuRing::fillsForAngle(float angle, int currentItem, std::array<Fill, kFilledSlots>& fills) {
  const double steps = static_cast<double>(radianToDegree(angle)) / 60.0;
  if (!std::isfinite(steps) || std::fabs(steps) > 1e15) return false;
  const int b = MenuWheelGeometry::wrap(std::llround(steps), kSlotCount);
  for (int j = 0; j < kFilledSlots; ++j) {
    fills[static_cast<size_t>(j)] = {MenuWheelGeometry::wrap(static_cast<long long>(b) + j, kSlotCount),
                                     MenuWheelGeometry::wrap(static_cast<long long>(currentItem) + 2 + j, 12)};
  }
  return true;
}
