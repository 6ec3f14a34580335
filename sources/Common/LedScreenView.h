// The small LED read-out: the small frame over a dot matrix. Content added plainly lies on top of
// the frame; content meant to sit under it goes in with addSubviewBelowHoleFrame.
#pragma once

#include "Common/HoleScreenView.h"

class LedScreenView : public HoleScreenView {
 public:
  void initWithFrame(const gfx::Rect& frame) override;
  // Only keeps the dots at the back: glare and frame are not raised.
  void didAddSubview(ui::View& subview) override;
  void layoutSubviews() override;

 protected:
  std::shared_ptr<ui::View> mDotBackgroundView;
};
