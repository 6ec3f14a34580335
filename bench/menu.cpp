// The wheel menu at 2× on an iPhone 6 class screen: every frame of its opening and closing
// sequences (fade, slide, shutter), from the clock's step to the composed frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "App/MenuView.h"
#include "HeadlessRun.h"
#include "Platform/UI/Compositor.h"

namespace {

struct MenuRun : HeadlessRun {
  MenuView& menu() { return *gAppDelegate->menuView(); }
};

// Each iteration is one frame: the clock moves on by a frame and the frame is composed. The menu
// opens (1.3 s), is confirmed as soon as it is open, closes (1.15 s) and is shown again, so the
// iterations cycle through every frame of both sequences.
// Besides the mean, the counters give the median, the 90th and 99th percentiles and the slowest
// of single frames.
void BM_OpenCloseFrame(benchmark::State& state) {
  MenuRun run;
  run.window().composedImage();
  std::vector<double> frames;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    MenuView& menu = run.menu();
    if (!menu.superview()) {
      gAppDelegate->showMenu();
    } else if (!menu.wheel().isAnimating() && !menu.isOK()) {
      menu.wheel().onOK();
    }
    run.step(ui::Compositor::kFrameInterval);
    benchmark::DoNotOptimize(run.window().composedImage());
    frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  if (frames.empty()) return;
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["p90_ms"] = frames[frames.size() * 9 / 10];
  state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
  state.counters["max_ms"] = frames.back();
}
BENCHMARK(BM_OpenCloseFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

// The open menu at rest composes nothing.
void BM_OpenIdle(benchmark::State& state) {
  MenuRun run;
  run.step(1.5);
  run.window().composedImage();
  for (auto _ : state) {
    run.step(ui::Compositor::kFrameInterval);
    if (run.window().compositor().needsFrame()) state.SkipWithError("the idle menu asked for a frame");
    benchmark::DoNotOptimize(run.window().compositor().composeIfNeeded());
  }
}
BENCHMARK(BM_OpenIdle)->Unit(benchmark::kMillisecond);

}  // namespace
