// The sound-level meter's audio-thread work: the level of one 1024-frame microphone buffer, and
// the same through the engine (level, calibration, atomic peak).
#include <benchmark/benchmark.h>

#include <array>

#include "Platform/Devices/Microphone.h"
#include "Platform/Devices/MicrophoneSignal.h"
#include "SensorMeters/DecibelCore.h"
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

}  // namespace
