// The sound-level meter's audio-thread work: the level of one 1024-frame microphone buffer, and
// the same through the engine (level, calibration, atomic peak); and at 2× on an iPhone 6 class
// screen, one poll of a steady tone with a full 300-point graph to the composed frame.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <thread>

#include "App/ToolRegistry.h"
#include "HeadlessRun.h"
#include "Platform/Devices/Microphone.h"
#include "Platform/Devices/MicrophonePermission.h"
#include "Platform/Devices/MicrophoneSignal.h"
#include "Platform/Devices/SignalMicrophone.h"
#include "SensorMeters/DecibelCore.h"
#include "SensorMeters/DecibelGraphHistory.h"
#include "SensorMeters/DecibelLevel.h"

namespace {

std::array<std::int32_t, dev::Microphone::kBufferFrames> sineBuffer() {
  std::array<std::int32_t, dev::Microphone::kBufferFrames> b{};
  auto s = dev::MicrophoneSignal::sine(16384, 1000);
  s.fill(b);
  return b;
}

void BM_LevelOfOneBuffer(benchmark::State& state) {
  const auto b = sineBuffer();
  for (auto _ : state) benchmark::DoNotOptimize(DecibelLevel::measure(b));
}
BENCHMARK(BM_LevelOfOneBuffer);

void BM_EngineBuffer(benchmark::State& state) {
  const auto b = sineBuffer();
  DecibelCore core;
  for (auto _ : state) {
    core.processBuffer(b);
    benchmark::DoNotOptimize(core.peakValue());
  }
}
BENCHMARK(BM_EngineBuffer);

struct DecibelRun : HeadlessRun {
  DecibelRun() {
    dev::Microphone::setFactory(
        [] { return std::make_unique<dev::SignalMicrophone>(dev::MicrophoneSignal::sine(16384, 1000)); });
    dev::MicrophonePermission::setFixedAnswer(true);
    gAppDelegate->precreateTool(static_cast<int>(kToolDecibel));
    gAppDelegate->resume();
    // The microphone's answer comes across from its own thread.
    for (int i = 0; i < 1000 && !(DecibelCore::hasInstance() && DecibelCore::sharedInstance()->isRunning()); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      step(0);
    }
  }
  ~DecibelRun() {
    DecibelCore::destroyInstance();
    dev::Microphone::setFactory(nullptr);
    dev::MicrophonePermission::reset();
  }
};

void BM_PollToFrame(benchmark::State& state) {
  DecibelRun run;
  run.step(31.0);
  if (gDecibelGraphCount < kDecibelGraphCapacity) state.SkipWithError("graph not full");
  run.window().composedImage();
  for (auto _ : state) {
    run.step(0.1);
    benchmark::DoNotOptimize(run.window().composedImage());
  }
}
BENCHMARK(BM_PollToFrame)->Unit(benchmark::kMillisecond);

}  // namespace
