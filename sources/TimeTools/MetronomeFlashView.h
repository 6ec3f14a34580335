// The metronome's flash: a white overlay over the whole screen, brightest in the middle, drawn
// once; the beats only change its alpha and whether it shows. It takes no touches.
#pragma once

#include "Platform/UI/View.h"

class MetronomeFlashView : public ui::View {
 public:
  void initWithFrame(const gfx::Rect& frame) override;
  void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;
  // How often the gradient was painted (once, however many flashes).
  int drawCount() const { return mDrawCount; }

 private:
  int mDrawCount = 0;
};
