// The level and angle tools this folder builds, each with its switching policy and settings page.
#include "LevelTools/RegisterLevelTools.h"

#include "App/SettingsPageRegistry.h"
#include "App/ToolRegistry.h"
#include "LevelTools/SpiritLevelSettingsView.h"
#include "LevelTools/SpiritLevelView.h"
#include "LevelTools/SpiritLevelViewController.h"

void registerLevelTools() {
  ToolRegistry& tools = ToolRegistry::shared();
  SettingsPageRegistry& pages = SettingsPageRegistry::shared();

  // Paused under the menu; its beep chain and sensor timers end before it is released.
  tools.add(kToolSpiritLevel, makeToolEntry<SpiritLevelViewController, SpiritLevelView>(
                                  "SpiritLevelView", {.pausedAtCreation = true,
                                                      .pausesUnderMenu = true,
                                                      .stopsTimerOnRelease = true,
                                                      .releaseRank = 3}));
  pages.add("SpiritLevelSettingsView", makeSettingsPageFactory<SpiritLevelSettingsView>());
}
