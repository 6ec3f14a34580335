// The sensor meters this folder builds, each with its switching policy and settings page.
#include "SensorMeters/RegisterSensorMeters.h"

#include "App/SettingsPageRegistry.h"
#include "App/ToolRegistry.h"
#include "SensorMeters/DecibelCore.h"
#include "SensorMeters/DecibelSettingsView.h"
#include "SensorMeters/DecibelView.h"
#include "SensorMeters/DecibelViewController.h"
#include "SensorMeters/SeismometerSettingsView.h"
#include "SensorMeters/SeismometerView.h"
#include "SensorMeters/SeismometerViewController.h"
#include "SensorMeters/TeslameterSettingsView.h"
#include "SensorMeters/TeslameterView.h"
#include "SensorMeters/TeslameterViewController.h"

void registerSensorMeters() {
  ToolRegistry& tools = ToolRegistry::shared();
  SettingsPageRegistry& pages = SettingsPageRegistry::shared();

  // Paused right after it is built and under the menu and the settings screen.
  tools.add(kToolSeismometer, makeToolEntry<SeismometerViewController, SeismometerView>(
                                  "SeismometerView",
                                  {.pausedAtCreation = true, .pausesUnderMenu = true, .releaseRank = 5}));
  pages.add("SeismometerSettingsView", makeSettingsPageFactory<SeismometerSettingsView>());

  // Sampling from the moment it is built; paused under the menu and the settings screen.
  tools.add(kToolTeslameter, makeToolEntry<TeslameterViewController, TeslameterView>(
                                 "TeslameterView", {.pausesUnderMenu = true, .releaseRank = 9}));
  pages.add("TeslameterSettingsView", makeSettingsPageFactory<TeslameterSettingsView>());

  // Paused under the menu and the settings screen; its process-wide engine goes whenever another
  // tool is chosen.
  ToolEntry decibel = makeToolEntry<DecibelViewController, DecibelView>(
      "DecibelView", {.pausesUnderMenu = true, .releaseRank = 10});
  decibel.destroyEngine = [] { DecibelCore::destroyInstance(); };
  tools.add(kToolDecibel, std::move(decibel));
  pages.add("DecibelSettingsView", makeSettingsPageFactory<DecibelSettingsView>());
}
