// The teslameter graph's scale numbers: a strip along the graph's right edge with one number per
// grid cell (0, 20, 40 … µT or 0, 200, 400 … mG), each hanging just above the line it labels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UI/View.h"

class TeslameterIndexView : public ui::View {
 public:
  static constexpr const char* kFontName = "EurostileLT";

  void initWithFrame(const gfx::Rect& frame) override;
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;
  // Grid cell height in points (the graph's); 0 draws no numbers.
  void setGridHeight(std::int32_t grid) { mGridHeight = grid; }

  // The numbers of a strip `height` high, bottom up; none when there is no grid.
  static std::vector<std::int32_t> numbers(float height, std::int32_t grid, std::int64_t unit);
  // The numbers it shows, bottom up, separated by blanks.
  std::optional<std::string> shownText() const override;

 private:
  std::int32_t mGridHeight = 0;
};
