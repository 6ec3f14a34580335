// The window's own scaling of the frame: a part comes out as in a whole pass, so redoing only the
// window pixels that can see a change gives what redoing everything would.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "Platform/Host/FrameScaler.h"

namespace {

// Scales random frames into windows of other shapes and compares partial passes with whole ones,
// pixel by pixel. Each test builds a frame, gets its place in the window from fitFrame, and passes
// both to scaleFrameArea through one small helper. Window surfaces start out filled with this bar
// colour, so a pixel that was not written can be told from a scaled one.
constexpr std::uint32_t kBar = 0x12345678;  // what lies outside the fitted frame

struct Surface {
  int w, h;
  std::vector<std::uint32_t> px;
  Surface(int width, int height, std::uint32_t fill = kBar)
      : w(width), h(height), px(static_cast<std::size_t>(width) * height, fill) {}
  std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

// The fixed seed gives the same pixels on each run. The top byte is forced to 0xff while kBar has
// 0x12 there, so a frame pixel cannot equal a bar pixel.
Surface randomFrame(int w, int h, unsigned seed) {
  Surface f(w, h);
  std::mt19937 random(seed);
  for (auto& p : f.px) p = 0xff000000u | (random() & 0xffffffu);
  return f;
}

// Surface rows are packed without padding, so the width is passed again where the row stride is
// wanted.
void scale(const Surface& frame, Surface& window, const host::FrameFit& fit, const host::PixelArea& area) {
  host::scaleFrameArea(frame.px.data(), frame.w, frame.w, frame.h, window.px.data(), window.w, fit, area);
}

host::PixelArea all(const Surface& s) { return {0, 0, s.w, s.h}; }

struct Case {
  const char* what;
  int frameW, frameH, windowW, windowH;
};
const Case kCases[] = {
    {"smaller, bars at the sides", 75, 133, 70, 92},
    {"larger, bars above and below", 30, 40, 61, 100},
    {"the same size", 20, 30, 20, 30},
};

TEST(FrameScaler, PartsComeOutAsInAWholePassAndTheBarsStayUntouched) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const Surface frame = randomFrame(c.frameW, c.frameH, 1);
    const host::FrameFit fit = host::fitFrame(c.frameW, c.frameH, c.windowW, c.windowH);
    Surface whole(c.windowW, c.windowH), pieces(c.windowW, c.windowH);
    scale(frame, whole, fit, all(whole));
    // The tiles are 5 by 7 and need not divide the window. At height 92 the last row of tiles
    // covers 91 to 98, so scaleFrameArea must clip to the fitted frame or it would write past the
    // buffer.
    for (int y = 0; y < c.windowH; y += 7)
      for (int x = 0; x < c.windowW; x += 5) scale(frame, pieces, fit, {x, y, x + 5, y + 7});
    EXPECT_EQ(pieces.px, whole.px);
    int bars = 0, opaque = 0;
    for (int y = 0; y < c.windowH; ++y) {
      for (int x = 0; x < c.windowW; ++x) {
        const bool inside = x >= fit.x && x < fit.x + fit.w && y >= fit.y && y < fit.y + fit.h;
        if (!inside) bars += whole.at(x, y) == kBar;
        if (inside) opaque += (whole.at(x, y) >> 24) == 0xff;
      }
    }
    // A bar pixel counts only if it still holds kBar, an inner one only if it is opaque. For the
    // 20 by 30 case that means 0 bars and 600 opaque pixels.
    EXPECT_EQ(bars, c.windowW * c.windowH - fit.w * fit.h);
    EXPECT_EQ(opaque, fit.w * fit.h);
  }
}

TEST(FrameScaler, RedoingWhatCanSeeAChangeIsRedoingEverything) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Surface frame = randomFrame(c.frameW, c.frameH, 2);
    const host::FrameFit fit = host::fitFrame(c.frameW, c.frameH, c.windowW, c.windowH);
    Surface shown(c.windowW, c.windowH);
    // The partial passes below build on this whole one; without it the pixels outside their areas
    // would still be kBar.
    scale(frame, shown, fit, all(shown));
    // Single pixels at the corners, the edges and inside, then a block.
    const host::PixelArea changes[] = {{0, 0, 1, 1},
                                       {c.frameW - 1, c.frameH - 1, c.frameW, c.frameH},
                                       {c.frameW / 2, 0, c.frameW / 2 + 1, 1},
                                       {0, c.frameH / 3, 1, c.frameH / 3 + 1},
                                       {c.frameW / 3, c.frameH / 2, c.frameW / 3 + 1, c.frameH / 2 + 1},
                                       {2, 3, c.frameW - 4, 9}};
    unsigned colour = 0x00ff00;
    // Changes pile up in both frame and shown, so a pixel missed in one round also spoils the
    // comparisons after it.
    for (const host::PixelArea& change : changes) {
      for (int y = change.y0; y < change.y1; ++y)
        for (int x = change.x0; x < change.x1; ++x) frame.px[static_cast<std::size_t>(y) * frame.w + x] = 0xff000000u | colour;
      // Gives the next change another colour, here 0x00ff00 then 0x192d57, so repainting a pixel
      // that was already changed still shows.
      colour = (colour * 7 + 0x123457) & 0xffffff;
      // A scaled window pixel may draw on several frame pixels, so the area to redo can be wider
      // than the change itself. One that is too small leaves stale pixels and fails below; one
      // that is too large would still pass.
      scale(frame, shown, fit, host::windowAreaSeeing(fit, frame.w, frame.h, change));
      Surface anew(c.windowW, c.windowH);
      scale(frame, anew, fit, all(anew));
      EXPECT_EQ(shown.px, anew.px) << change.x0 << "," << change.y0;
    }
  }
}

TEST(FrameScaler, AtItsOwnSizeTheFrameIsCopiedAndAPlainFrameStaysPlain) {
  const Surface frame = randomFrame(20, 30, 3);
  Surface window(20, 30);
  scale(frame, window, host::fitFrame(20, 30, 20, 30), all(window));
  EXPECT_EQ(window.px, frame.px);
  const Surface plain(75, 133, 0xff336699);
  Surface scaled(52, 92);
  scale(plain, scaled, host::fitFrame(75, 133, 52, 92), all(scaled));
  // Blending equal pixels must give exactly that value back: weights that do not add up to one, or
  // a rounding loss, would shift the shade.
  for (std::uint32_t p : scaled.px) ASSERT_EQ(p, 0xff336699u);
  // Nothing to do for an empty fit or area.
  Surface untouched(10, 10);
  scale(plain, untouched, host::FrameFit{}, all(untouched));
  // This area is four rows high but has no width, since x0 equals x1. Column 5 lies inside the
  // fitted frame, so only the empty area keeps the pixels as they were.
  scale(plain, untouched, host::fitFrame(75, 133, 10, 10), {5, 5, 5, 9});
  for (std::uint32_t p : untouched.px) ASSERT_EQ(p, kBar);
  EXPECT_TRUE(host::windowAreaSeeing(host::FrameFit{}, 75, 133, {0, 0, 1, 1}).empty());
}

}  // namespace
