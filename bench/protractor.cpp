// The protractor at 2× on an iPhone 6 class screen: one drag step from the touch to the composed
// frame, a rebuild of the dial for new units, and the idle protractor, which must compose nothing.
#include <benchmark/benchmark.h>

#include "App/GlobalInfo.h"
#include "App/ToolRegistry.h"
#include "HeadlessRun.h"
#include "LevelTools/ProtractorDial.h"
#include "LevelTools/ProtractorView.h"

namespace {

struct ProtractorRun : HeadlessRun {
  ProtractorRun() {
    gAppDelegate->precreateTool(kToolProtractor);
    gAppDelegate->resume();
    step(1.0);
  }
  ProtractorView* protractor() {
    ui::ViewController* c = gAppDelegate->toolController(kToolProtractor);
    return c ? dynamic_cast<ProtractorView*>(c->view().get()) : nullptr;
  }
};

// Each iteration: the finger moves a little about the pivot, the needle and the read-out follow,
// and the frame that shows them is composed.
void BM_DragStepToFrame(benchmark::State& state) {
  ProtractorRun run;
  ProtractorView* p = run.protractor();
  if (!p) return state.SkipWithError("no protractor");
  run.window().composedImage();
  p->onTouchDown({433.5f, 275});
  int i = 0;
  double composed = 0;
  for (auto _ : state) {
    const float dy = static_cast<float>(i++ % 40);
    p->onTouchMove({433.5f - dy, 275 - dy});
    if (run.window().compositor().needsFrame()) ++composed;
    benchmark::DoNotOptimize(run.window().composedImage());
  }
  state.counters["framesPerStep"] = composed / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DragStepToFrame)->Unit(benchmark::kMillisecond);

// The whole dial drawn again, as a swap or a unit tap does.
void BM_DialRebuild(benchmark::State& state) {
  ProtractorRun run;
  int i = 0;
  for (auto _ : state) {
    const int units[] = {0, 1, 2, 4};
    benchmark::DoNotOptimize(ProtractorDial::createProtractor(units[i % 4], units[(i + 1) % 4]));
    ++i;
  }
}
BENCHMARK(BM_DialRebuild)->Unit(benchmark::kMillisecond);

// Nothing touched: a turn of the loop finds no frame to compose.
void BM_Idle(benchmark::State& state) {
  ProtractorRun run;
  run.step(1.0);
  run.window().composedImage();
  for (auto _ : state) {
    run.step(0.05);
    if (run.window().compositor().needsFrame()) state.SkipWithError("the idle protractor asked for a frame");
    benchmark::DoNotOptimize(run.window().compositor().composeIfNeeded());
  }
}
BENCHMARK(BM_Idle)->Unit(benchmark::kMicrosecond);

}  // namespace
