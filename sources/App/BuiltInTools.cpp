// The instruments built into this program, registered once at start-up.
#include "App/BuiltInTools.h"

#include "App/SettingsPageRegistry.h"
#include "App/ToolRegistry.h"
#include "LevelTools/SpiritLevelSettingsView.h"
#include "LevelTools/SpiritLevelView.h"
#include "LevelTools/SpiritLevelViewController.h"

void registerBuiltInTools() {
  ToolRegistry& r = ToolRegistry::shared();
  (void)r;
  // Each instrument adds its line here as it is built, e.g.
  // r.add(kToolSpiritLevel, makeToolEntry<SpiritLevelViewController, SpiritLevelView>("SpiritLevelView"));
  r.add(kToolSpiritLevel, makeToolEntry<SpiritLevelViewController, SpiritLevelView>("SpiritLevelView"));
  SettingsPageRegistry::shared().add("SpiritLevelSettingsView", makeSettingsPageFactory<SpiritLevelSettingsView>());
}
