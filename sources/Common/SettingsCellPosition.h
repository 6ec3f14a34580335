// Where a row sits in its group of a settings page, and which of the ten cell pictures it uses.
#pragma once

#include <cstdint>

// Positions of UITableViewCellCustom::setPosition.
enum SettingsCellPosition : std::int32_t {
  kCellPositionFirst = 0,
  kCellPositionMiddle = 1,
  kCellPositionLast = 2,
  kCellPositionSingle = 3,
  kCellPositionEditBox = 4,
  kCellPositionTallEditBox = 5,
};

// 3 for a section of one row, 0 for row 0, 2 for the last row, 1 otherwise.
std::int32_t settingsCellPosition(std::int32_t rowCount, std::int32_t row);

struct SettingsCellSlots {
  std::int32_t background;
  std::int32_t selectedBackground;  // -1: the position has no selected picture
};
// The slots of gSettingsCellImages a position uses; a position outside 0 to 5 uses those of 3.
SettingsCellSlots settingsCellSlots(std::int32_t position);
