// The time tools this folder builds, each with its switching policy and settings page.
#include "TimeTools/RegisterTimeTools.h"

#include "App/SettingsPageRegistry.h"
#include "App/ToolRegistry.h"
#include "Platform/Graphics/FontRegistry.h"
#include "TimeTools/FractionGlyphs.h"
#include "TimeTools/MetronomeSettingsView.h"
#include "TimeTools/MetronomeView.h"
#include "TimeTools/MetronomeViewController.h"
#include "TimeTools/MusiSyncGlyphs.h"
#include "TimeTools/StopWatchSettingsView.h"
#include "TimeTools/StopWatchView.h"
#include "TimeTools/StopWatchViewController.h"
#include "TimeTools/TimerCellSettingsView.h"
#include "TimeTools/TimerSettingsView.h"
#include "TimeTools/TimerView.h"
#include "TimeTools/TimerViewController.h"

void registerTimeTools() {
  ToolRegistry& tools = ToolRegistry::shared();
  SettingsPageRegistry& pages = SettingsPageRegistry::shared();

  // Never paused: it runs on under the menu and the settings screen, and its session is saved
  // whenever it exists, so a quit from anywhere keeps the laps.
  tools.add(kToolStopWatch, makeToolEntry<StopWatchViewController, StopWatchView>(
                                "StopWatchView", {.savesSession = true, .releaseRank = 6, .savesSessionWhileAlive = true}));
  pages.add("StopWatchSettingsView", makeSettingsPageFactory<StopWatchSettingsView>());
  // Saved and detached under the menu and the settings (the timers count on in wall-clock time and
  // their notifications stand in for them), attached again when they close.
  tools.add(kToolTimers, makeToolEntry<TimerViewController, TimerView>(
                             "TimerView", {.pausesUnderMenu = true, .savesSessionBeforePause = true, .savesSession = true,
                                           .releaseRank = 7}));
  pages.add("TimerSettingsView", makeSettingsPageFactory<TimerSettingsView>());
  pages.add("TimerCellSettingsView", makeSettingsPageFactory<TimerCellSettingsView>());
  // Held under the menu and the settings screen, and going on where it stood when they close.
  tools.add(kToolMetronome, makeToolEntry<MetronomeViewController, MetronomeView>(
                                "MetronomeView", {.pausesUnderMenu = true, .releaseRank = 8}));
  pages.add("MetronomeSettingsView", makeSettingsPageFactory<MetronomeSettingsView>());
  // The metronome's note figures and time-signature digits are drawn by the program, not taken
  // from a font file.
  gfx::FontRegistry::shared().registerGlyphSet(MusiSyncGlyphs::kName, std::make_shared<MusiSyncGlyphs>());
  gfx::FontRegistry::shared().registerGlyphSet(FractionGlyphs::kName, std::make_shared<FractionGlyphs>());
}
