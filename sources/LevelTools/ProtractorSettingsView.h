// The protractor's settings page: the two shown angle units, and snapping with its unit and step.
#pragma once

#include "LevelTools/UnitSnapSettingsPage.h"

class ProtractorSettingsView : public UnitSnapSettingsPage {
 public:
  ProtractorSettingsView();
  static const UnitSnapPageRows& pageRows();
};
