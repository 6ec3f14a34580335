// The metronome's flash overlay.
#include "TimeTools/MetronomeFlashView.h"

#include <algorithm>

#include "Platform/Graphics/Canvas.h"

void MetronomeFlashView::initWithFrame(const gfx::Rect& frame) {
  ui::View::initWithFrame(frame);
  setBackgroundColor(gfx::Color::clear());
  setUserInteractionEnabled(false);
}

void MetronomeFlashView::drawRect(gfx::Canvas& canvas, const gfx::Rect&) {
  ++mDrawCount;
  const gfx::Rect b = bounds();
  const gfx::Point c{b.midX(), b.midY()};
  const float radius = std::max(b.size.width, b.size.height) / 2;
  const gfx::Gradient white({{0, gfx::Color(1, 1, 1, 1)}, {1, gfx::Color(1, 1, 1, 0.75f)}});
  // The end colour goes on past the circle, so the corners are white at 0.75 too.
  canvas.drawRadialGradient(white, c, 0, c, radius, gfx::ExtendAfterEnd);
}
