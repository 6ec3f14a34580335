// A recessed screen with the unlit LED dot matrix behind its content, in the default frame.
#pragma once

#include "Common/HoleScreenView.h"

class DotHoleScreenView : public HoleScreenView {
 public:
  void initWithFrame(const gfx::Rect& frame) override;
  void didAddSubview(ui::View& subview) override;
  void layoutSubviews() override;

 protected:
  std::shared_ptr<ui::View> mDotBackgroundView;
};
