// The picker types' table: key, dictionary, rows and the value each row stores, for all 32 types;
// the row of a stored value; and the duration presets type 24 lists.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/GlobalInfo.h"
#include "App/PickerDurationPresets.h"
#include "App/PickerTable.h"
#include "App/SettingsDefaults.h"
#include "Core/TempDir.h"

namespace {

using Labels = std::vector<std::string>;
using Values = std::vector<core::Value>;

// Builds the ints 0 to n-1, for the types that store the row's own index: rowNumbers(3) gives 0,
// 1, 2. With n = 0 the list is empty.
Values rowNumbers(int n) {
  Values v;
  for (int i = 0; i < n; ++i) v.emplace_back(i);
  return v;
}
// Wraps the texts one by one as string values, for the types that store a text instead of an
// index.
Values strings(const Labels& l) { return Values(l.begin(), l.end()); }

const Labels kAngle{"Degree", "Radian", "Gradian", "Revolution"};
const Labels kRuler{"Centimeter", "Inch", "Pixel", "Pica (PostScript)"};
// Shares its first three names with kAngle, but the fourth is Slope and is stored as 3, so the two
// lists are not interchangeable.
const Labels kLevel{"Degree", "Radian", "Gradian", "Slope"};
const Labels kTheme{"Bubble", "Galaxy"};
// The last row breaks the "value equals row" pattern: Revolution is row 3 but is stored as 4. Code
// that stored the plain index would pass on the first three rows and fail here.
const Values kAngleValues{core::Value(0), core::Value(1), core::Value(2), core::Value(4)};

// One expected picker type. labels and stored run in parallel, so labels[i] is the text shown for
// stored[i] and both need the same length.
struct Case {
  int type;
  const char* key;
  PickerDictionary dictionary;
  Labels labels;
  Values stored;
};

// What gets stored is the index into this list, not the seconds: "1 minute" is 5, "1 hour" is 11
// and "24 hours" is 16. Inserting a preset in the middle would change the meaning of durations
// already saved.
const Labels kDurations{"5 seconds", "10 seconds", "15 seconds", "30 seconds", "45 seconds", "1 minute",
                        "5 minutes", "10 minutes", "15 minutes", "30 minutes", "45 minutes", "1 hour",
                        "2 hours",   "3 hours",    "6 hours",    "12 hours",   "24 hours"};

// The list is built on the first call and handed out by reference afterwards. The rows expected
// for the sound types depend on the files the fixture below puts into its bundle, so the two have
// to be changed together.
const std::vector<Case>& cases() {
  static const std::vector<Case> c{
      {0, "kMenuOrientation", PickerDictionary::Global, {"Auto Rotate", "Always Portrait", "Always Landscape"}, rowNumbers(3)},
      {1, "kSettingProtractorPrimaryUnit", PickerDictionary::Global, kAngle, kAngleValues},
      {2, "kSettingProtractorSecondaryUnit", PickerDictionary::Global, kAngle, kAngleValues},
      {3, "kSettingProtractorUnitToSnap", PickerDictionary::Global, kAngle, kAngleValues},
      {4, "kSettingProtractorDegreeSnap", PickerDictionary::Global, {"1", "5", "10"}, rowNumbers(3)},
      {5, "kSettingProtractorGradianSnap", PickerDictionary::Global, {"1", "5", "10"}, rowNumbers(3)},
      {6, "kSettingProtractorRadianSnap", PickerDictionary::Global, {"0.01", "0.05", "0.1"}, rowNumbers(3)},
      {7, "kSettingProtractorRevolutionSnap", PickerDictionary::Global, {"1/36", "1/18", "1/12"}, rowNumbers(3)},
      {8, "kSettingRulerPrimaryUnit", PickerDictionary::Global, kRuler, rowNumbers(4)},
      {9, "kSettingRulerSecondaryUnit", PickerDictionary::Global, kRuler, rowNumbers(4)},
      {10, "kSettingRulerUnitToSnap", PickerDictionary::Global, kRuler, rowNumbers(4)},
      {11, "kSettingRulerCentimeterSnap", PickerDictionary::Global, {"0.1 cm", "0.5 cm", "1 cm"}, rowNumbers(3)},
      {12, "kSettingRulerInchSnap", PickerDictionary::Global, {"1/16 inch", "1/4 inch", "1/2 inch"}, rowNumbers(3)},
      {13, "kSettingRulerPixelSnap", PickerDictionary::Global, {"10 pixels", "20 pixels", "50 pixels"}, rowNumbers(3)},
      {14, "kSettingRulerPicaSnap", PickerDictionary::Global, {"1 picas", "5 picas", "10 picas"}, rowNumbers(3)},
      {15, "kSettingSurfaceLevelUnit", PickerDictionary::Global, kLevel, rowNumbers(4)},
      {16, "kSettingSurfaceLevelSkin", PickerDictionary::Global, kTheme, rowNumbers(2)},
      {17, "kSettingSpiritLevelUnit", PickerDictionary::Global, kLevel, rowNumbers(4)},
      {18, "kSettingSpiritLevelSkin", PickerDictionary::Global, kTheme, rowNumbers(2)},
      {19, "kSettingPlumbBobUnit", PickerDictionary::Global, kLevel, rowNumbers(4)},
      {20, "kSettingSeismometerScaleType", PickerDictionary::Global, {"Linear", "Logarithmic"}, rowNumbers(2)},
      {21, "kSettingSeismometerAlarmLevel", PickerDictionary::Global, {"High", "Medium", "Low"}, rowNumbers(3)},
      // Plain name order: "alarm 10.wav" sorts before "alarm 2.wav" (the names end in letters).
      {22, "kSettingSeismometerAlarmSound", PickerDictionary::Global, {"Alarm 10", "Alarm 2", "Alarm 3"},
       strings({"alarm 10.wav", "alarm 2.wav", "alarm 3.wav"})},
      {23, "kSettingTimerAlarmSound", PickerDictionary::Timer, {"Timer Alarm 1", "Timer Alarm 2"},
       strings({"Timer alarm 1.wav", "timer ALARM 2.wav"})},
      {24, "kSettingTimerDefaultDuration", PickerDictionary::Timer, kDurations, rowNumbers(17)},
      {25, "kSettingMetronomeFlashType", PickerDictionary::Global, {"Every Beat", "First Beat"},
       strings({"Every Beat", "First Beat"})},
      {26, "kSettingMetronomeSoundFirstBeat", PickerDictionary::Global, {"No sound", "Claves", "Wood 10", "Wood 6"},
       strings({"No sound", "Claves.wav", "Wood 10.wav", "Wood 6.wav"})},
      {27, "kSettingMetronomeSoundMainBeat", PickerDictionary::Global, {"No sound", "Claves", "Wood 10", "Wood 6"},
       strings({"No sound", "Claves.wav", "Wood 10.wav", "Wood 6.wav"})},
      {28, "kSettingMetronomeSoundSubBeat", PickerDictionary::Global, {"No sound", "Claves", "Wood 10", "Wood 6"},
       strings({"No sound", "Claves.wav", "Wood 10.wav", "Wood 6.wav"})},
      {29, "kSettingTeslameterUnit", PickerDictionary::Global, {"Micro Tesla (\xC2\xB5T)", "Mili Gauss (mG)"}, rowNumbers(2)},
      {30, "kSettingTeslameterAlertSound", PickerDictionary::Global, {"No sound", "Sound 10", "Sound 4"},
       strings({"No sound", "Sound 10.wav", "Sound 4.wav"})},
      {31, "kSettingCompassHeadingType", PickerDictionary::Global, {"True north", "Magnetic north"}, rowNumbers(2)},
  };
  return c;
}

// Gives each test a bundle folder of its own and settings at their defaults. The tests write to
// global dictionaries, so a value left over from one test could otherwise decide the result of the
// next.
class PickerTableTest : public ::testing::Test {
 protected:
  // The alarm files are created as 2, 3, 10 although the expected order is 10, 2, 3, so the table
  // has to sort them itself. notes.txt is there to be left out of the rows. The odd letter case of
  // the timer files must survive in the stored value while the label is tidied up.
  PickerTableTest() {
    for (const char* f : {"seismometer/seismometer_alarm/alarm 2.wav", "seismometer/seismometer_alarm/alarm 3.wav",
                          "seismometer/seismometer_alarm/alarm 10.wav", "seismometer/seismometer_alarm/notes.txt",
                          "timer_alarm/Timer alarm 1.wav", "timer_alarm/timer ALARM 2.wav",
                          "metronome_beat/Wood 6.wav", "metronome_beat/Wood 10.wav", "metronome_beat/Claves.wav",
                          "teslameter_alarm/Sound 4.wav", "teslameter_alarm/Sound 10.wav"}) {
      const std::string path = bundle.path() + "/" + f;
      // The sound folders do not exist in a new bundle. The call does nothing for a folder that is
      // already there, so several files can share one.
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      TempDir::write(path, "");
    }
    gGlobalInfo = makeDefaultGlobalInfo();
    // Three timers exist, so 0, 1 and 2 are the valid values of gCurrentTimerCell in these tests.
    gTimerCellCount = 3;
    for (int i = 0; i < 3; ++i) gTimerCellInfos[static_cast<std::size_t>(i)] = makeDefaultTimerCellInfo(i);
  }
  ~PickerTableTest() override { resetGlobalInfo(); }

  TempDir bundle;
};

TEST_F(PickerTableTest, EveryTypeHasItsKeyDictionaryRowsAndStoredValues) {
  // Without this count, a type missing from the list would simply be skipped by the loop and the
  // test would still pass.
  ASSERT_EQ(cases().size(), 32u);
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.type);
    PickerTable t(c.type, bundle.path());
    EXPECT_EQ(t.key(), c.key);
    EXPECT_EQ(PickerTable::settingKey(c.type), c.key);
    EXPECT_EQ(PickerTable::dictionaryOf(c.type), c.dictionary);
    EXPECT_EQ(t.labels(), c.labels);
    // Stops the test on a mismatch, because the loop below uses the row number as an index into
    // stored.
    ASSERT_EQ(t.rowCount(), static_cast<int>(c.stored.size()));
    for (int r = 0; r < t.rowCount(); ++r) {
      const core::Value v = t.valueForRow(r);
      EXPECT_EQ(v, c.stored[static_cast<std::size_t>(r)]) << "row " << r;
      // The kind is compared as well as the value, so a row has to give a number or a text exactly
      // as listed.
      EXPECT_EQ(v.type(), c.stored[static_cast<std::size_t>(r)].type()) << "row " << r;
    }
    // The nearest rows outside the list on both sides, -1 and rowCount, give a null value instead
    // of touching the list.
    EXPECT_TRUE(t.valueForRow(-1).isNull());
    EXPECT_TRUE(t.valueForRow(t.rowCount()).isNull());
  }
}

TEST_F(PickerTableTest, AStoredValueReadsBackAsItsRow) {
  // Storing each row's value and reading it back gives that row, for every type.
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.type);
    PickerTable t(c.type, bundle.path());
    // The timer types 23 and 24 find their dictionary through this index. It has to name one of
    // the three timers, or targetDictionary would return null and the assertion below would end
    // the test.
    gCurrentTimerCell = 1;
    core::Value* dict = t.targetDictionary();
    ASSERT_NE(dict, nullptr);
    // Writing and reading have to be inverses. For type 1, row 3 stores 4, and reading 4 has to
    // give 3 again.
    for (int r = 0; r < t.rowCount(); ++r) {
      dict->set(t.key(), t.valueForRow(r));
      EXPECT_EQ(t.currentRow(*dict), r);
    }
  }
}

// Feeds currentRow with hand-made dictionaries, to pin down what it answers for values that no row
// of the picker would have stored.
TEST_F(PickerTableTest, CurrentRowOfForeignAndDamagedValues) {
  struct Row {
    int type;
    core::Value stored;
    int row;
  };
  // The fallback depends on the type. A file name without a match gives row 0. Type 25 takes
  // "Every Beat" literally as row 0, and the other values tried, a lower-case spelling and the
  // number 7, give row 1. Plain numbers are passed through unclamped: 57 stays 57 in a list of
  // four, so callers must check the range before using the result as an index.
  const std::vector<Row> rows{
      {1, core::Value(4), 3},                     // Revolution is stored as 4
      {1, core::Value(3), 3},
      {22, core::Value("ALARM 3.WAV"), 2},        // names compare without regard to case
      {22, core::Value("alarm 99.wav"), 0},       // a name that matches no file
      {26, core::Value(), 0},
      {25, core::Value("Every Beat"), 0},
      {25, core::Value("every beat"), 1},
      {25, core::Value(7), 1},
      {8, core::Value(57), 57},                   // out of the list: no row carries the check mark
      {8, core::Value(-3), -3},
      {8, core::Value("2"), 2},
      {0, core::Value(false), 0},                 // the default of kMenuOrientation is NO
  };
  for (const Row& r : rows) {
    PickerTable t(r.type, bundle.path());
    core::Value d = core::Value::emptyDictionary();
    // A null entry means that the key is left out of the dictionary, which is how a setting that
    // was never stored looks.
    if (!r.stored.isNull()) d.set(t.key(), r.stored);
    EXPECT_EQ(t.currentRow(d), r.row) << "type " << r.type;
  }
}

TEST_F(PickerTableTest, TimerTypesUseTheOpenTimerOnly) {
  PickerTable duration(24, bundle.path());
  gCurrentTimerCell = 2;
  EXPECT_EQ(duration.targetDictionary(), &gTimerCellInfos[2]);
  EXPECT_EQ(duration.currentRow(*duration.targetDictionary()), 2);  // timer 3 defaults to preset 2
  // 3 is the first index past the fixture's three timers, and -1 the last one before them. The
  // index is read anew on each call, so the same table object follows the change.
  for (int bad : {-1, 3, 10, 1000}) {
    gCurrentTimerCell = bad;
    EXPECT_EQ(duration.targetDictionary(), nullptr) << bad;
  }
  // The timer index is still 1000 here, which shows that a type with a global dictionary does not
  // depend on it.
  EXPECT_EQ(PickerTable(0, bundle.path()).targetDictionary(), &gGlobalInfo);
}

// The folders are looked up under the path given to the table. Types 22 and 23 list nothing but
// files and end up with no rows, while the others put "No sound" ahead of their files and keep
// that one row.
TEST_F(PickerTableTest, MissingSoundFoldersGiveEmptyListsOrNoSoundAlone) {
  TempDir empty;
  EXPECT_EQ(PickerTable(22, empty.path()).rowCount(), 0);
  EXPECT_EQ(PickerTable(23, empty.path()).rowCount(), 0);
  for (int t : {26, 27, 28, 30}) EXPECT_EQ(PickerTable(t, empty.path()).labels(), Labels{"No sound"}) << t;
}

TEST_F(PickerTableTest, TypesOutsideTheTableHaveNoRows) {
  // 32 is the first number past the last type, 31. The huge value would run far outside any array
  // that was indexed without a range check.
  for (int t : {-1, 32, 1 << 30}) {
    PickerTable table(t, bundle.path());
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_TRUE(table.key().empty());
    EXPECT_EQ(table.targetDictionary(), nullptr);
  }
}

// For types 22 and 23 each word gets a capital first letter and small letters after it: "tIMER
// alarm 10.wav" becomes "Timer Alarm 10". Types 26 and 30 keep the spelling of the file, and an
// entry without an extension comes back whole.
TEST_F(PickerTableTest, SoundLabelsDropTheExtensionAndCapitaliseAlarms) {
  EXPECT_EQ(PickerTable::labelForEntry(22, "alarm 3.wav"), "Alarm 3");
  EXPECT_EQ(PickerTable::labelForEntry(23, "tIMER alarm 10.wav"), "Timer Alarm 10");
  EXPECT_EQ(PickerTable::labelForEntry(26, "Wood 6.wav"), "Wood 6");
  EXPECT_EQ(PickerTable::labelForEntry(30, "sound 4.wav"), "sound 4");
  EXPECT_EQ(PickerTable::labelForEntry(26, "No sound"), "No sound");
}

// Intervals are in seconds, so index 16 is 24 * 3600 = 86400. Outside 0 to 16 the label is empty
// and the interval is 0.0, so a caller can tell a bad index from a real preset, the shortest of
// which is 5 seconds.
TEST(PickerDurationPresetsTest, SeventeenPresetsFromFiveSecondsToADay) {
  EXPECT_EQ(PickerDurationPresets::getIntervalFromIndex(0), 5.0);
  EXPECT_EQ(PickerDurationPresets::getIntervalFromIndex(5), 60.0);
  EXPECT_EQ(PickerDurationPresets::getIntervalFromIndex(16), 86400.0);
  EXPECT_EQ(PickerDurationPresets::getStringIntervalFromIndex(5), std::optional<std::string>("1 minute"));
  EXPECT_EQ(PickerDurationPresets::getStringIntervalFromIndex(16), std::optional<std::string>("24 hours"));
  EXPECT_FALSE(PickerDurationPresets::getStringIntervalFromIndex(17));
  EXPECT_FALSE(PickerDurationPresets::getStringIntervalFromIndex(-1));
  EXPECT_EQ(PickerDurationPresets::getIntervalFromIndex(17), 0.0);
  // Walking the labels until none agrees with the count.
  int walked = 0;
  while (PickerDurationPresets::getStringIntervalFromIndex(walked)) ++walked;
  // The walk ends at index 17, the first one without a label. A gap in the labels would end it
  // early and show up as a different count.
  EXPECT_EQ(walked, PickerDurationPresets::getStringIntervalCount());
}

}  // namespace
