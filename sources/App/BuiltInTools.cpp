// The instruments built into this program: each folder registers its own, once at start-up.
#include "App/BuiltInTools.h"

#include "LevelTools/RegisterLevelTools.h"
#include "SensorMeters/RegisterSensorMeters.h"
#include "TimeTools/RegisterTimeTools.h"

void registerBuiltInTools() {
  registerLevelTools();
  registerSensorMeters();
  registerTimeTools();
}
