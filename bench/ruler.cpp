// The ruler at 2× on an iPhone 6 class screen: one hand drag step from the touch to the composed
// frame, one page drawn (centimetres over inches), a scroll frame that builds no page, and the
// idle ruler, which must compose nothing.
#include <benchmark/benchmark.h>

#include "App/GlobalInfo.h"
#include "App/ToolRegistry.h"
#include "HeadlessRun.h"
#include "LevelTools/RulerImageView.h"
#include "LevelTools/RulerView.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/ScrollView.h"

namespace {

struct RulerRun : HeadlessRun {
  RulerRun() {
    gAppDelegate->precreateTool(kToolRuler);
    gAppDelegate->resume();
    step(1.0);
  }
  RulerView* ruler() {
    ui::ViewController* c = gAppDelegate->toolController(kToolRuler);
    return c ? dynamic_cast<RulerView*>(c->view().get()) : nullptr;
  }
  // A touch at a point of the ruler's layout, as the window delivers it.
  void touch(ui::TouchPhase phase, gfx::Point layout) {
    const gfx::Point p = ruler()->layoutView()->convertPointToView(layout, nullptr);
    window().sendTouches(phase, {{0, p}}, host->clock().now());
    host->session().loop().runUntilIdle();
  }
};

void BM_HandDragStepToFrame(benchmark::State& state) {
  RulerRun run;
  if (!run.ruler()) return state.SkipWithError("no ruler");
  const float y = run.ruler()->handView()->center().y;
  run.touch(ui::TouchPhase::Began, {240, y});
  run.window().composedImage();
  int i = 0;
  for (auto _ : state) {
    run.touch(ui::TouchPhase::Moved, {240.0f + static_cast<float>(i++ % 60), y});
    benchmark::DoNotOptimize(run.window().composedImage());
  }
}
BENCHMARK(BM_HandDragStepToFrame)->Unit(benchmark::kMillisecond);

void BM_PageDrawn(benchmark::State& state) {
  RulerRun run;
  RulerImageView* page = run.ruler() ? run.ruler()->page(0) : nullptr;
  if (!page) return state.SkipWithError("no page");
  const gfx::Size size = page->bounds().size;
  for (auto _ : state) {
    gfx::OffscreenCanvas canvas(size, 2);
    page->drawRect(canvas, page->bounds());
    benchmark::DoNotOptimize(canvas.pixelWidth());
  }
}
BENCHMARK(BM_PageDrawn)->Unit(benchmark::kMillisecond);

// The strip moved by a few points within its built pages, and the frame composed.
void BM_ScrollFrame(benchmark::State& state) {
  RulerRun run;
  if (!run.ruler()) return state.SkipWithError("no ruler");
  ui::ScrollView& strip = *run.ruler()->scrollView();
  run.window().composedImage();
  int i = 0;
  for (auto _ : state) {
    strip.setContentOffset({static_cast<float>(i++ % 100), 0});
    benchmark::DoNotOptimize(run.window().composedImage());
  }
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMillisecond);

void BM_Idle(benchmark::State& state) {
  RulerRun run;
  run.step(1.0);
  run.window().composedImage();
  for (auto _ : state) {
    run.step(0.05);
    if (run.window().compositor().needsFrame()) state.SkipWithError("the idle ruler asked for a frame");
    benchmark::DoNotOptimize(run.window().compositor().composeIfNeeded());
  }
}
BENCHMARK(BM_Idle)->Unit(benchmark::kMicrosecond);

}  // namespace
