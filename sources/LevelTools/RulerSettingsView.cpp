// The ruler's settings page: the two shown length units, and snapping with its unit and step.
#include "LevelTools/RulerSettingsView.h"

#include "App/SettingsKeys.h"
#include "LevelTools/RulerUnit.h"

namespace {

std::int32_t stepPicker(std::int64_t unit) {
  switch (unit) {
    case RulerUnit::kCentimeter: return 11;
    case RulerUnit::kInch: return 12;
    case RulerUnit::kPica: return 14;
    default: return 13;
  }
}

}  // namespace

const UnitSnapPageRows& RulerSettingsView::pageRows() {
  static const UnitSnapPageRows s{
      "Unit display",
      kSettingRulerPrimaryUnit,
      kSettingRulerSecondaryUnit,
      kSettingRulerSnapEnable,
      kSettingRulerUnitToSnap,
      8,
      9,
      10,
      &RulerUnit::name,
      &RulerUnit::stepRowKey,
      &stepPicker,
      &RulerUnit::stepText,
  };
  return s;
}

RulerSettingsView::RulerSettingsView() : UnitSnapSettingsPage(pageRows()) {}
