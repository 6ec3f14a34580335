// The 32 picker types.
#include "App/PickerTable.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "App/GlobalInfo.h"
#include "App/PickerDurationPresets.h"
#include "App/SettingsKeys.h"
#include "App/SharedFunctions.h"
#include "Common/Extensions/StringExtensions.h"
#include "Platform/Core/Format.h"

namespace {

using Labels = std::vector<std::string>;

// Turns a picker type number into rows and translates between a row and the value kept in the
// settings. The constructor takes the labels from the fixed lists, from the wav files of a sound
// folder or from the duration presets. valueForRow and currentRow then convert in opposite
// directions, and targetDictionary tells where the value lives. The type number is the position in
// the table below, so the table's order and the numbers tested in the methods have to agree.
const Labels kAngleUnits{"Degree", "Radian", "Gradian", "Revolution"};
const Labels kRulerUnits{"Centimeter", "Inch", "Pixel", "Pica (PostScript)"};
const Labels kLevelUnits{"Degree", "Radian", "Gradian", "Slope"};
const Labels kThemes{"Bubble", "Galaxy"};

struct TypeInfo {
  const char* key;
  Labels labels;  // empty for the sound and duration types, which build theirs
};

const std::vector<TypeInfo>& types() {
  // Counted from 0, the seismometer alarm sound is entry 22 and the compass heading entry 31. An
  // entry inserted in the middle would shift every later type away from the numbers tested below.
  static const std::vector<TypeInfo> table{
      {kMenuOrientation, {"Auto Rotate", "Always Portrait", "Always Landscape"}},
      {kSettingProtractorPrimaryUnit, kAngleUnits},
      {kSettingProtractorSecondaryUnit, kAngleUnits},
      {kSettingProtractorUnitToSnap, kAngleUnits},
      {kSettingProtractorDegreeSnap, {"1", "5", "10"}},
      {kSettingProtractorGradianSnap, {"1", "5", "10"}},
      {kSettingProtractorRadianSnap, {"0.01", "0.05", "0.1"}},
      {kSettingProtractorRevolutionSnap, {"1/36", "1/18", "1/12"}},
      {kSettingRulerPrimaryUnit, kRulerUnits},
      {kSettingRulerSecondaryUnit, kRulerUnits},
      {kSettingRulerUnitToSnap, kRulerUnits},
      {kSettingRulerCentimeterSnap, {"0.1 cm", "0.5 cm", "1 cm"}},
      {kSettingRulerInchSnap, {"1/16 inch", "1/4 inch", "1/2 inch"}},
      {kSettingRulerPixelSnap, {"10 pixels", "20 pixels", "50 pixels"}},
      {kSettingRulerPicaSnap, {"1 picas", "5 picas", "10 picas"}},
      {kSettingSurfaceLevelUnit, kLevelUnits},
      {kSettingSurfaceLevelSkin, kThemes},
      {kSettingSpiritLevelUnit, kLevelUnits},
      {kSettingSpiritLevelSkin, kThemes},
      {kSettingPlumbBobUnit, kLevelUnits},
      {kSettingSeismometerScaleType, {"Linear", "Logarithmic"}},
      {kSettingSeismometerAlarmLevel, {"High", "Medium", "Low"}},
      {kSettingSeismometerAlarmSound, {}},
      {kSettingTimerAlarmSound, {}},
      {kSettingTimerDefaultDuration, {}},
      {kSettingMetronomeFlashType, {"Every Beat", "First Beat"}},
      {kSettingMetronomeSoundFirstBeat, {}},
      {kSettingMetronomeSoundMainBeat, {}},
      {kSettingMetronomeSoundSubBeat, {}},
      {kSettingTeslameterUnit, {"Micro Tesla (\xC2\xB5T)", "Mili Gauss (mG)"}},
      {kSettingTeslameterAlertSound, {}},
      {kSettingCompassHeadingType, {"True north", "Magnetic north"}},
  };
  return table;
}

// Revolution is the fourth angle unit, row 3, but is stored as 4, so row and value differ for
// types 1 to 3.
constexpr std::int32_t kRevolutionRow = 3;
constexpr std::int32_t kRevolutionValue = 4;

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
  // The size test comes first because std::equal reads as many characters from b as a has. The
  // casts are needed since tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string capitalised(const std::string& s) { return capitalisedWords(s); }

}  // namespace

bool PickerTable::isSoundType(std::int32_t t) { return t == 22 || t == 23 || (t >= 26 && t <= 28) || t == 30; }

bool PickerTable::hasLoopingPreview(std::int32_t t) { return t == 22 || t == 23 || t == 30; }

bool PickerTable::hasNoSoundRow(std::int32_t t) { return (t >= 26 && t <= 28) || t == 30; }

std::string PickerTable::soundFolder(std::int32_t t) {
  switch (t) {
    case 22: return "seismometer/seismometer_alarm";
    case 23: return "timer_alarm";
    case 26:
    case 27:
    case 28: return "metronome_beat";
    case 30: return "teslameter_alarm";
    default: return {};
  }
}

std::string PickerTable::settingKey(std::int32_t t) {
  return isValidType(t) ? std::string(types()[static_cast<std::size_t>(t)].key) : std::string();
}

// The alarm sound and the duration belong to a single timer; the other types are settings of the
// whole application.
PickerDictionary PickerTable::dictionaryOf(std::int32_t t) {
  return (t == 23 || t == 24) ? PickerDictionary::Timer : PickerDictionary::Global;
}

std::string PickerTable::labelForEntry(std::int32_t t, const std::string& entry) {
  if (entry == kNoSound) return entry;
  // Only the last extension goes: "beep.low.wav" becomes "beep.low".
  const std::string stem = std::filesystem::path(entry).replace_extension().string();
  return (t == 22 || t == 23) ? capitalised(stem) : stem;
}

PickerTable::PickerTable(std::int32_t type, const std::string& bundleFolder) : mType(type) {
  // An invalid type leaves the key and the rows empty, so no row is valid and valueForRow gives
  // null.
  if (!isValidType(type)) return;
  mKey = types()[static_cast<std::size_t>(type)].key;
  if (isSoundType(type)) {
    listFilesWithExtension("wav", mEntries, core::format("%s/%s", bundleFolder.c_str(), soundFolder(type).c_str()));
    std::sort(mEntries.begin(), mEntries.end(), lessByName);
    // Inserted after the sort so that it stays row 0, and before the labels are made so that
    // entries and labels keep the same index.
    if (hasNoSoundRow(type)) mEntries.insert(mEntries.begin(), kNoSound);
    for (const std::string& e : mEntries) mLabels.push_back(labelForEntry(type, e));
  } else if (type == 24) {
    for (std::int32_t i = 0;; ++i) {
      std::optional<std::string> label = PickerDurationPresets::getStringIntervalFromIndex(i);
      // The first missing label ends the list: indices 0 to 16 give 17 rows, and 17 stops the
      // loop.
      if (!label) break;
      mLabels.push_back(*label);
    }
  } else {
    mLabels = types()[static_cast<std::size_t>(type)].labels;
  }
}

core::Value PickerTable::valueForRow(std::int32_t row) const {
  if (!isValidRow(row)) return {};
  // The file name is stored, not the row, so a choice still finds its file after others are added
  // to the folder.
  if (isSoundType(mType)) return core::Value(mEntries[static_cast<std::size_t>(row)]);
  if (mType == 25) return core::Value(mLabels[static_cast<std::size_t>(row)]);
  // For type 2, row 3 is stored as 4, and currentRow turns the 4 back into 3.
  if (mType >= 1 && mType <= 3 && row == kRevolutionRow) return core::Value(kRevolutionValue);
  return core::Value(row);
}

std::int32_t PickerTable::currentRow(const core::Value& dictionary) const {
  const core::Value& stored = dictionary[mKey];
  if (isSoundType(mType)) {
    const std::string name = stored.stringValue();
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
      if (equalsIgnoringCase(mEntries[i], name)) return static_cast<std::int32_t>(i);
    }
    // A name that matches no file falls back to the first row, which is "No sound" for types 26 to
    // 28 and 30.
    return 0;
  }
  // Any other text, an empty one included, selects row 1.
  if (mType == 25) return stored.stringValue() == "Every Beat" ? 0 : 1;
  const std::int32_t v = stored.intValue();
  if (mType >= 1 && mType <= 3 && v == kRevolutionValue) return kRevolutionRow;
  return v;
}

core::Value* PickerTable::targetDictionary() const {
  if (!isValidType(mType)) return nullptr;
  if (dictionaryOf(mType) == PickerDictionary::Global) return &gGlobalInfo;
  // The smaller of the two counts is the limit: with a count of 6 but 4 dictionaries, only cells 0
  // to 3 are accepted.
  const auto slots = std::min<std::int32_t>(gTimerCellCount, static_cast<std::int32_t>(gTimerCellInfos.size()));
  if (gCurrentTimerCell < 0 || gCurrentTimerCell >= slots) return nullptr;
  // Points into gTimerCellInfos, so it is for immediate use and not for keeping while timers are
  // added or removed.
  return &gTimerCellInfos[static_cast<std::size_t>(gCurrentTimerCell)];
}
