// The metronome's screen at 2× on an iPhone 6 class screen: one heard tick (nodes, blink, flash)
// to the composed frame that shows it, at 208 BPM with four clicks a beat and the flash on every
// beat, and a stopped metronome that must compose nothing.
#include <benchmark/benchmark.h>

#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/ToolRegistry.h"
#include "HeadlessRun.h"
#include "TimeTools/MetronomeView.h"

namespace {

struct MetronomeRun : HeadlessRun {
  MetronomeRun() {
    gAppDelegate->precreateTool(static_cast<int>(kToolMetronome));
    gAppDelegate->resume();
    step(1.0);
  }
  MetronomeView* view() {
    ui::ViewController* c = gAppDelegate->toolController(kToolMetronome);
    return c ? dynamic_cast<MetronomeView*>(c->view().get()) : nullptr;
  }
};

// Each iteration: the clock moves to the next tick, which is heard and lights its nodes and the
// flash, and the frame that shows it is composed.
void BM_TickToComposedFrame(benchmark::State& state) {
  MetronomeRun run;
  MetronomeView* view = run.view();
  if (!view) return state.SkipWithError("no metronome");
  gGlobalInfo.set(kSettingMetronomeBPM, 208);
  gGlobalInfo.set(kSettingMetronomeSubdivision, "4");
  gGlobalInfo.set(kSettingMetronomeMeter, "13");
  gGlobalInfo.set(kSettingMetronomeFlashType, "Every Beat");
  view->updateScreen();
  view->startMetronome();
  run.step(0.5);
  run.window().composedImage();
  double composed = 0, heard = 0;
  for (auto _ : state) {
    const int before = view->beatCount() * 8 + view->subdivCount();
    run.step(view->subDuration());
    if (view->beatCount() * 8 + view->subdivCount() != before) ++heard;
    if (run.window().compositor().needsFrame()) ++composed;
    benchmark::DoNotOptimize(run.window().composedImage());
  }
  view->stopMetronome();
  state.counters["framesPerTick"] = composed / static_cast<double>(state.iterations());
  // Every step must hear its tick, or the frame shows nothing new.
  state.counters["ticksPerStep"] = heard / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TickToComposedFrame)->Unit(benchmark::kMillisecond);

// Stopped: nothing moves, so a turn of the loop composes nothing.
void BM_StoppedIdle(benchmark::State& state) {
  MetronomeRun run;
  run.step(1.0);
  run.window().composedImage();
  for (auto _ : state) {
    run.step(0.05);
    if (run.window().compositor().needsFrame()) state.SkipWithError("the stopped metronome asked for a frame");
    benchmark::DoNotOptimize(run.window().compositor().composeIfNeeded());
  }
}
BENCHMARK(BM_StoppedIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
