// What the settings dictionary and each timer's dictionary hold before anything was saved.
#pragma once

#include <cstdint>

#include "Platform/Core/Value.h"

// The compass: the tool the wheel menu offers on a fresh installation.
inline constexpr std::int32_t kDefaultLastTool = 11;

// A new dictionary holding exactly the defaults of every setting.
core::Value makeDefaultGlobalInfo();
// A new dictionary holding the defaults of the timer at `index` (0 for the first timer).
core::Value makeDefaultTimerCellInfo(std::int32_t index);
