// The dimension table: layout constants by key, chosen by device class, read-only after start.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Core/Value.h"

extern core::Value gDimens;
extern std::int32_t gScreenWidth;
extern std::int32_t gScreenHeight;

// A key's value as a 32-bit integer, truncated toward zero; 0 when the key (or the table) is
// missing, or the value is not a finite number.
std::int32_t dimenInt(std::string_view key);
// A key's decimal value; 0 when missing or not finite.
float dimenFloat(std::string_view key);
// Which table a device reads: "dimens-iPhone6Plus" on the 6 Plus class, "dimens-iPhone" on every
// other device (the caller asks the device table).
enum class DimensTable { Phone, Phone6Plus };
// Loads that table from the bundle folder; a missing or unreadable table leaves every key reading 0.
void loadDimensTable(const std::string& bundleDir, DimensTable table);
