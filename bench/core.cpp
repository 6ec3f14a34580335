// Speed of the platform core where the program leans on it: reading and saving the settings
// file, and the run loop's cost per fired timer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Core/TempDir.h"
#include "Platform/Core/AtomicFile.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Format.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Core/RunLoop.h"

namespace {

// A settings dictionary of 100 keys with the mix of kinds the real one has.
core::Value settings() {
  core::Value d;
  for (int i = 0; i < 100; ++i) {
    std::string key = core::format("kSettingInstrument%02dValue", i);
    switch (i % 4) {
      case 0:
        d.set(key, i % 8 == 0);
        break;
      case 1:
        d.set(key, i * 7);
        break;
      case 2:
        d.set(key, core::Value::real32(i * 0.173));
        break;
      default:
        d.set(key, core::format("Sound %d.wav", i));
        break;
    }
  }
  return d;
}

void BM_ParseSettingsXml(benchmark::State& state) {
  std::string xml = core::PropertyList::toXml(settings());
  for (auto _ : state) {
    auto v = core::PropertyList::parseDictionary(xml);
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_ParseSettingsXml)->Unit(benchmark::kMicrosecond);

// What one save costs: serialise to XML, temporary file, write, close, rename (no fsync).
void BM_SaveSettingsAtomically(benchmark::State& state) {
  TempDir folder;
  if (folder.path().empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  core::Value d = settings();
  std::string path = folder.file("settings_4.0.1b11.dat");
  for (auto _ : state) {
    bool ok = core::PropertyList::writeFile(path, d, core::PropertyList::Format::Xml,
                                            core::AtomicFile::Sync::None);
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_SaveSettingsAtomically)->Unit(benchmark::kMicrosecond);

// The file-system part alone, with and without fsync.
void BM_AtomicWrite(benchmark::State& state) {
  TempDir folder;
  if (folder.path().empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::string xml = core::PropertyList::toXml(settings());
  std::string path = folder.file("settings_4.0.1b11.dat");
  auto sync = state.range(0) ? core::AtomicFile::Sync::Full : core::AtomicFile::Sync::None;
  for (auto _ : state) {
    bool ok = core::AtomicFile::write(path, xml, sync);
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_AtomicWrite)->Arg(0)->Arg(1)->ArgName("fsync")->Unit(benchmark::kMicrosecond);

constexpr int kTimers = 10000;

// 10,000 one-shot timers at distinct times, scheduled and fired in time order; per timer.
void BM_RunLoopTimers(benchmark::State& state) {
  core::ManualClock clock;
  core::RunLoop loop(clock);
  std::vector<core::Timer> timers(kTimers);
  int fired = 0;
  for (auto _ : state) {
    for (int i = 0; i < kTimers; ++i)
      timers[i] = loop.callAfter(0.001 * (i + 1), [&fired] { ++fired; });
    clock.advance(0.001 * kTimers + 1);
  }
  benchmark::DoNotOptimize(fired);
  state.counters["per_timer"] = benchmark::Counter(
      kTimers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RunLoopTimers)->Unit(benchmark::kMillisecond);

// One repeating timer fired 10,000 times; per fire.
void BM_RunLoopRepeatingTimer(benchmark::State& state) {
  core::ManualClock clock;
  core::RunLoop loop(clock);
  int fired = 0;
  core::Timer t = loop.schedule(0.01, true, [&fired] { ++fired; });
  for (auto _ : state) clock.advance(0.01 * kTimers);
  benchmark::DoNotOptimize(fired);
  state.counters["per_fire"] = benchmark::Counter(
      kTimers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RunLoopRepeatingTimer)->Unit(benchmark::kMillisecond);

}  // namespace
