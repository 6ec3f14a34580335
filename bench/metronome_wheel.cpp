// The metronome's tempo wheel at 2× on an iPhone 6 class screen: the snap maths alone, one drag
// sample from the touch to the started animation (bearing, snap, store, settings write, post), and
// one frame of the wheel turning to a tempo (the scale's backing image reused, only the turning
// layer moves).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "HeadlessRun.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/ViewController.h"
#include "TimeTools/MetronomeWheelView.h"
#include "TimeTools/WheelScale.h"

namespace {

struct WheelRun : HeadlessRun {
  std::shared_ptr<MetronomeWheelView> wheel;
  gfx::Point centre;
  WheelRun() {
    step(3.0);
    gGlobalInfo.set(kSettingMetronomeBPM, 120);
    gGlobalInfo.set(kSettingMetronomeLastAngleOfWheel, core::Value::real32(63));
    wheel = ui::make<MetronomeWheelView>(gfx::Rect(27.5f, 150, 320, 320));
    ui::View* root = window().rootViewController() ? window().rootViewController()->view().get() : &window();
    root->addSubview(wheel);
    centre = wheel->convertPointToView({160, 160}, nullptr);
    step(0.5);
    window().composedImage();
  }
  ~WheelRun() { wheel->removeFromSuperview(); }
  gfx::Point at(double bearingDegrees, double radius) const {
    const double b = bearingDegrees * std::numbers::pi / 180.0;
    return {static_cast<float>(centre.x + radius * std::sin(b)), static_cast<float>(centre.y - radius * std::cos(b))};
  }
  void touch(ui::TouchPhase phase, gfx::Point p) { window().sendTouches(phase, {{0, p}}, host->clock().now()); }
};

void BM_SnapMaths(benchmark::State& state) {
  double angle = 0;
  for (auto _ : state) {
    angle += 0.37;
    if (angle >= 360) angle -= 360;
    benchmark::DoNotOptimize(WheelScale::snap(angle, 120));
  }
}
BENCHMARK(BM_SnapMaths)->Unit(benchmark::kNanosecond);

// A finger going round the ring clockwise and back, one sample per iteration.
void BM_DragSample(benchmark::State& state) {
  WheelRun run;
  double bearing = 70;
  double dir = 1.5;
  run.touch(ui::TouchPhase::Began, run.at(bearing, 80));
  int posts = 0;
  auto counted = core::NotificationCenter::defaultCenter().addObserver(kNotifyUpdateWhenFinishRotateWheel,
                                                                        [&](const core::Notification&) { ++posts; });
  for (auto _ : state) {
    bearing += dir;
    if (bearing > 160 || bearing < 70) dir = -dir;
    run.touch(ui::TouchPhase::Moved, run.at(bearing, 80));
  }
  run.touch(ui::TouchPhase::Ended, run.at(bearing, 80));
  if (posts != static_cast<int>(state.iterations())) state.SkipWithError("a sample was not taken");
}
BENCHMARK(BM_DragSample)->Unit(benchmark::kMicrosecond);

// The wheel turning between two tempos on opposite sides, one 60 Hz frame per iteration.
void BM_TurningWheelFrame(benchmark::State& state) {
  WheelRun run;
  int target = 60;
  double composed = 0;
  for (auto _ : state) {
    if (!run.window().compositor().needsFrame()) {
      target = target == 60 ? 160 : 60;
      gGlobalInfo.set(kSettingMetronomeBPM, target);
      run.wheel->animationWheel();
    }
    run.step(1.0 / 60);
    if (run.window().compositor().composeIfNeeded()) ++composed;
  }
  state.counters["framesComposed"] = composed / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TurningWheelFrame)->Unit(benchmark::kMillisecond);

}  // namespace
