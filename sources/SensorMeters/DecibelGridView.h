// The sound-level graph's decibel grid: eleven faint lines from 0 to 100 dB with their labels at
// the right edge. Drawn over the line, it takes no touches.
#pragma once

#include "Platform/UI/View.h"

class DecibelGridView : public ui::View {
 public:
  static constexpr int kLines = 11;
  // Points kept free under the 0 dB line.
  static constexpr float kBottomMargin = 3;

  void initWithFrame(const gfx::Rect& frame) override;
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;

  // The y of the line for i × 10 dB in a grid `height` high, on a whole point.
  static float lineY(float height, int i);
};
