// Start-up of the application headless with an empty home: from the host's set-up through launch
// to the first composed frame. Each iteration starts from a fresh empty home, as a first run does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "App/BuiltInTools.h"
#include "App/OrvantaAppDelegate.h"
#include "Core/TempDir.h"
#include "Platform/Host/HeadlessHost.h"
#include "Platform/UI/Window.h"

namespace {

// One start-up in milliseconds, or a negative value when no frame came out.
double startUpOnce(const std::string& home) {
  host::SessionOptions options;
  options.home = home;
  options.bundleDir = ORVANTA_TEST_BUNDLE;
  const auto start = std::chrono::steady_clock::now();
  auto h = std::make_unique<host::HeadlessHost>(options, [] { return std::make_shared<OrvantaAppDelegate>(); });
  h->session().launch();
  h->session().loop().runUntilIdle();
  ui::Window* window = h->session().window();
  gfx::Image frame = window ? window->composedImage() : gfx::Image();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  benchmark::DoNotOptimize(frame);
  h->session().terminate();
  return frame.isNull() ? -1 : ms;
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
  registerBuiltInTools();
  std::vector<double> times;
  for (auto _ : state) {
    // Only the start-up itself counts: making and removing the home are outside it.
    double ms = 0;
    {
      TempDir home;
      ms = startUpOnce(home.path());
    }
    state.SetIterationTime(std::max(ms, 0.0) / 1000);
    if (ms < 0) {
      state.SkipWithError("no frame was composed");
      break;
    }
    times.push_back(ms);
  }
  if (times.empty()) return;
  // The first run in the process also pays for the font and pixel caches a fresh process fills.
  state.counters["first_ms"] = times.front();
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["max_ms"] = times.back();
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

}  // namespace
