// The stopwatch at 2× on an iPhone 6 class screen: one poll tick of a running stopwatch from the
// model to the composed frame, a stopped one that must compose nothing, and saving and loading a
// session of 1,000 laps and 1,000 splits (no flush to the disk).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "App/ToolRegistry.h"
#include "Core/TempDir.h"
#include "HeadlessRun.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/RunLoop.h"
#include "TimeTools/CStopWatch.h"
#include "TimeTools/StopWatchView.h"

namespace {

struct StopWatchRun : HeadlessRun {
  StopWatchRun() {
    gAppDelegate->precreateTool(static_cast<int>(kToolStopWatch));
    gAppDelegate->resume();
    step(1.0);
  }
  StopWatchView* view() {
    ui::ViewController* c = gAppDelegate->toolController(kToolStopWatch);
    return c ? dynamic_cast<StopWatchView*>(c->view().get()) : nullptr;
  }
};

// Each iteration: one 0.01 s tick moves both LEDs, and the frame that shows it is composed.
void BM_RunningPollToFrame(benchmark::State& state) {
  StopWatchRun run;
  run.view()->onStartStop();
  run.step(0.5);
  run.window().composedImage();
  double composed = 0;
  for (auto _ : state) {
    run.step(CStopWatch::kPollInterval);
    if (run.window().compositor().needsFrame()) ++composed;
    benchmark::DoNotOptimize(run.window().composedImage());
  }
  state.counters["framesPerTick"] = composed / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RunningPollToFrame)->Unit(benchmark::kMillisecond);

// Stopped: the poll sleeps, so a turn of the loop finds nothing to compose.
void BM_StoppedIdle(benchmark::State& state) {
  StopWatchRun run;
  run.step(1.0);
  run.window().composedImage();
  for (auto _ : state) {
    run.step(0.05);
    if (run.window().compositor().needsFrame()) state.SkipWithError("the stopped stopwatch asked for a frame");
    benchmark::DoNotOptimize(run.window().compositor().composeIfNeeded());
  }
}
BENCHMARK(BM_StoppedIdle)->Unit(benchmark::kMicrosecond);

// A session of 1,000 laps and 1,000 splits on a hand-driven clock.
struct LongSession {
  core::ManualClock clock{1000.0};
  core::RunLoop loop{clock};
  TempDir dir;
  std::string path = dir.file("stopwatch_4.0.1b11.sav");
  CStopWatch watch;
  LongSession() {
    watch.start();
    for (int i = 0; i < 1000; ++i) {
      clock.setWallTime(clock.wallTime() + 1.37);
      watch.lap();
      watch.split();
    }
  }
};

void BM_SaveSession(benchmark::State& state) {
  LongSession s;
  for (auto _ : state) {
    if (!s.watch.saveToFile(s.path, core::AtomicFile::Sync::None)) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveSession)->Unit(benchmark::kMillisecond);

void BM_LoadSession(benchmark::State& state) {
  LongSession s;
  s.watch.saveToFile(s.path, core::AtomicFile::Sync::None);
  for (auto _ : state) {
    auto w = CStopWatch::loadFromFile(s.path);
    if (!w || w->getLapCount() != 1000) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(w);
  }
}
BENCHMARK(BM_LoadSession)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// The archive alone, without the file: how much of a save is encoding.
void BM_ArchiveSession(benchmark::State& state) {
  LongSession s;
  for (auto _ : state) benchmark::DoNotOptimize(core::KeyedArchiver::archive(s.watch.encodeWithCoder()));
}
BENCHMARK(BM_ArchiveSession)->Unit(benchmark::kMillisecond);
}  // namespace
