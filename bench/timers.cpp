// The timers at 2× on an iPhone 6 class screen with ten rows: one 0.01 s poll of ten running
// timers from the models to the LED images, the frame that shows ten changed LEDs, and stopped
// timers that must wake nothing and compose nothing.
#include <benchmark/benchmark.h>

#include "App/GlobalInfo.h"
#include "App/SettingsDefaults.h"
#include "App/ToolRegistry.h"
#include "HeadlessRun.h"
#include "TimeTools/CTimer.h"
#include "TimeTools/TimerCell.h"
#include "TimeTools/TimerView.h"

namespace {

constexpr int kRows = 10;

struct TimersRun : HeadlessRun {
  TimersRun() {
    gTimerCellCount = kRows;
    for (int i = 0; i < kRows; ++i) gTimerCellInfos[static_cast<std::size_t>(i)] = makeDefaultTimerCellInfo(i);
    gAppDelegate->precreateTool(static_cast<int>(kToolTimers));
    gAppDelegate->resume();
    // Long enough for the menu's shutter to have settled.
    step(3.0);
  }
  TimerView* view() {
    ui::ViewController* c = gAppDelegate->toolController(kToolTimers);
    return c ? dynamic_cast<TimerView*>(c->view().get()) : nullptr;
  }
  // Every row started on a day-long countdown, so none ends while measured.
  void startAll() {
    for (int i = 0; i < kRows; ++i) {
      TimerCell* cell = view()->timerCell(i);
      cell->timer().setTimeInterval(86400);
      cell->onStartStop();
    }
    step(0.5);
  }
  int polling() {
    int n = 0;
    for (int i = 0; i < kRows; ++i) n += view()->timerCell(i)->timer().isPolling() ? 1 : 0;
    return n;
  }
};

// Each iteration: 0.01 s on the clock, the ten polls fire, each LED takes its new digits.
void BM_TenRunningPolls(benchmark::State& state) {
  TimersRun run;
  run.startAll();
  if (run.polling() != kRows) state.SkipWithError("not every timer polls");
  for (auto _ : state) run.step(CTimer::kPollInterval);
}
BENCHMARK(BM_TenRunningPolls)->Unit(benchmark::kMicrosecond);

// Each iteration: the ten polls, then the frame with ten changed LEDs composed.
void BM_TenChangedLEDsFrame(benchmark::State& state) {
  TimersRun run;
  run.startAll();
  run.window().composedImage();
  double composed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    run.step(CTimer::kPollInterval);
    composed += run.window().compositor().needsFrame() ? 1 : 0;
    state.ResumeTiming();
    benchmark::DoNotOptimize(run.window().composedImage());
  }
  state.counters["framesPerTick"] = composed / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TenChangedLEDsFrame)->Unit(benchmark::kMillisecond);

// Stopped: no poll runs and a turn of the loop finds nothing to compose.
void BM_TenStoppedIdle(benchmark::State& state) {
  TimersRun run;
  run.window().composedImage();
  if (run.polling() != 0) state.SkipWithError("a stopped timer polls");
  for (auto _ : state) {
    run.step(0.05);
    if (run.window().compositor().needsFrame()) state.SkipWithError("stopped timers asked for a frame");
    benchmark::DoNotOptimize(run.window().compositor().composeIfNeeded());
  }
}
BENCHMARK(BM_TenStoppedIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
