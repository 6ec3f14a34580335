// The spirit level at 2× on an iPhone 6 class screen: one reading from the accelerometer sample to
// the composed frame, and the locked (idle) level, which must compose nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "App/GlobalInfo.h"
#include "App/ToolRegistry.h"
#include "HeadlessRun.h"
#include "LevelTools/SpiritLevelView.h"
#include "Platform/Devices/MotionSimulator.h"

namespace {

// The level built and shown as the menu would show it.
struct LevelRun : HeadlessRun {
  LevelRun() {
    gAppDelegate->precreateTool(static_cast<int>(kToolSpiritLevel));
    gAppDelegate->resume();
    step(1.0);
  }
  SpiritLevelView* level() {
    ui::ViewController* c = gAppDelegate->toolController(kToolSpiritLevel);
    return c ? dynamic_cast<SpiritLevelView*>(c->view().get()) : nullptr;
  }
};

// Each iteration: the next sample (the device rocking between two tilts) moves the bubble and the
// read-out, and the frame that shows it is composed.
void BM_ReadingToFrame(benchmark::State& state) {
  LevelRun run;
  run.window().composedImage();
  auto& motion = *run.host->session().fakes().motion;
  int i = 0;
  double composed = 0;
  for (auto _ : state) {
    motion.tilt((i++ & 1) ? 0.7 : -0.7, 0);
    run.step(0.05);
    if (run.window().compositor().needsFrame()) ++composed;
    benchmark::DoNotOptimize(run.window().composedImage());
  }
  // Every reading should have asked for a frame.
  state.counters["framesPerReading"] = composed / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReadingToFrame)->Unit(benchmark::kMillisecond);

// Locked: no samples arrive, so a turn of the loop finds no frame to compose.
void BM_LockedIdle(benchmark::State& state) {
  LevelRun run;
  run.level()->onToogleLock();
  run.step(1.0);
  run.window().composedImage();
  for (auto _ : state) {
    run.step(0.05);
    if (run.window().compositor().needsFrame()) state.SkipWithError("the idle level asked for a frame");
    benchmark::DoNotOptimize(run.window().compositor().composeIfNeeded());
  }
}
BENCHMARK(BM_LockedIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
