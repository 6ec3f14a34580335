// Bilinear source-over of a transformed picture, span by span, each pixel in 16-bit lanes of one
// 64-bit word.
#include "Platform/UI/AffineBlitter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace ui {

namespace {

// A pixel spread to one 16-bit lane per channel (B, R, G, A from the low end), and back.
constexpr std::uint64_t kLanes = 0x00ff00ff00ff00ffULL;
// Channels that were neighbours land in different halves, leaving eight spare bits above each:
// 0x80402010 becomes 0x0080002000400010.
inline std::uint64_t spread(std::uint32_t p) {
  const std::uint64_t x = p;
  return (x | (x << 24)) & kLanes;
}
// Lanes must hold at most 255, or their upper bits would spill into a neighbouring channel.
inline std::uint32_t gather(std::uint64_t x) { return static_cast<std::uint32_t>(x | (x >> 24)); }

// a·(256 − w) + b·w over 256 in every lane (w 0…256).
inline std::uint64_t lerp(std::uint64_t a, std::uint64_t b, std::uint64_t w) {
  // The weighted sum is at most 255·256 = 65280, which fits 16 bits, so no lane carries into the
  // next. The mask drops what the shift brings down from the lane above.
  return ((a * (256 - w) + b * w) >> 8) & kLanes;
}

// Every lane times k / 255, rounded (k 0…255).
inline std::uint64_t scale255(std::uint64_t x, std::uint64_t k) {
  // Adding 0x80 rounds, and adding the value's own high byte turns a division by 256 into one by
  // 255: 255·255 + 128 = 65153, plus 254 is 65407, and the shift gives 255.
  std::uint64_t t = x * k + 0x0080008000800080ULL;
  return ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
}

// Expects premultiplied colour: a source channel no larger than its alpha plus the destination
// scaled by 255 − alpha cannot exceed 255. An opaque source replaces the pixel and an empty one
// leaves it alone.
inline void over(std::uint32_t& dst, std::uint64_t src) {
  const std::uint64_t sa = src >> 48;
  if (sa >= 255) {
    dst = gather(src);
  } else if (src != 0) {
    dst = gather(src + scale255(spread(dst), 255 - sa));
  }
}

// A borrowed view of the picture's pixels, with the stride in bytes; it must not outlive the
// image. at() checks no bounds.
struct Source {
  const std::uint8_t* bytes;
  int stride, width, height;

  std::uint32_t at(int x, int y) const {
    return *reinterpret_cast<const std::uint32_t*>(bytes + static_cast<std::ptrdiff_t>(y) * stride +
                                                   static_cast<std::ptrdiff_t>(x) * 4);
  }
  // Outside the picture reads as transparent: the edges come out soft.
  std::uint32_t atOrClear(int x, int y) const {
    return (x >= 0 && y >= 0 && x < width && y < height) ? at(x, y) : 0;
  }
};

// The part [lo, hi] of the row x where p + q·x stays within (min, max); empty when lo > hi.
void narrow(double p, double q, double min, double max, double& lo, double& hi) {
  // With almost no slope the value is the same along the whole row, so the row is kept or emptied
  // as a whole instead of dividing by nearly zero.
  if (std::fabs(q) < 1e-12) {
    if (p <= min || p >= max) {
      lo = 1;
      hi = 0;
    }
    return;
  }
  double a = (min - p) / q, b = (max - p) / q;
  // A negative slope meets the upper limit first.
  if (a > b) std::swap(a, b);
  lo = std::max(lo, a);
  hi = std::min(hi, b);
}

}  // namespace

// Scans the rows for stretches of alpha 255. Alphas 255, 255, 0, 255, 255 give the runs [0, 2) and
// [3, 5). The runs of row y lie between rowStart[y] and rowStart[y + 1].
AffineBlitter::OpaqueRows AffineBlitter::OpaqueRows::of(const gfx::Image& image) {
  OpaqueRows o;
  if (image.isNull()) return o;
  o.width = image.pixelWidth();
  o.height = image.pixelHeight();
  o.rowStart.reserve(static_cast<std::size_t>(o.height) + 1);
  for (int y = 0; y < o.height; ++y) {
    o.rowStart.push_back(static_cast<std::uint32_t>(o.runs.size()));
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        image.bytes() + static_cast<std::ptrdiff_t>(y) * image.stride());
    for (int x = 0; x < o.width;) {
      if ((row[x] >> 24) != 255) {
        ++x;
        continue;
      }
      const int begin = x;
      while (x < o.width && (row[x] >> 24) == 255) ++x;
      o.runs.emplace_back(begin, x);
    }
  }
  // This closing entry lets draw read rowStart[cy + 1] for the last row too.
  o.rowStart.push_back(static_cast<std::uint32_t>(o.runs.size()));
  return o;
}

// For each clip rectangle and row, solves for the pixels the picture can reach, takes away the
// covered runs and steps through the picture in fixed point. The false returns come before any
// pixel is written, so the caller can still draw another way; true also covers the cases where
// there is nothing to see.
bool AffineBlitter::draw(cairo_t* cr, const gfx::Image& image, const gfx::AffineTransform& d,
                         float alpha, const std::vector<Cover>& covers) {
  if (cairo_get_operator(cr) != CAIRO_OPERATOR_OVER) return false;
  cairo_surface_t* target = cairo_get_group_target(cr);
  if (!target || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32) {
    return false;
  }
  const int pw = image.pixelWidth(), ph = image.pixelHeight();
  if (image.isNull() || pw <= 0 || ph <= 0 || !(alpha > 0.002f)) return true;
  // A map without an inverse flattens the picture to no area, so there is nothing to draw.
  if (!d.isInvertible() || !std::isfinite(d.determinant())) return true;

  // cairo gives the clip in user space; under the identity matrix that is device space. The
  // restore brings back the caller's matrix, and the copied list outlives it.
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_rectangle_list_t* clips = cairo_copy_clip_rectangle_list(cr);
  cairo_restore(cr);
  if (!clips) return false;
  // A clip that rectangles cannot express arrives as a list with an error status, which still has
  // to be destroyed.
  if (clips->status != CAIRO_STATUS_SUCCESS) {
    cairo_rectangle_list_destroy(clips);
    return false;
  }

  double ox = 0, oy = 0;
  // A group's surface may start elsewhere than the device origin; adding this offset turns device
  // coordinates into surface pixels.
  cairo_surface_get_device_offset(target, &ox, &oy);
  cairo_surface_flush(target);
  std::uint8_t* data = cairo_image_surface_get_data(target);
  const int tw = cairo_image_surface_get_width(target), th = cairo_image_surface_get_height(target);
  const int tstride = cairo_image_surface_get_stride(target);
  if (!data) {
    cairo_rectangle_list_destroy(clips);
    return false;
  }

  const Source src{image.bytes(), image.stride(), pw, ph};
  const gfx::AffineTransform inv = d.invert();
  // Where the picture can leave a trace: its box grown by a pixel for the soft edges.
  const gfx::Rect box =
      d.apply(gfx::Rect(-1, -1, static_cast<float>(pw + 2), static_cast<float>(ph + 2)));
  // Alpha on a scale to 256, so that a shift by 8 divides exactly: 0.5 becomes 128, and 256 skips
  // the scaling.
  const std::uint32_t k =
      static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 256));
  constexpr double kOne = 65536.0;
  // The move through the picture per target pixel, in 16.16 fixed point: half a picture pixel is
  // 32768.
  const std::int32_t du = static_cast<std::int32_t>(std::lround(inv.a * kOne));
  const std::int32_t dv = static_cast<std::int32_t>(std::lround(inv.b * kOne));
  std::vector<std::pair<int, int>> hidden;

  for (int i = 0; i < clips->num_rectangles; ++i) {
    const cairo_rectangle_t& c = clips->rectangles[i];
    // In the target's pixels.
    int x0 = static_cast<int>(std::floor(std::max<double>(c.x, box.minX()) + ox));
    int y0 = static_cast<int>(std::floor(std::max<double>(c.y, box.minY()) + oy));
    int x1 = static_cast<int>(std::ceil(std::min<double>(c.x + c.width, box.maxX()) + ox));
    int y1 = static_cast<int>(std::ceil(std::min<double>(c.y + c.height, box.maxY()) + oy));
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, tw);
    y1 = std::min(y1, th);
    if (x0 >= x1 || y0 >= y1) continue;
    for (int py = y0; py < y1; ++py) {
      // The sample point of pixel (x, row) in picture pixels, centres at +0.5.
      const double y = py - oy + 0.5;
      // The last −0.5 puts picture pixel centres on whole numbers. Under the identity map the
      // first target pixel samples at 0, with no weight for its neighbours, and is copied exactly.
      const double u0 = inv.c * y + inv.tx - 0.5, v0 = inv.d * y + inv.ty - 0.5;
      double lo = x0 - ox + 0.5, hi = x1 - 1 - ox + 0.5;
      // Between −1 and the picture's size a sample still touches an edge pixel; beyond that it
      // would be fully transparent.
      narrow(u0, inv.a, -1, pw, lo, hi);
      narrow(v0, inv.b, -1, ph, lo, hi);
      if (lo > hi) continue;
      // Rounded outwards so that no edge pixel is lost; the bounds test in the loop drops any
      // excess.
      const int sx0 = std::max(x0, static_cast<int>(std::floor(lo - 0.5 + ox)));
      const int sx1 = std::min(x1 - 1, static_cast<int>(std::ceil(hi - 0.5 + ox)));
      if (sx0 > sx1) continue;
      auto* row =
          reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(py) * tstride);
      // Pixels sx0…sx1 of the row, less what the covers hide.
      hidden.clear();
      for (const Cover& cover : covers) {
        const int cy = static_cast<int>(std::lround(py - oy)) - cover.y;
        if (!cover.rows || cy < 0 || cy >= cover.rows->height) continue;
        const int shift = cover.x + static_cast<int>(std::lround(ox));
        for (std::uint32_t r = cover.rows->rowStart[static_cast<std::size_t>(cy)];
             r < cover.rows->rowStart[static_cast<std::size_t>(cy) + 1]; ++r) {
          hidden.emplace_back(cover.rows->runs[r].first + shift,
                              cover.rows->runs[r].second + shift);
        }
      }
      // Sorted by start, so one forward pass over the runs suffices even when covers overlap.
      if (hidden.size() > 1) std::sort(hidden.begin(), hidden.end());
      int from = sx0;
      std::size_t next = 0;
      // For pixels 0 to 9 and a hidden run [3, 5), the loop draws 0 to 2, jumps from 3 to 5 and
      // draws 5 to 9.
      while (from <= sx1) {
        int to = sx1;
        while (next < hidden.size() && hidden[next].second <= from) ++next;
        if (next < hidden.size() && hidden[next].first <= from) {
          from = hidden[next].second;
          continue;
        }
        if (next < hidden.size()) to = std::min(to, hidden[next].first - 1);
        const double xc = from - ox + 0.5;
        // Started afresh from the doubles for each span, so the rounding of du and dv builds up
        // over one span at most.
        std::int32_t fu = static_cast<std::int32_t>(std::lround((u0 + inv.a * xc) * kOne));
        std::int32_t fv = static_cast<std::int32_t>(std::lround((v0 + inv.b * xc) * kOne));
        for (int px = from; px <= to; ++px, fu += du, fv += dv) {
          // The shift rounds down for negatives too: −0.25 is −16384, giving pixel −1 with weight
          // 192 of 256 for pixel 0.
          const int iu = fu >> 16, iv = fv >> 16;
          const std::uint32_t wx = (static_cast<std::uint32_t>(fu) >> 8) & 0xff;
          const std::uint32_t wy = (static_cast<std::uint32_t>(fv) >> 8) & 0xff;
          std::uint32_t p00, p10, p01, p11;
          // As unsigned, negatives become huge and fail as well. The −1 makes sure the right and
          // lower neighbours exist; a picture one pixel wide or high takes the slower branch.
          if (static_cast<unsigned>(iu) < static_cast<unsigned>(pw - 1) &&
              static_cast<unsigned>(iv) < static_cast<unsigned>(ph - 1)) {
            const auto* r0 = reinterpret_cast<const std::uint32_t*>(
                                 src.bytes + static_cast<std::ptrdiff_t>(iv) * src.stride) +
                             iu;
            const auto* r1 = reinterpret_cast<const std::uint32_t*>(
                reinterpret_cast<const std::uint8_t*>(r0) + src.stride);
            p00 = r0[0];
            p10 = r0[1];
            p01 = r1[0];
            p11 = r1[1];
          } else {
            if (iu < -1 || iv < -1 || iu >= pw || iv >= ph) continue;
            p00 = src.atOrClear(iu, iv);
            p10 = src.atOrClear(iu + 1, iv);
            p01 = src.atOrClear(iu, iv + 1);
            p11 = src.atOrClear(iu + 1, iv + 1);
          }
          if ((p00 | p10 | p01 | p11) == 0) continue;
          std::uint64_t s =
              lerp(lerp(spread(p00), spread(p10), wx), lerp(spread(p01), spread(p11), wx), wy);
          // Scales alpha along with the colours, as premultiplied pixels need.
          if (k < 256) s = ((s * k) >> 8) & kLanes;
          over(row[px], s);
        }
        from = to + 1;
      }
    }
  }
  cairo_rectangle_list_destroy(clips);
  // Pairs with the flush above: cairo has to be told that its pixels changed behind its back.
  cairo_surface_mark_dirty(target);
  return true;
}

}  // namespace ui
