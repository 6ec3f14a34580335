// Stretching by caps: corners keep their size, the one-point middle row and column stretch.
#include "Platform/UI/StretchableImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/Graphics/Canvas.h"

namespace ui {

// Draws the picture into a canvas of the wanted size in up to nine parts, pairing each horizontal
// span with each vertical one. A null picture, an empty size or a canvas without pixels gives an
// empty image.
gfx::Image StretchableImage::rendered(gfx::Size size, float scale) const {
  if (image.isNull() || size.isEmpty()) return {};
  const gfx::Size is = image.size();
  gfx::OffscreenCanvas canvas(size, scale);
  if (canvas.pixelWidth() == 0) return {};
  // Source and destination spans for one direction: [cap, 1 point, rest].
  struct Span {
    float src0, src1, dst0, dst1;
  };
  auto spans = [](float cap, float imageLen, float destLen) {
    std::vector<Span> out;
    // Without a cap, or with no room for the cap and its one point, the whole length stretches as
    // one span.
    if (cap <= 0 || cap + 1 > imageLen) {
      out.push_back({0, imageLen, 0, destLen});
      return out;
    }
    const float rest = imageLen - cap - 1;
    // A length of 21 with a cap of 10 leaves a rest of 10; drawn at 50, the middle point fills 30.
    // Drawn at 15 the middle is 0, and the rest is squeezed into 5.
    const float middle = std::max(0.0f, destLen - cap - rest);
    out.push_back({0, cap, 0, cap});
    out.push_back({cap, cap + 1, cap, cap + middle});
    out.push_back({cap + 1, imageLen, cap + middle, destLen});
    return out;
  };
  for (const Span& h : spans(leftCapWidth, is.width, size.width)) {
    for (const Span& v : spans(topCapHeight, is.height, size.height)) {
      if (h.dst1 <= h.dst0 || v.dst1 <= v.dst0 || h.src1 <= h.src0 || v.src1 <= v.src0) continue;
      canvas.drawImagePart(image, {h.src0, v.src0, h.src1 - h.src0, v.src1 - v.src0},
                           {h.dst0, v.dst0, h.dst1 - h.dst0, v.dst1 - v.dst0});
    }
  }
  return canvas.takeImage();
}

}  // namespace ui
