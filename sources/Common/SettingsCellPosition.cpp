// Row positions and their picture slots.
#include "Common/SettingsCellPosition.h"

// Two pure lookups used in turn: row count and index give a position, and the position gives the
// picture slots.
std::int32_t settingsCellPosition(std::int32_t rowCount, std::int32_t row) {
  // Tested first, so a lone row 0 is single rather than first.
  if (rowCount <= 1) return kCellPositionSingle;
  if (row == 0) return kCellPositionFirst;
  if (row == rowCount - 1) return kCellPositionLast;
  return kCellPositionMiddle;
}

SettingsCellSlots settingsCellSlots(std::int32_t position) {
  switch (position) {
    case kCellPositionFirst: return {2, 3};
    case kCellPositionMiddle: return {4, 5};
    case kCellPositionLast: return {6, 7};
    case kCellPositionEditBox: return {8, -1};
    case kCellPositionTallEditBox: return {9, -1};
    default: return {0, 1};
  }
}
