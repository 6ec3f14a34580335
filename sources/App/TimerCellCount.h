// How many timers fit the screen: the height left below the buttons, one cell height each.
#pragma once

#include <cstdint>

// The table of timer dictionaries, the timers' rows and their alarm slots hold this many.
inline constexpr std::int32_t kMaxTimerCellCount = 10;

// Sizes in points that decide the count.
struct TimerCellMetrics {
  double screenHeight = 0;      // the main screen's bounds, not truncated
  std::int32_t buttonVMargin = 0;  // GENERAL_BUTTON_VMARGIN
  double infoButtonHeight = 0;  // "button_info.png", 0 when missing
  double frameInsetTop = 0;     // content insets of the "tile_base.png" nine-patch
  double frameInsetBottom = 0;
  double cellHeight = 0;        // "timer_cell_background_ninepatch.png", 0 when missing
};

// floor((H − (2m + b) − t − u) ÷ c) in 32-bit floating point, held to 1 … kMaxTimerCellCount:
// the screen's layout divides by the count, and the tables have room for no more.
std::int32_t timerCellCountFor(const TimerCellMetrics& metrics);
