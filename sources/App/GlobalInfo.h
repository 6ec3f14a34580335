// The settings dictionary, the per-timer dictionaries and their files in the documents folder.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "App/TimerCellCount.h"
#include "Platform/Core/AtomicFile.h"
#include "Platform/Core/Value.h"

// Every setting by key; null until initGlobalInfo has run.
extern core::Value gGlobalInfo;
// One dictionary per timer; the first gTimerCellCount are filled.
extern std::array<core::Value, kMaxTimerCellCount> gTimerCellInfos;
// Worked out once at start, 1 to kMaxTimerCellCount (0 before).
extern std::int32_t gTimerCellCount;
// The timer whose own settings page is open.
extern std::int32_t gCurrentTimerCell;
// The current tool index: 0 to 11, 12 while the settings screen is up. Taken as stored in
// kGeneralLastUsedTool at start, so anything that indexes by it checks the range first.
extern std::int32_t gCurrentTool;

// Loads the settings file unchanged, or creates the defaults when it is missing or unreadable
// (an unreadable file is kept aside as NAME.bad); switches the seismometer's alarm off; takes the
// current tool from kGeneralLastUsedTool; works out the timer count; loads or creates the first
// gTimerCellCount timer dictionaries. Writes nothing; only renames a damaged file.
void initGlobalInfo();

// Writes the settings file and the files of the first gTimerCellCount timers, each atomically as
// an XML property list; a timer file that would get the same text as at the last save is left in
// place. Failures leave the old files and the dictionaries as they were. These saves mark the
// moments the program may be stopped (background, termination), so they reach the disk first.
void saveGlobalInfo(core::AtomicFile::Sync sync = core::AtomicFile::Sync::Full);
// Writes the settings file alone, for a tool's own changes (metronome, teslameter). These come
// often (every snap of a wheel), so they are only crash-safe; the next full save makes them durable.
void saveGlobalInfoOnly(core::AtomicFile::Sync sync = core::AtomicFile::Sync::None);

// The number of timers for the sizes the metrics source reports (see timerCellCountFor).
std::int32_t getTimerCellCount();
// Start-up tells where the screen height, the margin and the picture sizes come from.
void setTimerCellMetricsSource(std::function<TimerCellMetrics()> source);

// Paths of the files, in the documents folder.
std::string getSettingsFilePath();
std::string getTimerCellFilePath(std::int32_t number);  // number from 1

// Back to the state before initGlobalInfo (tests).
void resetGlobalInfo();
