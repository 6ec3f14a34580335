// The metronome's timing: how far rendered beats stray from the ideal grid over ten minutes
// (through OpenAL Soft's loopback device, "Click.wav" for every kind), the same for the
// scheduler's own frames, and the cost of mixing one 1024-frame block that holds a tick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Platform/Devices/AudioStreamBlock.h"
#include "Platform/Devices/FakeAudioStream.h"
#include "Platform/Devices/OpenAlAudioStream.h"
#include "Platform/Devices/OpenAlDevice.h"
#include "Platform/Devices/StreamMixer.h"
#include "TimeTools/BeatScheduler.h"

namespace {

constexpr int kRate = 48000;
constexpr double kMinutes = 10;
constexpr const char* kClick = "metronome_beat/Click.wav";

BeatScheduler::Pattern clickPattern(const dev::StreamSound* click, int bpm, int sub) {
  BeatScheduler::Pattern p;
  p.bpm = bpm;
  p.subdivision = sub;
  p.meter = 4;
  p.sounds = {click, click, click};
  p.gain = 1;
  return p;
}

// Max and RMS of (onset k − onset 0) − k·60·rate/(sub·BPM), in milliseconds.
void reportDeviation(benchmark::State& state, const std::vector<std::int64_t>& onsets, int bpm, int sub) {
  double max = 0, sum = 0;
  const double period = 60.0 * kRate / (sub * bpm);
  for (std::size_t k = 0; k < onsets.size(); ++k) {
    const double d = static_cast<double>(onsets[k] - onsets[0]) - static_cast<double>(k) * period;
    max = std::max(max, std::fabs(d));
    sum += d * d;
  }
  const double toMs = 1000.0 / kRate;
  state.counters["max_ms"] = max * toMs;
  state.counters["rms_ms"] = onsets.empty() ? 0 : std::sqrt(sum / static_cast<double>(onsets.size())) * toMs;
  state.counters["beats"] = static_cast<double>(onsets.size());
  const auto expected = static_cast<std::size_t>(kMinutes * sub * bpm);
  if (onsets.size() + 1 < expected) state.SkipWithError("beats were lost");
}

// Ten minutes rendered through the loopback device; onsets found in the output.
void BM_RenderedGrid(benchmark::State& state) {
  const int bpm = static_cast<int>(state.range(0)), sub = static_cast<int>(state.range(1));
  for (auto _ : state) {
    auto device = dev::OpenAlDevice::openLoopback(false, kRate, dev::OpenAlDevice::SampleType::Float);
    if (!device) {
      state.SkipWithError("no loopback device");
      return;
    }
    auto stream = std::make_shared<dev::OpenAlAudioStream>(device, ORVANTA_TEST_BUNDLE,
                                                           dev::OpenAlAudioStream::Mode::PulledBeforeRender);
    const dev::StreamSound* click = stream->sound(kClick);
    if (!click) {
      state.SkipWithError("Click.wav is missing from the bundle");
      return;
    }
    BeatScheduler scheduler(stream);
    scheduler.publishPattern(clickPattern(click, bpm, sub));
    std::vector<float> block(2 * 1024);
    device->render(block.data(), 1024);
    scheduler.start();
    std::vector<std::int64_t> onsets;
    const auto total = static_cast<std::int64_t>(kMinutes * 60 * kRate);
    std::int64_t frame = 0, lastLoud = -1000000;
    const std::int64_t gap = static_cast<std::int64_t>(60.0 * kRate / (sub * bpm) / 2);
    for (std::int64_t done = 0; done < total; done += 1024) {
      device->render(block.data(), 1024);
      for (int i = 0; i < 1024; ++i, ++frame) {
        if (std::fabs(block[static_cast<std::size_t>(2 * i)]) > 0.02f) {
          if (frame - lastLoud > gap) onsets.push_back(frame);
          lastLoud = frame;
        }
      }
    }
    scheduler.stop();
    reportDeviation(state, onsets, bpm, sub);
  }
}
BENCHMARK(BM_RenderedGrid)
    ->ArgsProduct({{40, 120, 208}, {1, 4}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The scheduler's own frames over a fake stream (no mixing device), up to its top tempo.
void BM_SchedulerGrid(benchmark::State& state) {
  const int bpm = static_cast<int>(state.range(0)), sub = static_cast<int>(state.range(1));
  for (auto _ : state) {
    auto stream = std::make_shared<dev::FakeAudioStream>(ORVANTA_TEST_BUNDLE, kRate);
    const dev::StreamSound* click = stream->sound(kClick);
    BeatScheduler scheduler(stream);
    scheduler.publishPattern(clickPattern(click, bpm, sub));
    scheduler.start();
    stream->pull(static_cast<std::int64_t>(kMinutes * 60 * kRate));
    std::vector<std::int64_t> onsets;
    for (const auto& b : stream->beats()) onsets.push_back(b.frame);
    // The scheduler holds the tempo to 208: asked for more, it plays 208.
    reportDeviation(state, onsets, std::min(bpm, 208), sub);
  }
}
BENCHMARK(BM_SchedulerGrid)->ArgsProduct({{40, 120, 208, 240}, {1, 4}})->Iterations(1)->Unit(benchmark::kMillisecond);

// One 1024-frame block with a click starting in it, the other two voices still ringing.
void BM_MixBlockWithTick(benchmark::State& state) {
  dev::FakeAudioStream stream(ORVANTA_TEST_BUNDLE, kRate);
  const dev::StreamSound* click = stream.sound(kClick);
  if (!click) {
    state.SkipWithError("Click.wav is missing from the bundle");
    return;
  }
  dev::StreamMixer mixer;
  std::vector<float> out(2 * 1024);
  std::int64_t first = 0;
  for (auto _ : state) {
    dev::AudioStreamBlock block(first, 1024);
    block.start(0, click, 0.8f, first + 100);
    block.start(1, click, 0.8f, first + 600);
    mixer.mix(out.data(), first, 1024, block.starts());
    benchmark::DoNotOptimize(out.data());
    first += 1024;
  }
}
BENCHMARK(BM_MixBlockWithTick)->Unit(benchmark::kMicrosecond);

// The whole audio side of one block: the scheduler taking its tick and the mix.
void BM_PullBlockWithTick(benchmark::State& state) {
  auto stream = std::make_shared<dev::FakeAudioStream>(ORVANTA_TEST_BUNDLE, kRate);
  const dev::StreamSound* click = stream->sound(kClick);
  BeatScheduler scheduler(stream);
  scheduler.publishPattern(clickPattern(click, 208, 4));
  scheduler.start();
  for (auto _ : state) {
    stream->pull(1024);
    if (stream->beats().size() > 10000) stream->clearBeats();
  }
  state.counters["ticks_per_block"] = 1024.0 / (60.0 * kRate / (4 * 208));
}
BENCHMARK(BM_PullBlockWithTick)->Unit(benchmark::kMicrosecond);

}  // namespace
