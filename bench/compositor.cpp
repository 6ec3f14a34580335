// Frame costs of the compositor at 2× on an iPhone 6 class screen: an idle screen (must not
// compose), one 100-point image moving over a cached full-screen background, and a full-screen
// content view turned by a quarter (composed whole).
#include <benchmark/benchmark.h>

#include <numbers>

#include "Platform/Core/Clock.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"

namespace {

// A full-screen view that draws a tiled, textured background once (like a tool's canvas).
class TiledBackground : public ui::View {
 public:
  void drawRect(gfx::Canvas& c, const gfx::Rect& rect) override {
    gfx::OffscreenCanvas tile({16, 16}, 2);
    tile.setFillColor(gfx::Color::fromRGBA8(60, 62, 66));
    tile.fillRect({0, 0, 16, 16});
    tile.setFillColor(gfx::Color::fromRGBA8(80, 82, 88));
    tile.fillEllipse({4, 4, 8, 8});
    c.drawTiledImage(tile.takeImage(), rect);
  }
};

gfx::Image ballImage() {
  gfx::OffscreenCanvas c({100, 100}, 2);
  c.setFillPaint(gfx::Paint::radial(gfx::Gradient(gfx::Color(1, 1, 0.8f), gfx::Color(0.2f, 0.6f, 0.1f)), {35, 35}, 5,
                                    {50, 50}, 50));
  c.fillEllipse({0, 0, 100, 100});
  return c.takeImage();
}

struct Scene {
  core::ManualClock clock;
  core::RunLoop loop{clock};
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::ImageView> ball;

  explicit Scene(bool turned) {
    ui::Screen::main().configure(ui::DeviceProfile::defaultProfile());
    window = ui::make<ui::Window>(ui::Screen::main().bounds());
    window->setBackgroundColor(gfx::Color::black());
    window->makeKeyAndVisible();
    auto content = ui::make<TiledBackground>(window->bounds());
    window->addSubview(content);
    if (turned) {
      // A landscape tool view standing in the portrait window.
      content->setBounds({0, 0, 667, 375});
      content->setTransform(gfx::AffineTransform::makeRotation(std::numbers::pi / 2));
      for (int i = 0; i < 4; ++i) {
        auto label = ui::make<ui::Label>(gfx::Rect(20 + 150 * i, 20, 140, 40));
        label->setText("12.5°");
        label->setFont(gfx::Font::systemFont(30));
        label->setTextColor(gfx::Paint(gfx::Color::fromRGBA8(109, 160, 226)));
        content->addSubview(label);
      }
    }
    ball = ui::allocate<ui::ImageView>();
    ball->initWithImage(ballImage());
    ball->setCenter({120, 200});
    content->addSubview(ball);
    window->compositor().composeIfNeeded();
  }
};

void BM_IdleFrame(benchmark::State& state) {
  Scene scene(false);
  auto& c = scene.window->compositor();
  const auto frames = c.frameCount();
  for (auto _ : state) benchmark::DoNotOptimize(c.composeIfNeeded());
  if (c.frameCount() != frames) state.SkipWithError("an idle screen composed a frame");
}
BENCHMARK(BM_IdleFrame)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MovingImageOverCachedBackground(benchmark::State& state) {
  Scene scene(false);
  auto& c = scene.window->compositor();
  int step = 0;
  for (auto _ : state) {
    scene.ball->setCenter({120.0f + static_cast<float>(step % 100), 200.0f + static_cast<float>(step % 37)});
    ++step;
    c.composeIfNeeded();
  }
}
BENCHMARK(BM_MovingImageOverCachedBackground)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_MovingImageFullRedraw(benchmark::State& state) {
  Scene scene(false);
  auto& c = scene.window->compositor();
  int step = 0;
  for (auto _ : state) {
    scene.ball->setCenter({120.0f + static_cast<float>(step % 100), 200.0f});
    ++step;
    c.composeFull();
  }
}
BENCHMARK(BM_MovingImageFullRedraw)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_QuarterTurnedFullScreen(benchmark::State& state) {
  Scene scene(true);
  auto& c = scene.window->compositor();
  for (auto _ : state) c.composeFull();
}
BENCHMARK(BM_QuarterTurnedFullScreen)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_MovingImageInQuarterTurnedView(benchmark::State& state) {
  Scene scene(true);
  auto& c = scene.window->compositor();
  int step = 0;
  for (auto _ : state) {
    scene.ball->setCenter({200.0f + static_cast<float>(step % 200), 180.0f});
    ++step;
    c.composeIfNeeded();
  }
}
BENCHMARK(BM_MovingImageInQuarterTurnedView)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
