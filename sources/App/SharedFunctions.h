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

// Whether the compass may offer true north: the device has heading data, location services are on
// and the application is authorised (always or when in use). True when the program starts.
extern bool gIsHeadingAvailable;
void updateHeadingAvailability();

// The social network's profile page of the account (base address from the configuration), opened
// in the browser; whether it was handed over.
bool openTwitterPage(const std::string& account);
// The store's review page of the application with that identifier; whether it was handed over.
bool openStoreReviewPage(std::int64_t identifier);
