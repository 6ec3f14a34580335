// Bilinear sampling at window-pixel centres, with 8-bit weights.
#include "Platform/Host/FrameScaler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace host {

namespace {

// Where window column (or row) i samples the frame: the left (upper) frame pixel and the weight
// of the next one, 0…256.
struct Tap {
  // Whenever the weight is above 0 this is at most frameSize - 2, so index + 1 exists.
  int index;
  int weight;
};

// Pixel centres are matched, hence the two halves: with a 200-pixel fit over 100 frame pixels,
// offset 1 falls at 1.5 * 100 / 200 - 0.5 = 0.25, giving index 0 and weight 64. Positions before
// the first centre or past the last take that edge pixel alone.
Tap tapFor(int i, int fitOrigin, int fitSize, int frameSize) {
  const double at = (i - fitOrigin + 0.5) * frameSize / fitSize - 0.5;
  if (at <= 0) return {0, 0};
  if (at >= frameSize - 1) return {frameSize - 1, 0};
  const int index = static_cast<int>(std::floor(at));
  return {index, static_cast<int>(std::lround((at - index) * 256))};
}

// Red and blue share one word, with a zero byte above each to take the product. The weights add up
// to 256, so the largest sum is 0xff00ff00 and does not overflow. Alpha is dropped; the caller
// sets it.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, int wb) {
  const int wa = 256 - wb;
  const std::uint32_t rb = (((a & 0xff00ffu) * wa + (b & 0xff00ffu) * wb) >> 8) & 0xff00ffu;
  const std::uint32_t g = (((a & 0x00ff00u) * wa + (b & 0x00ff00u) * wb) >> 8) & 0x00ff00u;
  return rb | g;
}

}  // namespace

// Scales the changed edges and widens them by a margin, which may take in pixels that see no
// change. Doubling from an origin of 0, changed columns 10 to 11 give 20 - 3 = 17 up to 22 + 3 =
// 25.
PixelArea windowAreaSeeing(const FrameFit& fit, int frameW, int frameH, const PixelArea& changed) {
  if (fit.empty() || frameW <= 0 || frameH <= 0 || changed.empty()) return {};
  const double qx = static_cast<double>(fit.w) / frameW, qy = static_cast<double>(fit.h) / frameH;
  // A window pixel mixes frame pixels up to one away from where its centre falls.
  const int mx = static_cast<int>(std::ceil(qx)) + 1, my = static_cast<int>(std::ceil(qy)) + 1;
  PixelArea a;
  a.x0 = std::max(fit.x, fit.x + static_cast<int>(std::floor(changed.x0 * qx)) - mx);
  a.y0 = std::max(fit.y, fit.y + static_cast<int>(std::floor(changed.y0 * qy)) - my);
  a.x1 = std::min(fit.x + fit.w, fit.x + static_cast<int>(std::ceil(changed.x1 * qx)) + mx);
  a.y1 = std::min(fit.y + fit.h, fit.y + static_cast<int>(std::ceil(changed.y1 * qy)) + my);
  return a;
}

void scaleFrameArea(const std::uint32_t* frame, int frameStride, int frameW, int frameH, std::uint32_t* window,
                    int windowStride, const FrameFit& fit, const PixelArea& area) {
  if (!frame || !window || fit.empty() || frameW <= 0 || frameH <= 0) return;
  const int x0 = std::max(area.x0, fit.x), x1 = std::min(area.x1, fit.x + fit.w);
  const int y0 = std::max(area.y0, fit.y), y1 = std::min(area.y1, fit.y + fit.h);
  if (x1 <= x0 || y1 <= y0) return;
  // Column taps are the same for each row, so they are worked out once.
  std::vector<Tap> columns(static_cast<std::size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x) columns[static_cast<std::size_t>(x - x0)] = tapFor(x, fit.x, fit.w, frameW);
  for (int y = y0; y < y1; ++y) {
    const Tap row = tapFor(y, fit.y, fit.h, frameH);
    const std::uint32_t* upper = frame + static_cast<std::ptrdiff_t>(row.index) * frameStride;
    // With weight 0 the row is mixed with itself, which keeps the read inside the frame on its
    // last row; next does the same for the last column.
    const std::uint32_t* lower = row.weight > 0 ? upper + frameStride : upper;
    std::uint32_t* out = window + static_cast<std::ptrdiff_t>(y) * windowStride;
    for (int x = x0; x < x1; ++x) {
      const Tap c = columns[static_cast<std::size_t>(x - x0)];
      const int next = c.weight > 0 ? c.index + 1 : c.index;
      const std::uint32_t top = mix(upper[c.index], upper[next], c.weight);
      const std::uint32_t bottom = mix(lower[c.index], lower[next], c.weight);
      out[x] = 0xff000000u | mix(top, bottom, row.weight);
    }
  }
}

}  // namespace host
