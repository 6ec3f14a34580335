// The alert threshold across the teslameter's graph: a one-point line with " Alert threshold"
// hanging below it.
#pragma once

#include <memory>

#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

class ThresholdLineView : public ui::View {
 public:
  void initWithFrame(const gfx::Rect& frame) override;
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;
  const ui::Label& label() const { return *mLabel; }

 private:
  std::shared_ptr<ui::Label> mLabel;
};
