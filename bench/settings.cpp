// Cost of saving the settings with every timer file, as the shell does at each tool switch.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "Platform/Core/AtomicFile.h"
#include "Platform/Core/Paths.h"

namespace fs = std::filesystem;

namespace {

// A fresh home with the defaults and all ten timers loaded.
class SettingsHome {
 public:
  // The process id keeps two runs at once apart, but homes within one process share the directory,
  // so only one may live at a time.
  SettingsHome() : mHome(fs::temp_directory_path() / ("orvanta-bench-settings-" + std::to_string(::getpid()))) {
    fs::remove_all(mHome);
    fs::create_directories(mHome);
    // Comes before the settings are loaded, so that shared paths looked up from here on lie under
    // the temporary home.
    core::Paths::setShared(core::Paths::underHome(mHome.string()));
    resetGlobalInfo();
    setTimerCellMetricsSource([] { return TimerCellMetrics{2000, 10, 44, 12, 12, 80}; });
    initGlobalInfo();
  }
  ~SettingsHome() {
    resetGlobalInfo();
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the process.
    std::error_code ec;
    fs::remove_all(mHome, ec);
  }

 private:
  fs::path mHome;
};

// A tool switch: a changed setting; with `timersChanged` every timer's dictionary changed too.
void saveAll(benchmark::State& state, core::AtomicFile::Sync sync, bool timersChanged) {
  SettingsHome home;
  // Saved once untimed, so the first measured save does not start from an empty home.
  saveGlobalInfo(sync);
  std::int64_t step = 0;
  for (auto _ : state) {
    ++step;
    // Consecutive steps differ modulo 12 (11, then 0, then 1), so each save follows a changed
    // value.
    gGlobalInfo.set(kGeneralLastUsedTool, static_cast<int>(step % 12));
    if (timersChanged) {
      for (std::int32_t i = 0; i < gTimerCellCount; ++i) gTimerCellInfos[i].set(kSettingTimerRepeat, step % 2 == 0);
    }
    saveGlobalInfo(sync);
  }
  state.counters["timers"] = gTimerCellCount;
}

void BM_SaveGlobalInfo(benchmark::State& state) { saveAll(state, core::AtomicFile::Sync::None, false); }
void BM_SaveGlobalInfoEveryTimerChanged(benchmark::State& state) {
  saveAll(state, core::AtomicFile::Sync::None, true);
}
void BM_SaveGlobalInfoFullSync(benchmark::State& state) { saveAll(state, core::AtomicFile::Sync::Full, false); }

void BM_SaveGlobalInfoOnly(benchmark::State& state) {
  SettingsHome home;
  std::int64_t step = 0;
  for (auto _ : state) {
    // The remainder is taken before the addition: step 1 gives 41, step 199 gives 239 and step 200
    // wraps to 40.
    gGlobalInfo.set(kSettingMetronomeBPM, static_cast<int>(40 + ++step % 200));
    saveGlobalInfoOnly();
  }
}

}  // namespace

// Each repetition calls the function again and so builds its own home; only the statistics across
// repetitions are printed.
BENCHMARK(BM_SaveGlobalInfo)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveGlobalInfoEveryTimerChanged)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveGlobalInfoFullSync)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveGlobalInfoOnly)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
