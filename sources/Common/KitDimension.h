// The view kit's reading of the dimension table: a key's value as a whole number, 0 when absent.
#pragma once

#include <string_view>

#include "Platform/Core/Value.h"

int kitDimension(std::string_view key);
// The table the kit reads (the shell hands over the loaded dimension table at start).
void setKitDimensionTable(core::Value table);
