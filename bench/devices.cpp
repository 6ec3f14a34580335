// How soon a one-shot effect reaches the audio stream (goal: 20 ms) and what playing one costs.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "Core/TempDir.h"
#include "Platform/Devices/OpenAlAudioOutput.h"
#include "Platform/Devices/OpenAlDevice.h"

namespace {

// A 30 ms click-like tone in a private folder, made once and removed at exit.
const std::filesystem::path& clickFile() {
  static const TempDir dir;
  static const std::filesystem::path file = [] {
    std::filesystem::path f = dir.file("click.wav");
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sf = sf_open(f.c_str(), SFM_WRITE, &info);
    std::vector<short> s(1323);
    for (std::size_t i = 0; i < s.size(); ++i) {
      s[i] = static_cast<short>(20000 * std::exp(-double(i) / 300) *
                                std::sin(2 * std::numbers::pi * 2000 * i / 44100));
    }
    sf_writef_short(sf, s.data(), static_cast<sf_count_t>(s.size()));
    sf_close(sf);
    return f;
  }();
  return file;
}

// Frames the mixer renders after playEffect before the click's first sample appears, rendering
// 16 frames at a time as an audio callback would.
void BM_OneShotLatencyLoopbackMixer(benchmark::State& state) {
  auto device = dev::OpenAlDevice::openLoopback(false);
  if (!device) {
    state.SkipWithError("no loopback device");
    return;
  }
  dev::OpenAlAudioOutput output(device, clickFile().parent_path());
  output.preloadEffect("click.wav");
  std::vector<std::int16_t> block(32);
  double totalFrames = 0;
  for (auto _ : state) {
    output.playEffect("click.wav");
    int frames = 0;
    bool heard = false;
    while (!heard && frames < 44100) {
      device->render(block.data(), 16);
      for (int i = 0; i < 32 && !heard; ++i) {
        if (std::abs(int(block[i])) > 64) {
          heard = true;
          frames += i / 2;
        }
      }
      if (!heard) frames += 16;
    }
    totalFrames += frames;
    state.SetIterationTime(frames / 44100.0);
    for (int f = 0; f < 4410; f += 16) device->render(block.data(), 16);  // let it end
  }
  state.counters["latency_ms"] =
      benchmark::Counter(1000 * totalFrames / 44100.0 / state.iterations());
}
BENCHMARK(BM_OneShotLatencyLoopbackMixer)->UseManualTime()->Unit(benchmark::kMillisecond);

// Wall time from the play call until the source's sample offset moves: the effect path's own
// calls on a device that mixes on its own thread.
void measureStreamLatency(benchmark::State& state,
                          const std::shared_ptr<dev::OpenAlDevice>& device) {
  device->makeCurrent();
  auto entry = device->buffers().get(clickFile());
  ALuint source = device->makeSource();
  if (!entry.buffer || !source) {
    state.SkipWithError("cannot load the click");
    return;
  }
  double total = 0;
  for (auto _ : state) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(entry.buffer));
    const auto start = std::chrono::steady_clock::now();
    alSourcePlay(source);
    ALint offset = 0, playing = AL_PLAYING;
    while (offset == 0 && playing == AL_PLAYING) {
      alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
      alGetSourcei(source, AL_SOURCE_STATE, &playing);
      if (offset == 0) std::this_thread::yield();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    total += seconds;
    state.SetIterationTime(seconds);
    // Start the next measurement at a random point of the mixing period.
    std::this_thread::sleep_for(std::chrono::microseconds(3000 + 1700 * (state.iterations() % 7)));
  }
  state.counters["latency_ms"] = benchmark::Counter(1000 * total / state.iterations());
  device->deleteSource(source);
}

// The silent device used when there is no sound card (10 ms mixing periods).
void BM_OneShotLatencySilentDevice(benchmark::State& state) {
  auto device = dev::OpenAlDevice::openLoopback(true);
  if (!device) {
    state.SkipWithError("no loopback device");
    return;
  }
  measureStreamLatency(state, device);
}
BENCHMARK(BM_OneShotLatencySilentDevice)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

// The system's output device, when there is one.
void BM_OneShotLatencySystemDevice(benchmark::State& state) {
  auto device = dev::OpenAlDevice::openSystem();
  if (!device) {
    state.SkipWithError("no audio output device on this machine");
    return;
  }
  measureStreamLatency(state, device);
}
BENCHMARK(BM_OneShotLatencySystemDevice)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

// What one playEffect costs the main thread with its buffer already decoded.
void BM_PlayEffectCall(benchmark::State& state) {
  auto device = dev::OpenAlDevice::openLoopback(false);
  if (!device) {
    state.SkipWithError("no loopback device");
    return;
  }
  dev::OpenAlAudioOutput output(device, clickFile().parent_path());
  output.preloadEffect("click.wav");
  std::vector<std::int16_t> block(2 * 441);
  int n = 0;
  for (auto _ : state) {
    output.playEffect("click.wav");
    if (++n % 16 == 0) {
      state.PauseTiming();
      device->render(block.data(), 441);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_PlayEffectCall)->Unit(benchmark::kMicrosecond);

}  // namespace
