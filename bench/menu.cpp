// The wheel menu at 2× on an iPhone 6 class screen: every frame of its opening and closing
// sequences (fade, slide, shutter), from the clock's step to the composed frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "App/BuiltInTools.h"
#include "App/MenuView.h"
#include "App/OrvantaAppDelegate.h"
#include "Platform/Host/HeadlessHost.h"
#include "Platform/UI/Compositor.h"
#include "Platform/UI/Window.h"

namespace {

struct MenuRun {
  std::string home;
  std::unique_ptr<host::HeadlessHost> host;

  MenuRun() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvanta-bench-XXXXXX").string();
    home = ::mkdtemp(pattern.data()) ? pattern : std::string();
    registerBuiltInTools();
    host::SessionOptions options;
    options.home = home;
    options.bundleDir = ORVANTA_TEST_BUNDLE;
    host = std::make_unique<host::HeadlessHost>(options, [] { return std::make_shared<OrvantaAppDelegate>(); });
    host->session().launch();
  }
  ~MenuRun() {
    host.reset();
    std::error_code ec;
    if (!home.empty()) std::filesystem::remove_all(home, ec);
  }
  void step(double seconds) {
    host->clock().advance(seconds);
    host->session().loop().runUntilIdle();
  }
  ui::Window& window() { return *host->session().window(); }
  MenuView& menu() { return *gAppDelegate->menuView(); }
};

// Each iteration is one frame: the clock moves on by a frame and the frame is composed. The menu
// opens (1.3 s), is confirmed as soon as it is open, closes (1.15 s) and is shown again, so the
// iterations cycle through every frame of both sequences.
// Besides the mean, the counters give the median and the 90th percentile of single frames.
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
