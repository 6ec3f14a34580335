// The teslameter at 2× on an iPhone 6 class screen at 10 readings a second: one reading with a
// full history and a slide of the scale starting, to the composed frame; one frame of a slide;
// and a stopped meter, which should compose nothing.
#include <benchmark/benchmark.h>

#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/ToolRegistry.h"
#include "HeadlessRun.h"
#include "Platform/Devices/LocationSimulator.h"
#include "Platform/UI/Compositor.h"
#include "SensorMeters/FakeScrollView.h"
#include "SensorMeters/TeslameterHistory.h"
#include "SensorMeters/TeslameterView.h"

namespace {

constexpr double kInterval = 0.1;
constexpr double kFrame = 1.0 / 60;

struct TeslameterRun : HeadlessRun {
  TeslameterRun() {
    gGlobalInfo.set(kSettingTeslameterSensitivity, core::Value::real32(static_cast<float>(kInterval)));
    gAppDelegate->precreateTool(static_cast<int>(kToolTeslameter));
    gAppDelegate->resume();
    step(1.0);
  }
  TeslameterView* tesla() {
    ui::ViewController* c = gAppDelegate->toolController(kToolTeslameter);
    return c ? dynamic_cast<TeslameterView*>(c->view().get()) : nullptr;
  }
  void field(double z) { host->session().fakes().location->setFieldOverride(dev::Vector3{3, -4, z}); }
};

void BM_ReadingToFrame(benchmark::State& state) {
  TeslameterRun run;
  if (!run.tesla()) return state.SkipWithError("no teslameter");
  run.step(31.0);  // a full history at 10 Hz
  if (TeslameterHistory::shared().count() < TeslameterHistory::kCapacity) state.SkipWithError("history not full");
  run.window().composedImage();
  int i = 0;
  for (auto _ : state) {
    // Every reading moves the field, so every reading starts a slide (and now and then a new strip).
    run.field(40 + (i++ % 40) * 7.5);
    run.step(kInterval);
    benchmark::DoNotOptimize(run.window().composedImage());
  }
}
BENCHMARK(BM_ReadingToFrame)->Unit(benchmark::kMillisecond);

void BM_SlideFrame(benchmark::State& state) {
  TeslameterRun run;
  TeslameterView* t = run.tesla();
  if (!t) return state.SkipWithError("no teslameter");
  run.step(31.0);
  // Stopped, so only the slide moves: each glide lasts 15 frames and a new one starts after it.
  t->onStartStop();
  TeslameterHistory& h = TeslameterHistory::shared();
  run.window().composedImage();
  int frame = 0, slides = 0;
  double composed = 0;
  for (auto _ : state) {
    if (frame++ % 16 == 0) {
      h.previousValue = h.currentValue;
      h.currentValue = 40 + static_cast<float>(slides++ % 30) * 9.5f;
      t->fakeScrollView()->danceWithValue();
    }
    run.step(kFrame);
    if (run.window().compositor().needsFrame()) ++composed;
    benchmark::DoNotOptimize(run.window().composedImage());
  }
  state.counters["framesComposed"] = composed / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SlideFrame)->Unit(benchmark::kMillisecond);

void BM_StoppedFrame(benchmark::State& state) {
  TeslameterRun run;
  TeslameterView* t = run.tesla();
  if (!t) return state.SkipWithError("no teslameter");
  t->onStartStop();
  run.step(1.0);
  run.window().composedImage();
  double composed = 0;
  for (auto _ : state) {
    run.step(kFrame);
    if (run.window().compositor().needsFrame()) ++composed;
    benchmark::DoNotOptimize(run.window().composedImage());
  }
  // A stopped meter has nothing to draw: this stays 0.
  state.counters["framesComposed"] = composed / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StoppedFrame)->Unit(benchmark::kMillisecond);

}  // namespace
