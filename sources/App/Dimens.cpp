// The dimension table and the screen-size globals.
#include "App/Dimens.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "Platform/Core/PropertyList.h"

// Holds the layout table in one global value and reads numbers from it by key. loadDimensTable has
// to run before the first lookup, because until then every key reads 0.
core::Value gDimens;
std::int32_t gScreenWidth = 0;
std::int32_t gScreenHeight = 0;

std::int32_t dimenInt(std::string_view key) {
  const core::Value& v = gDimens[key];
  double d = v.doubleValue();
  // This test comes first because NaN would pass both range checks below and make the final cast
  // undefined. Otherwise 44.9 gives 44 and 3e9 gives the largest 32-bit value.
  if (!std::isfinite(d)) return 0;
  d = std::trunc(d);
  if (d > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (d < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(d);
}

float dimenFloat(std::string_view key) {
  double d = gDimens[key].doubleValue();
  return std::isfinite(d) ? static_cast<float>(d) : 0.0f;
}

void loadDimensTable(const std::string& bundleDir, DimensTable which) {
  const char* name = which == DimensTable::Phone6Plus ? "dimens-iPhone6Plus.plist" : "dimens-iPhone.plist";
  auto table = core::PropertyList::parseFile((std::filesystem::path(bundleDir) / name).string());
  gDimens = (table && table->isDictionary()) ? *table : core::Value();
}
