// The compass at 2× on an iPhone 6 class screen: a frame of the card's turn with the heading
// LED changing, and a frame where only the heading marker's glow pulses, which must compose no
// more than the glow's own rectangle.
#include <benchmark/benchmark.h>

#include "App/MenuView.h"
#include "App/ToolRegistry.h"
#include "HeadlessRun.h"
#include "LevelTools/CompassView.h"
#include "Platform/Devices/MotionSimulator.h"
#include "Platform/UI/Compositor.h"
#include "Platform/UI/ImageView.h"

namespace {

struct CompassRun : HeadlessRun {
  CompassRun() {
    // Confirmed on the menu, which then goes: the compass alone on the screen.
    step(2.0);
    gAppDelegate->menuView()->onOK(core::Value(static_cast<int>(kToolCompass)));
    step(2.0);
    window().composedImage();
  }
  CompassView* compass() {
    ui::ViewController* c = gAppDelegate->toolController(kToolCompass);
    return c ? dynamic_cast<CompassView*>(c->view().get()) : nullptr;
  }
  void face(double magnetic) {
    auto& motion = *host->session().fakes().motion;
    dev::DeviceAttitude a = motion.attitude();
    a.yaw = magnetic;
    motion.setAttitude(a);
  }
};

// Each iteration: one frame (1/60 s) of a turning phone, whose next heading starts a new turn of
// the card and new LED digits every third frame (the location service's rate).
void BM_CardTurnFrame(benchmark::State& state) {
  CompassRun run;
  if (!run.compass()) {
    state.SkipWithError("no compass");
    return;
  }
  int i = 0;
  double heading = 0;
  for (auto _ : state) {
    if (i++ % 3 == 0) run.face(heading = heading + 7 > 360 ? heading + 7 - 360 : heading + 7);
    run.step(ui::Compositor::kFrameInterval);
    benchmark::DoNotOptimize(run.window().compositor().composeIfNeeded());
  }
}
BENCHMARK(BM_CardTurnFrame)->Unit(benchmark::kMillisecond);

// The phone held still: only the glow changes, and each frame redraws its rectangle alone.
void BM_GlowPulseFrame(benchmark::State& state) {
  CompassRun run;
  if (!run.compass()) {
    state.SkipWithError("no compass");
    return;
  }
  run.step(1.0);
  run.window().composedImage();
  ui::ImageView* glow = run.compass()->glowView();
  const gfx::Rect area = glow->convertRectToView(glow->bounds(), nullptr);
  const float scale = run.window().compositor().scale();
  const gfx::Rect device(area.origin.x * scale - 2, area.origin.y * scale - 2, area.size.width * scale + 4,
                         area.size.height * scale + 4);
  double damaged = 0;
  for (auto _ : state) {
    run.step(ui::Compositor::kFrameInterval);
    benchmark::DoNotOptimize(run.window().compositor().composeIfNeeded());
    const gfx::Rect d = run.window().compositor().lastDamage();
    if (!d.isNull() && !device.contains(d)) state.SkipWithError("a pulse frame redrew more than the glow");
    damaged += d.isNull() ? 0 : d.size.width * d.size.height;
  }
  state.counters["damagedPixels"] = damaged / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GlowPulseFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
