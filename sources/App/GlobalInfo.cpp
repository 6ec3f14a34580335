// The settings dictionary, the per-timer dictionaries and their files in the documents folder.
#include "App/GlobalInfo.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "App/SettingsDefaults.h"
#include "App/SettingsFile.h"
#include "App/SettingsKeys.h"
#include "Platform/Core/Format.h"
#include "Platform/Core/Paths.h"

// Keeps the settings dictionary and one dictionary per timer in global variables and moves them
// between memory and files in the documents folder. initGlobalInfo fills them, from a file where
// one can be read and from defaults otherwise. The save functions write them back, either
// everything or the settings alone. The number of timers comes from a metrics source, which has to
// be set before initGlobalInfo to affect the slots it fills.
core::Value gGlobalInfo;
std::array<core::Value, kMaxTimerCellCount> gTimerCellInfos;
std::int32_t gTimerCellCount = 0;
std::int32_t gCurrentTimerCell = 0;
std::int32_t gCurrentTool = 0;

namespace {

// A static inside the function is built on first use, so a source can be set whatever the order of
// start-up across files.
std::function<TimerCellMetrics()>& metricsSource() {
  static std::function<TimerCellMetrics()> source;
  return source;
}

// Never more slots than the table has, whatever was assigned to the count.
std::int32_t filledTimerSlots() { return std::clamp<std::int32_t>(gTimerCellCount, 0, kMaxTimerCellCount); }

// What each timer's file got at the last save. Timers change rarely while saves come at every
// tool switch; replacing a file costs far more on disk than comparing its text.
std::array<SettingsFile::WrittenCopy, kMaxTimerCellCount>& timerFilesWritten() {
  static std::array<SettingsFile::WrittenCopy, kMaxTimerCellCount> written;
  return written;
}

std::string documentsFolder() { return core::Paths::shared().documentsFolder(); }

std::string settingsPathIn(const std::string& folder) {
  return core::format("%s/%s.%s", folder.c_str(), "settings_4.0.1b11", "dat");
}

std::string timerCellPathIn(const std::string& folder, std::int32_t number) {
  // Files are numbered from 1: number 3 gives "timer_cell_3.dat".
  return core::format("%s/%s%d.%s", folder.c_str(), "timer_cell_", number, "dat");
}

void writeSettings(const std::string& folder, core::AtomicFile::Sync sync) {
  // An empty value, as before loading or after a reset, is not written, so it can't replace the
  // saved settings.
  if (gGlobalInfo.isDictionary()) SettingsFile::write(settingsPathIn(folder), gGlobalInfo, sync);
}

}  // namespace

std::string getSettingsFilePath() { return settingsPathIn(documentsFolder()); }

std::string getTimerCellFilePath(std::int32_t number) { return timerCellPathIn(documentsFolder(), number); }

void initGlobalInfo() {
  const std::string folder = documentsFolder();
  std::optional<core::Value> loaded = SettingsFile::read(settingsPathIn(folder));
  gGlobalInfo = loaded ? std::move(*loaded) : makeDefaultGlobalInfo();
  // The alarm starts switched off, whatever the file or the defaults held.
  gGlobalInfo.set(kSettingSeismometerAlarmEnable, false);
  gCurrentTool = gGlobalInfo[kGeneralLastUsedTool].intValue();

  gTimerCellCount = getTimerCellCount();
  // The slots are about to be refilled, so the texts remembered from earlier saves are dropped.
  timerFilesWritten() = {};
  for (std::int32_t i = 0; i < kMaxTimerCellCount; ++i) {
    if (i >= gTimerCellCount) {
      // Slots past the count are emptied, so nothing from an earlier load stays in them; their
      // files are left alone.
      gTimerCellInfos[i] = core::Value();
      continue;
    }
    std::optional<core::Value> timer = SettingsFile::read(timerCellPathIn(folder, i + 1));
    // Slot 0 reads file 1, while the defaults are made from the slot's own index.
    gTimerCellInfos[i] = timer ? std::move(*timer) : makeDefaultTimerCellInfo(i);
  }
}

void saveGlobalInfo(core::AtomicFile::Sync sync) {
  const std::string folder = documentsFolder();
  writeSettings(folder, sync);
  const std::int32_t slots = filledTimerSlots();
  for (std::int32_t i = 0; i < slots; ++i) {
    if (gTimerCellInfos[i].isDictionary()) {
      // The remembered copy belongs to slot i, not to the file number i + 1. The settings file is
      // written without one.
      SettingsFile::write(timerCellPathIn(folder, i + 1), gTimerCellInfos[i], sync, &timerFilesWritten()[i]);
    }
  }
}

void saveGlobalInfoOnly(core::AtomicFile::Sync sync) { writeSettings(documentsFolder(), sync); }

std::int32_t getTimerCellCount() {
  const auto& source = metricsSource();
  // Without a source, the count comes from default metrics.
  return timerCellCountFor(source ? source() : TimerCellMetrics{});
}

void setTimerCellMetricsSource(std::function<TimerCellMetrics()> source) { metricsSource() = std::move(source); }

void resetGlobalInfo() {
  gGlobalInfo = core::Value();
  for (auto& slot : gTimerCellInfos) slot = core::Value();
  gTimerCellCount = 0;
  gCurrentTimerCell = 0;
  gCurrentTool = 0;
  // The source goes too, so a later initGlobalInfo counts from default metrics unless a new one is
  // set.
  metricsSource() = nullptr;
  timerFilesWritten() = {};
}
