// Three running-sum box blurs per axis, the usual fast stand-in for a Gaussian.
#include "Platform/Graphics/Blur.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gfx {

namespace {

// Three box blurs approximate a Gaussian of standard deviation sigma (pixels).
void boxSizes(double sigma, int sizes[3]) {
  // A box of width w has variance (w * w - 1) / 12, so three of them reach sigma squared at w =
  // sqrt(4 * sigma * sigma + 1). For sigma 2 that is 4.12.
  double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
  int wl = static_cast<int>(std::floor(ideal));
  // Widths must be odd so that a box has a centre pixel; 4 becomes 3, and the wider choice is then
  // 5.
  if (wl % 2 == 0) --wl;
  if (wl < 1) wl = 1;
  int wu = wl + 2;
  // Solves for how many of the three boxes take the narrow width. Sigma 2 gives 1.5, rounded to 2,
  // hence sizes 3, 3, 5.
  double mIdeal = (12 * sigma * sigma - 3.0 * wl * wl - 12.0 * wl - 9) / (-4.0 * wl - 4);
  int m = static_cast<int>(std::lround(mIdeal));
  for (int i = 0; i < 3; ++i) sizes[i] = i < m ? wl : wu;
}

// One running-sum box blur of radius r along rows (step 1) or columns (step w).
void boxPass(const float* src, float* dst, int w, int h, int r, bool horizontal) {
  const int n = horizontal ? w : h;
  const int lines = horizontal ? h : w;
  const std::ptrdiff_t step = horizontal ? 1 : w;
  const std::ptrdiff_t lineStep = horizontal ? w : 1;
  const float inv = 1.0f / static_cast<float>(2 * r + 1);
  for (int line = 0; line < lines; ++line) {
    const float* in = src + line * lineStep;
    float* out = dst + line * lineStep;
    float sum = 0;
    // Seeds the window for pixel 0. Samples beyond the line count as zero while the divisor stays
    // 2r + 1, so coverage fades at the image's edges.
    for (int i = 0; i <= r && i < n; ++i) sum += in[i * step];
    for (int i = 0; i < n; ++i) {
      out[i * step] = sum * inv;
      // Slides the window on to pixel i + 1, which makes the cost independent of the radius.
      const int add = i + r + 1, drop = i - r;
      if (add < n) sum += in[add * step];
      if (drop >= 0) sum -= in[drop * step];
    }
  }
}

}  // namespace

Image blurredTint(const Image& src, double sigmaPixels, Color color) {
  const int w = src.pixelWidth(), h = src.pixelHeight();
  if (src.isNull() || w <= 0 || h <= 0) return {};
  std::vector<float> a(static_cast<std::size_t>(w) * h), tmp(a.size());
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(src.bytes() + static_cast<std::ptrdiff_t>(y) * src.stride());
    for (int x = 0; x < w; ++x) a[static_cast<std::size_t>(y) * w + x] = static_cast<float>(row[x] >> 24) / 255.0f;
  }
  if (sigmaPixels > 0.3) {
    int sizes[3];
    boxSizes(sigmaPixels, sizes);
    for (int s : sizes) {
      int r = (s - 1) / 2;
      // A one-pixel box changes nothing, and skipping both passes leaves the current result in a,
      // where the tinting loop reads it.
      if (r <= 0) continue;
      boxPass(a.data(), tmp.data(), w, h, r, true);
      boxPass(tmp.data(), a.data(), w, h, r, false);
    }
  }
  const float ca = std::clamp(color.a, 0.0f, 1.0f);
  const float cr = std::clamp(color.r, 0.0f, 1.0f), cg = std::clamp(color.g, 0.0f, 1.0f),
              cb = std::clamp(color.b, 0.0f, 1.0f);
  std::vector<std::uint32_t> px(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Rounding in the running sums can push a value slightly outside 0 to 1.
    float al = std::clamp(a[i], 0.0f, 1.0f) * ca;
    auto c8 = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 255.0f)); };
    // Colour is multiplied by coverage because the pixels are premultiplied: full red at coverage
    // 0.5 packs as 0x80800000.
    px[i] = (c8(al) << 24) | (c8(cr * al) << 16) | (c8(cg * al) << 8) | c8(cb * al);
  }
  return Image::fromPremultipliedARGB(w, h, px.data(), w * 4, src.scale());
}

}  // namespace gfx
