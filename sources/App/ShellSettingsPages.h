// The settings pages as the settings screen sees them: the instruments' and the shell's own.
#pragma once

#include "App/SettingsPageRegistry.h"

// The shared page registry, holding "SettingsView", "GeneralSettingsView" and "AboutView" from
// the first call on.
SettingsPageRegistry& shellSettingsPages();
