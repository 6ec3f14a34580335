// The effect table: for each effect a matrix (saturation, warmth) and curves (lift, gain, contrast,
// gamma) worked into lookup tables once, then one pass over the pixels.
#include "Platform/Devices/ImageFilter.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>
#include <type_traits>

namespace dev {

namespace {

struct Curve {
  double lift = 0, gain = 1, contrast = 0, gamma = 1;
};

struct Effect {
  const char* name;
  bool monochrome;
  double saturation;                // 1 keeps colours, 0 greys
  double warmth;                    // + moves red up and blue down
  Curve r, g, b;                    // the same curve thrice for monochrome effects
};

// Rec. 709 luma weights.
constexpr double kWr = 0.2126, kWg = 0.7152, kWb = 0.0722;

const Effect kEffects[] = {
    {"CIPhotoEffectMono", true, 0, 0, {0, 1, 0.1, 1}, {0, 1, 0.1, 1}, {0, 1, 0.1, 1}},
    {"CIPhotoEffectTonal", true, 0, 0, {0.06, 0.94, -0.25, 0.95}, {0.06, 0.94, -0.25, 0.95}, {0.06, 0.94, -0.25, 0.95}},
    {"CIPhotoEffectNoir", true, 0, 0, {0, 1, 0.9, 1.2}, {0, 1, 0.9, 1.2}, {0, 1, 0.9, 1.2}},
    {"CIPhotoEffectFade", false, 0.7, 0, {0.16, 0.92, -0.2, 1}, {0.14, 0.92, -0.2, 1}, {0.12, 0.9, -0.2, 1}},
    {"CIPhotoEffectChrome", false, 1.3, 0, {0, 1, 0.35, 1}, {0, 1, 0.35, 1}, {0, 1, 0.35, 1}},
    {"CIPhotoEffectProcess", false, 0.9, -0.04, {0.02, 1, 0.3, 1.05}, {0.05, 0.97, 0.25, 1}, {0.12, 0.92, 0.2, 0.95}},
    {"CIPhotoEffectTransfer", false, 1.1, 0.08, {0.04, 1, 0.25, 0.95}, {0.02, 0.97, 0.2, 1}, {0, 0.88, 0.2, 1.05}},
    {"CIPhotoEffectInstant", false, 0.85, 0.05, {0.1, 0.98, 0.1, 0.92}, {0.08, 0.95, 0.05, 0.95}, {0.06, 0.86, 0.05, 1}},
};

// S-shaped for contrast > 0 (steeper in the middle), flatter for < 0; monotonic within ±1.
double contrastCurve(double x, double c) { return x - c * std::sin(2 * std::numbers::pi * x) / (2 * std::numbers::pi); }

std::array<std::uint8_t, 256> curveTable(const Curve& c) {
  std::array<std::uint8_t, 256> t{};
  for (int i = 0; i < 256; ++i) {
    double v = std::clamp(contrastCurve(i / 255.0, c.contrast), 0.0, 1.0);
    v = std::pow(v, c.gamma);
    v = c.lift + (c.gain - c.lift) * v;
    t[i] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  }
  return t;
}

inline int clampByte(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// A band of at least this many pixels per thread, and at most this many bands.
constexpr long long kPixelsPerBand = 400 * 1000;
constexpr int kMaxBands = 4;

}  // namespace

const std::vector<std::string>& ImageFilter::names() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> n;
    for (const auto& e : kEffects) n.emplace_back(e.name);
    return n;
  }();
  return list;
}

std::optional<ImageFilter> ImageFilter::withName(const std::string& name) {
  for (const auto& e : kEffects) {
    if (name != e.name) continue;
    ImageFilter f;
    f.mName = name;
    f.mMonochrome = e.monochrome;
    // Saturation about the luma, then a warm/cool shift on red and blue.
    const double s = e.saturation;
    const double m[9] = {
        kWr + (1 - kWr) * s, kWg * (1 - s),       kWb * (1 - s),
        kWr * (1 - s),       kWg + (1 - kWg) * s, kWb * (1 - s),
        kWr * (1 - s),       kWg * (1 - s),       kWb + (1 - kWb) * s,
    };
    for (int i = 0; i < 9; ++i) {
      double v = m[i];
      if (i / 3 == 0) v *= 1 + e.warmth;
      if (i / 3 == 2) v *= 1 - e.warmth;
      f.mMatrix[i] = static_cast<int>(std::lround(v * 1024));
    }
    if (e.monochrome) {
      f.mMatrix = {static_cast<int>(std::lround(kWr * 1024)), static_cast<int>(std::lround(kWg * 1024)),
                   static_cast<int>(std::lround(kWb * 1024)), 0, 0, 0, 0, 0, 0};
    }
    f.mCurve = {curveTable(e.r), curveTable(e.g), curveTable(e.b)};
    return f;
  }
  return std::nullopt;
}

gfx::Image ImageFilter::apply(const gfx::Image& input) const {
  if (!input) return {};
  const int w = input.pixelWidth(), h = input.pixelHeight();
  // The result is written straight into its own surface: no staging buffer, no copy, and no
  // clearing of memory every pixel of which is about to be written.
  const int outStrideWanted = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
  if (outStrideWanted <= 0 || h <= 0) return {};
  auto* memory = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(outStrideWanted) * h));
  if (!memory) return {};
  cairo_surface_t* surface = cairo_image_surface_create_for_data(memory, CAIRO_FORMAT_ARGB32, w, h, outStrideWanted);
  static cairo_user_data_key_t owned;
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(surface, &owned, memory, std::free) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    std::free(memory);
    return {};
  }
  cairo_surface_flush(surface);
  std::uint8_t* outBase = cairo_image_surface_get_data(surface);
  const int outStride = cairo_image_surface_get_stride(surface);
  const std::uint8_t* base = input.bytes();
  const int stride = input.stride();
  // Locals, so that the stores below cannot be taken to change them; one loop per kind, so the
  // pixel loop carries no test of the kind.
  const std::array<int, 9> m = mMatrix;
  const std::array<std::array<std::uint8_t, 256>, 3> curve = mCurve;
  auto run = [&](auto monochrome, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(base + static_cast<std::size_t>(stride) * y);
      auto* dst = reinterpret_cast<std::uint32_t*>(outBase + static_cast<std::size_t>(outStride) * y);
      for (int x = 0; x < w; ++x) {
        const std::uint32_t p = row[x];
        const int a = static_cast<int>(p >> 24);
        if (a == 0) {
          dst[x] = 0;
          continue;
        }
        int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        if (a != 255) {  // straight colours for the curves
          r = std::min(255, (r * 255 + a / 2) / a);
          g = std::min(255, (g * 255 + a / 2) / a);
          b = std::min(255, (b * 255 + a / 2) / a);
        }
        int nr, ng, nb;
        if constexpr (decltype(monochrome)::value) {
          const int l = clampByte((m[0] * r + m[1] * g + m[2] * b + 512) >> 10);
          nr = curve[0][l];
          ng = curve[1][l];
          nb = curve[2][l];
        } else {
          nr = curve[0][clampByte((m[0] * r + m[1] * g + m[2] * b + 512) >> 10)];
          ng = curve[1][clampByte((m[3] * r + m[4] * g + m[5] * b + 512) >> 10)];
          nb = curve[2][clampByte((m[6] * r + m[7] * g + m[8] * b + 512) >> 10)];
        }
        if (a != 255) {
          nr = (nr * a + 127) / 255;
          ng = (ng * a + 127) / 255;
          nb = (nb * a + 127) / 255;
        }
        dst[x] = (std::uint32_t(a) << 24) | (std::uint32_t(nr) << 16) | (std::uint32_t(ng) << 8) | std::uint32_t(nb);
      }
    }
  };
  auto rows = [&](int y0, int y1) {
    if (mMonochrome) {
      run(std::true_type{}, y0, y1);
    } else {
      run(std::false_type{}, y0, y1);
    }
  };
  // Rows are independent: a large picture is shared out in bands over a few threads (the same
  // pixels whatever the split); a thread that cannot be started leaves its band to this one.
  const long long pixels = static_cast<long long>(w) * h;
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int bands = static_cast<int>(std::clamp<long long>(pixels / kPixelsPerBand, 1, std::min(cores, kMaxBands)));
  std::vector<std::thread> helpers;
  std::vector<std::pair<int, int>> leftOver;
  for (int k = 1; k < bands; ++k) {
    const int y0 = h * k / bands, y1 = h * (k + 1) / bands;
    try {
      helpers.emplace_back(rows, y0, y1);
    } catch (const std::system_error&) {
      leftOver.emplace_back(y0, y1);
    }
  }
  rows(0, h / bands);
  for (const auto& [y0, y1] : leftOver) rows(y0, y1);
  for (auto& t : helpers) t.join();
  cairo_surface_mark_dirty(surface);
  gfx::Image result = gfx::Image::fromCairoSurface(surface, input.scale());
  cairo_surface_destroy(surface);  // the image holds its own reference
  return result;
}

}  // namespace dev
