// The timers' LED: the timer digits with an up arrow above and a down arrow below the hours,
// minutes and seconds, whose pair blinks while that unit is edited.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "TimeTools/LEDView.h"

class TimerLEDView : public LEDView {
 public:
  static constexpr double kBlinkDuration = 0.15;
  static constexpr double kSlantDegrees = 6;

  // Type 1.
  void initWithFrame(const gfx::Rect& frame) override;
  void initSubviews() override;
  // Unit 0 hours, 1 minutes, 2 seconds; startAnimate clamps the unit, stopAnimation ignores one
  // out of range.
  void startAnimate(std::int32_t unit);
  void stopAnimation(std::int32_t unit);
  // The centre of the separator after the unit, in this view's points; 0 for another unit.
  std::int32_t getRightOfUnit(std::int32_t unit) const;

  // [unit][0 up, 1 down]
  ui::ImageView* arrowView(int unit, int which) const;

 private:
  std::array<std::array<std::shared_ptr<ui::ImageView>, 2>, 3> mArrowViews;
};
