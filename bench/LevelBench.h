// What the level benchmarks share: the level built and shown as the menu would show it, a reading
// from the accelerometer sample to the composed frame, and the locked level, which must compose
// nothing.
#pragma once

#include <benchmark/benchmark.h>

#include "App/ToolRegistry.h"
#include "HeadlessRun.h"
#include "Platform/Devices/MotionSimulator.h"

template <class View>
struct LevelRun : HeadlessRun {
  explicit LevelRun(int tool) : mTool(tool) {
    gAppDelegate->precreateTool(tool);
    gAppDelegate->resume();
    step(1.0);
  }
  View* level() {
    ui::ViewController* c = gAppDelegate->toolController(mTool);
    return c ? dynamic_cast<View*>(c->view().get()) : nullptr;
  }
  int mTool;
};

// Each iteration: the next sample (the device rocking between two tilts of pitch and roll) moves
// the bubble and the read-out, and the frame that shows them is composed.
template <class View>
void levelReadingToFrame(benchmark::State& state, int tool, double pitch, double roll) {
  LevelRun<View> run(tool);
  run.window().composedImage();
  auto& motion = *run.host->session().fakes().motion;
  int i = 0;
  double composed = 0;
  for (auto _ : state) {
    const double sign = (i++ & 1) ? 1 : -1;
    motion.tilt(sign * pitch, sign * roll);
    run.step(0.05);
    if (run.window().compositor().needsFrame()) ++composed;
    benchmark::DoNotOptimize(run.window().composedImage());
  }
  // Every reading should have asked for a frame.
  state.counters["framesPerReading"] = composed / static_cast<double>(state.iterations());
}

// Locked: no samples arrive, so a turn of the loop finds no frame to compose.
template <class View>
void levelLockedIdle(benchmark::State& state, int tool) {
  LevelRun<View> run(tool);
  run.level()->onToogleLock();
  run.step(1.0);
  run.window().composedImage();
  for (auto _ : state) {
    run.step(0.05);
    if (run.window().compositor().needsFrame()) state.SkipWithError("the idle level asked for a frame");
    benchmark::DoNotOptimize(run.window().compositor().composeIfNeeded());
  }
}
