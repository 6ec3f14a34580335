// Speed of the graphics layer: text layout (cached and not), PNG decoding, full-screen blits.
#include <benchmark/benchmark.h>

#include <string>

#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/FontRegistry.h"
#include "Platform/Graphics/TextLayout.h"

using namespace gfx;

namespace {

// Benchmarks that use the named fonts call this before creating a Font. The static is initialised
// on the first call only, so later calls do not load again. The result is not checked.
void loadFonts() {
  static bool loaded = FontRegistry::shared().loadFromSources(std::string(ORVANTA_SOURCE_DIR) + "/resources/fonts.plist");
  (void)loaded;
}

// A phone screen's worth of gradients and dots, as a PNG (750 × 1334 pixels).
const std::vector<std::uint8_t>& screenPng() {
  // Built on the first call and kept, so callers that fetch it before their loop leave drawing and
  // encoding out of the timing.
  static std::vector<std::uint8_t> png = [] {
    OffscreenCanvas c({375, 667}, 2);
    c.drawLinearGradient(Gradient(Color::fromRGBA8(40, 44, 52), Color::fromRGBA8(200, 205, 215)), {0, 0}, {0, 667});
    c.setFillColor(Color(1, 1, 1, 0.3f));
    // Steps of 7 points give 96 rows of 54 dots, 5,184 in all. The last row starts at 665 and is
    // cut by the bottom edge.
    for (int y = 0; y < 667; y += 7)
      for (int x = 0; x < 375; x += 7) c.fillEllipse({static_cast<float>(x), static_cast<float>(y), 3, 3});
    return c.image().encode(ImageFormat::Png);
  }();
  return png;
}

void BM_MeasureLabelCached(benchmark::State& state) {
  loadFonts();
  Font font("EurostileLT", 15);
  for (auto _ : state) benchmark::DoNotOptimize(font.measure("Alert threshold"));
}
BENCHMARK(BM_MeasureLabelCached);

void BM_MeasureLabelUncached(benchmark::State& state) {
  loadFonts();
  Font font("EurostileLT", 15);
  int i = 0;
  // The number cycles through 0 to 1023, and building the string is part of the measured time.
  for (auto _ : state) {
    // A fresh layout every time: what the cache saves.
    TextLayout layout("Alert threshold " + std::to_string(i++ & 1023), font);
    benchmark::DoNotOptimize(layout.size());
  }
}
BENCHMARK(BM_MeasureLabelUncached);

void BM_DrawLabelCached(benchmark::State& state) {
  loadFonts();
  Font font("RuVer-Avadede", 30);
  OffscreenCanvas c({200, 60}, 2);
  c.setFillColor(Color::fromRGBA8(109, 160, 226));
  for (auto _ : state) c.drawText("123.4~", Point{4, 4}, font);
}
BENCHMARK(BM_DrawLabelCached);

void BM_DrawLabelUncached(benchmark::State& state) {
  loadFonts();
  Font font("RuVer-Avadede", 30);
  OffscreenCanvas c({200, 60}, 2);
  c.setFillColor(Color::fromRGBA8(109, 160, 226));
  int i = 0;
  for (auto _ : state) {
    // The numbers run from 100 to 1123, so after "999.4~" the text grows by one digit.
    TextLayout layout(std::to_string(100 + (i++ & 1023)) + ".4~", font);
    layout.draw(c, {4, 4});
  }
}
BENCHMARK(BM_DrawLabelUncached);

void BM_DecodeScreenPng(benchmark::State& state) {
  const std::vector<std::uint8_t>& png = screenPng();
  for (auto _ : state) benchmark::DoNotOptimize(Image::decode(png, 2));
  // The rate counts compressed PNG bytes, not decoded pixels.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(png.size()));
}
BENCHMARK(BM_DecodeScreenPng)->Unit(benchmark::kMillisecond);

void BM_BlitFullScreenAt2x(benchmark::State& state) {
  Image screen = Image::decode(screenPng(), 2);
  OffscreenCanvas c({375, 667}, 2);
  // At scale 2 the picture measures 375 × 667 points, so its pixels match the canvas one to one.
  for (auto _ : state) c.drawImage(screen, Rect(0, 0, 375, 667));
}
BENCHMARK(BM_BlitFullScreenAt2x)->Unit(benchmark::kMicrosecond);

void BM_BlitFullScreenScaledWithAlpha(benchmark::State& state) {
  Image screen = Image::decode(screenPng(), 2);
  OffscreenCanvas c({375, 667}, 2);
  c.setAlpha(0.8f);
  // The target is 740 × 1320 pixels for a source of 750 × 1334, so the picture must be resampled
  // as well as blended.
  for (auto _ : state) c.drawImage(screen, Rect(0.5f, 0.5f, 370, 660));
}
BENCHMARK(BM_BlitFullScreenScaledWithAlpha)->Unit(benchmark::kMicrosecond);

}  // namespace
