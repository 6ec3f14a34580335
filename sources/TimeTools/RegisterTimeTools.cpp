// The time tools this folder builds, each with its switching policy and settings page.
#include "TimeTools/RegisterTimeTools.h"

#include "App/SettingsPageRegistry.h"
#include "App/ToolRegistry.h"

void registerTimeTools() {}
