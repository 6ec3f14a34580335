// A row's place in a table: its section and its row within the section.
#pragma once

#include <compare>

namespace ui {

struct IndexPath {
  int section = 0;
  int row = 0;

  static constexpr IndexPath forRow(int row, int section) { return IndexPath{section, row}; }
  constexpr auto operator<=>(const IndexPath&) const = default;
};

}  // namespace ui
