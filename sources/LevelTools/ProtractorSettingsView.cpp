// The protractor's settings page: the two shown angle units, and snapping with its unit and step.
#include "LevelTools/ProtractorSettingsView.h"

#include "App/SettingsKeys.h"
#include "LevelTools/ProtractorUnit.h"

namespace {

// The page shows and opens the revolution row for any index that is not one of the other units.
const char* pageStepRowKey(std::int64_t unit) {
  const char* key = ProtractorUnit::stepRowKey(unit);
  return key ? key : kSettingProtractorRevolutionSnap;
}

std::int32_t stepPicker(std::int64_t unit) {
  switch (unit) {
    case ProtractorUnit::kDegree: return 4;
    case ProtractorUnit::kRadian: return 6;
    case ProtractorUnit::kGradian: return 5;
    default: return 7;
  }
}

}  // namespace

const UnitSnapPageRows& ProtractorSettingsView::pageRows() {
  static const UnitSnapPageRows s{
      "Unit Display",
      kSettingProtractorPrimaryUnit,
      kSettingProtractorSecondaryUnit,
      kSettingProtractorSnapEnable,
      kSettingProtractorUnitToSnap,
      1,
      2,
      3,
      &ProtractorUnit::name,
      &pageStepRowKey,
      &stepPicker,
      &ProtractorUnit::stepText,
  };
  return s;
}

ProtractorSettingsView::ProtractorSettingsView() : UnitSnapSettingsPage(pageRows()) {}
