// One strip of the teslameter's sliding scale: 200 µT of ticks (10 points a µT) with 21 numbers
// over the long ticks, in µT or mG as the unit setting says. The ticks are drawn once; moving
// or relabelling the strip never redraws them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

class MeterView : public ui::View {
 public:
  static constexpr int kLabelCount = 21;

  // A strip around `middle` µT (the value at x = 1000).
  void initWithMiddleValue(const gfx::Rect& frame, std::int32_t middle);
  void initIndexNumberLabels();
  // The numbers again in the current unit, around the same middle.
  void updateUnit();
  // Relabels the strip around 10·m µT.
  void setNewIndexWithMiddle(std::int32_t m);
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;

  // The number label i shows for a strip around `middle` in `unit` (0 µT, else mG).
  static std::int32_t labelNumber(std::int32_t middle, int i, std::int64_t unit);

  std::int32_t middleValue() const { return mMiddleValue; }
  const ui::Label& label(int i) const { return *mIndexNumberLabels[static_cast<std::size_t>(i)]; }

 private:
  void setLabelText(int i, std::int32_t number);

  std::array<std::shared_ptr<ui::Label>, kLabelCount> mIndexNumberLabels;
  std::int32_t mMiddleValue = 0;
  core::Subscription mUnitObserver;
};
