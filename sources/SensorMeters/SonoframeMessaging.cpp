// The one messaging service of the program.
#include "SensorMeters/SonoframeMessaging.h"

SonoframeMessaging& SonoframeMessaging::shared() {
  static SonoframeMessaging messaging;
  return messaging;
}
