// Small shared helpers: sound-file listing, the sign of an integer, rounding to multiples of three.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Lists, relative to the folder and subfolders included, every entry whose extension is exactly
// `extension` (no dot, case counts). False only without an extension, when the list is left as it
// was; a missing or unreadable folder gives an empty list and true.
bool listFilesWithExtension(const std::string& extension, std::vector<std::string>& list, const std::string& folder);

// −1 for a negative value, else 1 (zero too).
std::int32_t signOfInt(std::int32_t v);

// Away from zero to a multiple of 3; 0 (and NaN) give 3.
float roundToMultipleOfThree(float v);
