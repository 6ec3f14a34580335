// The level and angle tools this folder builds, each with its switching policy and settings page.
#include "LevelTools/RegisterLevelTools.h"

#include "App/SettingsPageRegistry.h"
#include "App/ToolRegistry.h"
#include "LevelTools/ProtractorSettingsView.h"
#include "LevelTools/ProtractorView.h"
#include "LevelTools/ProtractorViewController.h"
#include "LevelTools/PlumbBobSettingsView.h"
#include "LevelTools/PlumbBobView.h"
#include "LevelTools/PlumbBobViewController.h"
#include "LevelTools/CompassSettingsView.h"
#include "LevelTools/CompassView.h"
#include "LevelTools/CompassViewController.h"
#include "LevelTools/RulerSettingsView.h"
#include "LevelTools/RulerView.h"
#include "LevelTools/RulerViewController.h"
#include "LevelTools/SpiritLevelSettingsView.h"
#include "LevelTools/SpiritLevelView.h"
#include "LevelTools/SpiritLevelViewController.h"
#include "LevelTools/SurfaceLevelSettingsView.h"
#include "LevelTools/SurfaceLevelView.h"
#include "LevelTools/SurfaceLevelViewController.h"

void registerLevelTools() {
  ToolRegistry& tools = ToolRegistry::shared();
  SettingsPageRegistry& pages = SettingsPageRegistry::shared();

  // Never paused: it reads no sensor and runs no timer.
  tools.add(kToolProtractor,
            makeToolEntry<ProtractorViewController, ProtractorView>("ProtractorView", {.releaseRank = 0}));
  pages.add("ProtractorSettingsView", makeSettingsPageFactory<ProtractorSettingsView>());
  tools.add(kToolRuler, makeToolEntry<RulerViewController, RulerView>("RulerView", {.releaseRank = 1}));
  pages.add("RulerSettingsView", makeSettingsPageFactory<RulerSettingsView>());

  // Paused under the menu; its beep chain and sensor timers end before it is released.
  tools.add(kToolSpiritLevel, makeToolEntry<SpiritLevelViewController, SpiritLevelView>(
                                  "SpiritLevelView", {.pausedAtCreation = true,
                                                      .pausesUnderMenu = true,
                                                      .stopsTimerOnRelease = true,
                                                      .releaseRank = 3}));
  pages.add("SpiritLevelSettingsView", makeSettingsPageFactory<SpiritLevelSettingsView>());

  // The same policy as the spirit level; it goes before it on release.
  tools.add(kToolSurfaceLevel, makeToolEntry<SurfaceLevelViewController, SurfaceLevelView>(
                                   "SurfaceLevelView", {.pausedAtCreation = true,
                                                        .pausesUnderMenu = true,
                                                        .stopsTimerOnRelease = true,
                                                        .releaseRank = 2}));
  pages.add("SurfaceLevelSettingsView", makeSettingsPageFactory<SurfaceLevelSettingsView>());

  // The same policy again; released after both bubble levels.
  tools.add(kToolPlumbBob, makeToolEntry<PlumbBobViewController, PlumbBobView>(
                               "PlumbBobView", {.pausedAtCreation = true,
                                                .pausesUnderMenu = true,
                                                .stopsTimerOnRelease = true,
                                                .releaseRank = 4}));
  pages.add("PlumbBobSettingsView", makeSettingsPageFactory<PlumbBobSettingsView>());
  // Sent pause and resume under the menu, which it answers with nothing: heading and position
  // updates run on beneath the menu and the settings. Released last.
  tools.add(kToolCompass, makeToolEntry<CompassViewController, CompassView>(
                              "CompassView", {.pausesUnderMenu = true, .releaseRank = 11}));
  pages.add("CompassSettingsView", makeSettingsPageFactory<CompassSettingsView>());
}
