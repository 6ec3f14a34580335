// The camera mode at 2× on an iPhone 6 class screen: a 1280 × 720 frame to the composed preview
// (frame handed to the preview, overlay readings, one frame composed), the same with no new frame
// or level (nothing to compose), a photo effect over the kept photograph, and page 0's shared
// picture with its JPEG at quality 0.8.
#include <benchmark/benchmark.h>

#include "HeadlessRun.h"
#include "Platform/Devices/ImageFilter.h"
#include "Platform/Devices/SimulatedCamera.h"
#include "SensorMeters/DecibelCameraView.h"
#include "SensorMeters/DecibelCameraViewController.h"
#include "SensorMeters/SonoframeComposer.h"

namespace {

// Puts a camera screen, fed by a simulated camera, into the running application's window. Members
// are destroyed in reverse order, so the controller goes before the run that owns the window. The
// screen pointer owns nothing and relies on the controller being held.
struct CameraRun {
  std::shared_ptr<dev::SimulatedCamera> camera = std::make_shared<dev::SimulatedCamera>();
  std::unique_ptr<HeadlessRun> run;
  std::shared_ptr<DecibelCameraViewController> controller;
  DecibelCameraView* screen = nullptr;
  CameraRun() {
    // Set before the application and the controller are built, so a camera made through the
    // factory is the one whose frames the benchmarks choose. The lambda holds its own reference.
    dev::Camera::setFactory([c = camera] { return c; });
    run = std::make_unique<HeadlessRun>();
    run->step(2);
    controller = std::make_shared<DecibelCameraViewController>();
    run->window().rootViewController()->view()->addSubview(controller->view());
    screen = controller->cameraView();
    run->step(0.5);
    // The first whole frame is paid for here, outside the timed loops.
    run->window().compositor().composeFull();
  }
  // The body runs before any member is destroyed, so the session ends and the view leaves while
  // the window still exists. Clearing the factory keeps this camera out of later benchmarks in the
  // same process.
  ~CameraRun() {
    screen->endSession();
    controller->view()->removeFromSuperview();
    dev::Camera::setFactory(nullptr);
  }
};

void BM_FrameToComposedPreview(benchmark::State& state) {
  CameraRun r;
  const gfx::Image a = dev::SimulatedCamera::testPicture();
  const gfx::Image b = a.flippedHorizontally();
  int i = 0;
  for (auto _ : state) {
    // The counter starts at 1, so odd turns show the picture and even turns its mirror image: no
    // frame equals the one before it.
    r.camera->showFrame(++i % 2 ? a : b);
    // The first reading cycles through 60 to 66, so the overlay's input changes on each turn as
    // well.
    r.screen->updateWithCurrentValue(60 + i % 7, 58, 70, 90);
    r.run->step(0.1);
    benchmark::DoNotOptimize(r.run->window().compositor().composeIfNeeded());
  }
}
BENCHMARK(BM_FrameToComposedPreview)->Unit(benchmark::kMillisecond);

void BM_NothingNewComposesNothing(benchmark::State& state) {
  CameraRun r;
  r.run->step(1);
  r.run->window().compositor().composeIfNeeded();
  for (auto _ : state) {
    // The clock stands still here, so only work that is already due can run.
    r.run->host->session().loop().runUntilIdle();
    const bool composed = r.run->window().compositor().composeIfNeeded();
    if (composed) state.SkipWithError("a frame was composed with nothing new");
  }
}
BENCHMARK(BM_NothingNewComposesNothing)->Unit(benchmark::kMicrosecond);

void BM_FilterOverThePhoto(benchmark::State& state) {
  std::vector<std::uint32_t> px(1500 * 1500);
  // The alpha byte is 0xff, so premultiplied and plain colours are the same. Pixel 1 becomes
  // 0xff3779b1. The multiplier is odd, so its products differ in the low 24 bits for all 2,250,000
  // pixels and no colour repeats.
  for (std::size_t k = 0; k < px.size(); ++k) px[k] = 0xff000000u | static_cast<std::uint32_t>(k * 2654435761u & 0xffffff);
  const gfx::Image photo = gfx::Image::fromPremultipliedARGB(1500, 1500, px.data(), 1500 * 4);
  const auto filter = dev::ImageFilter::withName("CIPhotoEffectChrome");
  for (auto _ : state) benchmark::DoNotOptimize(filter->apply(photo));
}
BENCHMARK(BM_FilterOverThePhoto)->Unit(benchmark::kMillisecond);

void BM_SharedPictureAndJpeg(benchmark::State& state) {
  HeadlessRun run;  // fonts and dimension table
  const SonoframeComposer composer(750, 2, 10, {64, 24, 14, 15, 12, 10});
  const gfx::Image base = dev::SimulatedCamera::testPicture().scaledTo(1500, 1500).withScale(2);
  SonoframeCapture c;
  c.current = 63;
  c.average = 55;
  c.peak = 80;
  c.max = 92;
  c.timeText = "Paris, 9:05\u202fPM";
  c.dateText = "Thursday, March 4, 2027";
  for (auto _ : state) {
    const gfx::Image out = composer.compose(base, 0, c);
    benchmark::DoNotOptimize(out.encode(gfx::ImageFormat::Jpeg, 80));
  }
}
BENCHMARK(BM_SharedPictureAndJpeg)->Unit(benchmark::kMillisecond);

}  // namespace
