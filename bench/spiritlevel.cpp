// The spirit level at 2× on an iPhone 6 class screen: one reading from the accelerometer sample to
// the composed frame, and the locked (idle) level, which must compose nothing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "App/BuiltInTools.h"
#include "App/GlobalInfo.h"
#include "App/OrvantaAppDelegate.h"
#include "App/ToolRegistry.h"
#include "LevelTools/SpiritLevelView.h"
#include "Platform/Devices/MotionSimulator.h"
#include "Platform/Host/HeadlessHost.h"
#include "Platform/UI/Window.h"

namespace {

struct LevelRun {
  std::string home;
  std::unique_ptr<host::HeadlessHost> host;

  LevelRun() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvanta-bench-XXXXXX").string();
    home = ::mkdtemp(pattern.data()) ? pattern : std::string();
    registerBuiltInTools();
    host::SessionOptions options;
    options.home = home;
    options.bundleDir = ORVANTA_TEST_BUNDLE;
    host = std::make_unique<host::HeadlessHost>(options, [] { return std::make_shared<OrvantaAppDelegate>(); });
    host->session().launch();
    gAppDelegate->precreateTool(core::Value(static_cast<int>(kToolSpiritLevel)));
    gAppDelegate->resume();
    settle(1.0);
  }
  ~LevelRun() {
    host.reset();
    std::error_code ec;
    if (!home.empty()) std::filesystem::remove_all(home, ec);
  }
  void settle(double seconds) {
    host->clock().advance(seconds);
    host->session().loop().runUntilIdle();
  }
  ui::Window& window() { return *host->session().window(); }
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
    run.settle(0.05);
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
  run.settle(1.0);
  run.window().composedImage();
  for (auto _ : state) {
    run.settle(0.05);
    if (run.window().compositor().needsFrame()) state.SkipWithError("the idle level asked for a frame");
    benchmark::DoNotOptimize(run.window().compositor().composeIfNeeded());
  }
}
BENCHMARK(BM_LockedIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
