// The teslameter's history line: the last magnitudes as one white line running leftwards over the
// moving grid, 20 µT a grid cell from 0 at the bottom. A touch opens the meter's action panel.
#pragma once

#include <cstdint>

#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/View.h"

class TeslameterGraphView : public ui::View {
 public:
  void initWithFrame(const gfx::Rect& frame) override;
  // The step between readings for the current update frequency.
  void changeSumPoint();
  // Twice the grid picture's height; 0 without the picture.
  std::int32_t getGridHeight() const { return mGridHeight; }
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;
  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;

 private:
  std::int32_t mGridHeight = 0;
  core::Subscription mSensitivityObserver;
};
