// The dashed guide line: 8 points on, 4 off from the top, one point in from the left edge.
#include <gtest/gtest.h>

#include "Common/LineView.h"
#include "Platform/Graphics/Canvas.h"

namespace {

TEST(LineView, DashesDownAOneByHundredView) {
  auto line = ui::make<LineView>(gfx::Rect{0, 0, 1, 100});
  EXPECT_EQ(line->backgroundColor(), gfx::Color::clear());
  EXPECT_EQ(line->lineColor(), gfx::Color::black());
  gfx::OffscreenCanvas canvas({1, 100}, 2);
  line->drawRect(canvas, line->bounds());
  gfx::Image out = canvas.takeImage();
  // Rows of 2 pixels per point: dash d covers points 12d to 12d + 8, the last one cut at 100.
  for (int y = 0; y < 200; ++y) {
    const float point = (y + 0.5f) / 2;
    const bool on = static_cast<int>(point) % 12 < 8;
    EXPECT_EQ(out.pixel(1, y).a, on ? 255 : 0) << "point " << point;
    // One point wide around x = 1, with no anti-aliased edge: the view's half of it.
    EXPECT_EQ(out.pixel(0, y).a, 0) << "point " << point;
  }
}

TEST(LineView, StrokesInItsLineColour) {
  auto line = ui::make<LineView>(gfx::Rect{0, 0, 3, 20});
  line->setLineColor(gfx::Color(1, 0, 0, 1));
  gfx::OffscreenCanvas canvas({3, 20}, 2);
  line->drawRect(canvas, line->bounds());
  gfx::Image out = canvas.takeImage();
  const gfx::Image::RGBA8 p = out.pixel(2, 4);
  EXPECT_EQ(p.r, 255);
  EXPECT_EQ(p.g, 0);
  EXPECT_EQ(p.a, 255);
  // Points 0.5 to 1.5 across: the pixels from 1 to 2 at 2×, none beyond.
  EXPECT_EQ(out.pixel(0, 4).a, 0);
  EXPECT_EQ(out.pixel(3, 4).a, 0);
  // Between the dashes, nothing.
  EXPECT_EQ(out.pixel(2, 19).a, 0);
}

}  // namespace
