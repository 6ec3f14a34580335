// The sensor meters this folder builds, each with its switching policy and settings page.
#include "SensorMeters/RegisterSensorMeters.h"

#include "App/SettingsPageRegistry.h"
#include "App/ToolRegistry.h"

void registerSensorMeters() {}
