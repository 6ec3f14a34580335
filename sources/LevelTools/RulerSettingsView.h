// The ruler's settings page: the two shown length units, and snapping with its unit and step.
#pragma once

#include "LevelTools/UnitSnapSettingsPage.h"

class RulerSettingsView : public UnitSnapSettingsPage {
 public:
  RulerSettingsView();
  static const UnitSnapPageRows& pageRows();
};
