// The dimension table as the view kit sees it.
#include "Common/KitDimension.h"

namespace {
core::Value& table() {
  static core::Value t;
  return t;
}
}  // namespace

int kitDimension(std::string_view key) { return table()[key].intValue(); }

void setKitDimensionTable(core::Value table_) { table() = std::move(table_); }
