// The settings store: defaults, loading existing and damaged files, timers, saving.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "Platform/Core/AtomicFile.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/PropertyList.h"

namespace fs = std::filesystem;
using core::Value;

namespace {

// Runs the settings store in a temporary home, through the globals it fills: initGlobalInfo()
// loads settings and timers or makes defaults, saveGlobalInfo() writes both, and
// saveGlobalInfoOnly() writes the settings alone. Tests plant files, load, change the globals and
// save, then compare values with readPlist() or exact bytes with readBytes(). The globals are
// process-wide, so each test starts and ends with a reset, and tests that load several times reset
// between rounds. The number of timers follows from screen measures, so their source has to be set
// before loading.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  // The stream is a temporary, so the file is flushed and closed by the end of this statement,
  // before the store opens it. Earlier content is replaced.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Sizes for which exactly `count` timers fit (cells of 80 points under 64 points of buttons).
TimerCellMetrics metricsFor(int count) { return {64.0 + 80.0 * count, 10, 44, 0, 0, 80}; }

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process number and test name keep tests that run side by side out of each other's folders. A
    // folder left by an earlier run under the same name is removed first.
    mHome = fs::temp_directory_path() /
            ("orvanta-settings-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(mHome);
    fs::create_directories(mHome);
    mPreviousPaths = core::Paths::shared();
    // Must come before the documents folder is asked for and before anything is loaded, or the
    // test would work on the real settings.
    core::Paths::setShared(core::Paths::underHome(mHome.string()));
    mDocuments = core::Paths::shared().documentsFolder();
    resetGlobalInfo();
    // Three timers unless a test chooses otherwise before it loads.
    useTimerCount(3);
  }
  void TearDown() override {
    // A test that stops at a failed assertion may leave its hook set, which would make writes fail
    // in later tests too.
    core::AtomicFile::setStepHookForTesting({});
    resetGlobalInfo();
    core::Paths::setShared(mPreviousPaths);
    fs::remove_all(mHome);
  }

  void useTimerCount(int count) {
    // For three timers the screen is 64 + 240 = 304 points high. The count is copied into the
    // source, which is called later.
    setTimerCellMetricsSource([count] { return metricsFor(count); });
  }
  // Must be the very name the store uses, or planted files would not be found.
  fs::path settingsFile() const { return mDocuments / "settings_4.0.1b11.dat"; }
  // File numbers start at 1 but gTimerCellInfos at 0, so timerFile(2) belongs to
  // gTimerCellInfos[1].
  fs::path timerFile(int number) const { return mDocuments / ("timer_cell_" + std::to_string(number) + ".dat"); }
  void writePlist(const fs::path& path, const Value& dictionary) const {
    // A failed assertion leaves only this helper; the calling test is marked as failed but runs
    // on.
    ASSERT_TRUE(core::PropertyList::writeFile(path.string(), dictionary));
  }
  // Returns a value, so it can't use a fatal assertion. An unreadable file is reported and then
  // read as a null value, on which the caller's own checks go on.
  Value readPlist(const fs::path& path) const {
    auto v = core::PropertyList::parseDictionaryFile(path.string());
    EXPECT_TRUE(v.has_value()) << path;
    return v.value_or(Value());
  }

  fs::path mHome;
  fs::path mDocuments;
  // The shared paths as they were before SetUp(), given back in TearDown().
  core::Paths mPreviousPaths;
};

enum class Kind { Bool, Integer, Real, Text };

// One expected default. The number serves for Bool (0 or 1), Integer and Real alike; text is set
// for Text rows only and null otherwise.
struct DefaultCase {
  const char* key;
  Kind kind;
  double number;
  const char* text;
};

constexpr double kHalfPi = std::numbers::pi / 2;

// Has to hold a row for each default, since the first-run test compares the counts as well as the
// values. A new setting needs a row here and a higher number in that test.
const DefaultCase kDefaults[] = {
    {kGeneralLastUsedTool, Kind::Integer, 11, nullptr},
    {kGeneralSoundEnable, Kind::Bool, 1, nullptr},
    {kGeneralShowHelp, Kind::Bool, 0, nullptr},
    {kGeneralAutoLockScreenDisable, Kind::Bool, 1, nullptr},
    {kMenuOrientation, Kind::Bool, 0, nullptr},
    {kMenuLastOrientation, Kind::Integer, 1, nullptr},
    {kProtractorLastAngle, Kind::Real, kHalfPi, nullptr},
    {kSettingProtractorShowHandLine, Kind::Bool, 1, nullptr},
    {kSettingProtractorSnapEnable, Kind::Bool, 0, nullptr},
    {kSettingProtractorUnitToSnap, Kind::Integer, 0, nullptr},
    {kSettingProtractorDegreeSnap, Kind::Integer, 0, nullptr},
    {kSettingProtractorRadianSnap, Kind::Integer, 0, nullptr},
    {kSettingProtractorGradianSnap, Kind::Integer, 0, nullptr},
    {kSettingProtractorPrimaryUnit, Kind::Integer, 0, nullptr},
    {kSettingProtractorSecondaryUnit, Kind::Integer, 1, nullptr},
    {kRulerCurrentPage, Kind::Integer, 0, nullptr},
    {kRulerCurrentX, Kind::Real, 240, nullptr},
    {kSettingRulerHFlipped, Kind::Bool, 0, nullptr},
    {kSettingRulerShowHandLine, Kind::Bool, 1, nullptr},
    {kSettingRulerSnapEnable, Kind::Bool, 0, nullptr},
    {kSettingRulerUnitToSnap, Kind::Integer, 0, nullptr},
    {kSettingRulerCentimeterSnap, Kind::Integer, 0, nullptr},
    {kSettingRulerInchSnap, Kind::Integer, 0, nullptr},
    {kSettingRulerPicaSnap, Kind::Integer, 0, nullptr},
    {kSettingRulerPixelSnap, Kind::Integer, 0, nullptr},
    {kSettingRulerPrimaryUnit, Kind::Integer, 0, nullptr},
    {kSettingRulerSecondaryUnit, Kind::Integer, 1, nullptr},
    {kSettingRulerLock, Kind::Bool, 0, nullptr},
    {kSettingSurfaceLevelLastOrientation, Kind::Integer, 3, nullptr},
    {kSettingSurfaceLevelFilteringFactor, Kind::Real, 0.03, nullptr},
    {kSettingSurfaceLevelSensitivityFactor, Kind::Real, kHalfPi, nullptr},
    {kSettingSurfaceLevelUnit, Kind::Integer, 0, nullptr},
    {kSurfaceLevelOffsetLeftX, Kind::Real, 0, nullptr},
    {kSurfaceLevelOffsetLeftY, Kind::Real, 0, nullptr},
    {kSurfaceLevelOffsetRightX, Kind::Real, 0, nullptr},
    {kSurfaceLevelOffsetRightY, Kind::Real, 0, nullptr},
    {kSettingSurfaceLevelSkin, Kind::Integer, 1, nullptr},
    {kSettingSpiritLevelLastOrientation, Kind::Integer, 3, nullptr},
    {kSettingSpiritLevelFilteringFactor, Kind::Real, 0.03, nullptr},
    {kSettingSpiritLevelSensitivityFactor, Kind::Real, kHalfPi, nullptr},
    {kSettingSpiritLevelUnit, Kind::Integer, 0, nullptr},
    {kSpiritLevelCalibrationPortrait, Kind::Real, 0, nullptr},
    {kSpiritLevelCalibrationPortraitDown, Kind::Real, 0, nullptr},
    {kSpiritLevelCalibrationLandscapeLeft, Kind::Real, 0, nullptr},
    {kSpiritLevelCalibrationLandscapeRight, Kind::Real, 0, nullptr},
    {kSpiritLevelCalibrationVerticalLeft, Kind::Real, 0, nullptr},
    {kSpiritLevelCalibrationVerticalRight, Kind::Real, 0, nullptr},
    {kSpiritLevelCalibrationHorizontalUp, Kind::Real, 0, nullptr},
    {kSpiritLevelCalibrationHorizontalDown, Kind::Real, 0, nullptr},
    {kSettingSpiritLevelSkin, Kind::Integer, 1, nullptr},
    {kSettingPlumbBobFilteringFactor, Kind::Real, 0.1, nullptr},
    {kSettingPlumbBobSensitivityFactor, Kind::Real, 1, nullptr},
    {kSettingPlumbBobUnit, Kind::Integer, 0, nullptr},
    {kSettingSeismometerFrequency, Kind::Real, 30, nullptr},
    {kSettingSeismometerScaleType, Kind::Integer, 0, nullptr},
    {kSettingSeismometerTimelineEnable, Kind::Bool, 0, nullptr},
    {kSettingSeismometerAlarmEnable, Kind::Bool, 0, nullptr},
    {kSettingSeismometerAlarmLevel, Kind::Real, 0, nullptr},
    {kSettingSeismometerAlarmSound, Kind::Text, 0, "alarm 3.wav"},
    {kSettingSeismometerAxisX, Kind::Bool, 1, nullptr},
    {kSettingSeismometerAxisY, Kind::Bool, 1, nullptr},
    {kSettingSeismometerAxisZ, Kind::Bool, 1, nullptr},
    {kSettingStopWatchRetainEnable, Kind::Bool, 1, nullptr},
    {kSettingStopWatchSplitMode, Kind::Bool, 1, nullptr},
    {kSettingTimerRetainEnable, Kind::Bool, 1, nullptr},
    {kSettingTimerModeCountdown, Kind::Bool, 1, nullptr},
    {kSettingMetronomeMeter, Kind::Text, 0, "3"},
    {kSettingMetronomeSubBeat, Kind::Text, 0, "4"},
    {kSettingMetronomeSubdivision, Kind::Text, 0, "1"},
    {kSettingMetronomeBPM, Kind::Integer, 120, nullptr},
    {kSettingMetronomeVolume, Kind::Real, 1, nullptr},
    {kSettingMetronomeSoundFirstBeat, Kind::Text, 0, "Wood 6.wav"},
    {kSettingMetronomeSoundMainBeat, Kind::Text, 0, "Wood 5.wav"},
    {kSettingMetronomeSoundSubBeat, Kind::Text, 0, "Wood 5.wav"},
    {kSettingMetronomeFlashEnable, Kind::Bool, 1, nullptr},
    {kSettingMetronomeFlashType, Kind::Text, 0, "First Beat"},
    {kSettingMetronomeLastAngleOfWheel, Kind::Real, 63, nullptr},
    {kSettingTeslameterUnit, Kind::Integer, 0, nullptr},
    {kSettingTeslameterSensitivity, Kind::Real, 0.2, nullptr},
    {kSettingTeslameterAlertEnable, Kind::Bool, 1, nullptr},
    {kSettingTeslameterAlertThreshold, Kind::Real, 200, nullptr},
    {kSettingTeslameterAlertSound, Kind::Text, 0, "Sound 4.wav"},
    {kSettingDecibelCalibration, Kind::Real, 0, nullptr},
    {kSettingDecibelSensitivity, Kind::Real, 0.1, nullptr},
    {kSettingCompassHeadingType, Kind::Integer, 0, nullptr},
};

// Checks the stored type as well as the value: a flag saved as the integer 1 would pass a look at
// its value alone.
void expectDefault(const Value& dictionary, const DefaultCase& c, bool fromMemory) {
  SCOPED_TRACE(c.key);
  // Stops here for a missing key, because its reads would yield zero and a default of 0 would seem
  // to be right.
  ASSERT_TRUE(dictionary.contains(c.key));
  const Value& v = dictionary[c.key];
  switch (c.kind) {
    case Kind::Bool:
      EXPECT_TRUE(v.isBool());
      EXPECT_EQ(v.boolValue(), c.number != 0);
      break;
    case Kind::Integer:
      EXPECT_TRUE(v.isInteger());
      EXPECT_EQ(v.integerValue(), static_cast<std::int64_t>(c.number));
      break;
    case Kind::Real:
      EXPECT_TRUE(v.isReal());
      // Kept at 32-bit precision; the file holds the double of that float.
      if (fromMemory) {
        EXPECT_TRUE(v.is32Bit());
      }
      // The expected number takes the same way through a float. 0.03 comes out as about
      // 0.0299999993, which doesn't equal the double 0.03.
      EXPECT_EQ(v.doubleValue(), static_cast<double>(static_cast<float>(c.number)));
      break;
    case Kind::Text:
      EXPECT_TRUE(v.isString());
      EXPECT_EQ(v.stringValue(), c.text);
      break;
  }
}

TEST_F(SettingsStoreTest, FirstRunHoldsExactlyTheDefaultsAndWritesThemAtTheFirstSave) {
  initGlobalInfo();
  ASSERT_TRUE(gGlobalInfo.isDictionary());
  // Equal counts, together with the check that each row's key is present, mean that there are no
  // extra keys.
  EXPECT_EQ(gGlobalInfo.count(), std::size(kDefaults));
  EXPECT_EQ(std::size(kDefaults), 85u);
  for (const auto& c : kDefaults) expectDefault(gGlobalInfo, c, true);
  EXPECT_EQ(gCurrentTool, 11);
  EXPECT_FALSE(fs::exists(settingsFile())) << "nothing is written before the first save";
  EXPECT_FALSE(fs::exists(timerFile(1)));

  saveGlobalInfo();
  const std::string xml = readBytes(settingsFile());
  // Searching backwards from position 0 can match only at the start, so this asks whether the text
  // begins with the XML header.
  EXPECT_EQ(xml.rfind("<?xml", 0), 0u);
  EXPECT_NE(xml.find("<plist version=\"1.0\">"), std::string::npos);
  const Value onDisk = readPlist(settingsFile());
  EXPECT_EQ(onDisk.count(), std::size(kDefaults));
  // The types must survive the file too: flags stay flags and integers don't turn into reals.
  for (const auto& c : kDefaults) expectDefault(onDisk, c, false);
}

TEST_F(SettingsStoreTest, FirstRunCreatesEachTimersDefaults) {
  useTimerCount(3);
  initGlobalInfo();
  ASSERT_EQ(gTimerCellCount, 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Value& t = gTimerCellInfos[i];
    // Six entries, and the checks below name all six. Name and alarm sound count from 1, while the
    // default duration is the index itself: 0, 1, 2.
    EXPECT_EQ(t.count(), 6u);
    EXPECT_EQ(t[kSettingTimerName].stringValue(), "Timer " + std::to_string(i + 1));
    EXPECT_TRUE(t[kSettingTimerRepeat].isBool());
    EXPECT_FALSE(t[kSettingTimerRepeat].boolValue());
    EXPECT_EQ(t[kSettingTimerAlarmSound].stringValue(), "Timer alarm " + std::to_string(i + 1) + ".wav");
    EXPECT_TRUE(t[kSettingTimerAlarmSoundRepeat].isBool());
    EXPECT_TRUE(t[kSettingTimerAlarmSoundRepeat].boolValue());
    EXPECT_EQ(t[kSettingTimerMessage].stringValue(), "Timer done!");
    EXPECT_TRUE(t[kSettingTimerDefaultDuration].isInteger());
    EXPECT_EQ(t[kSettingTimerDefaultDuration].integerValue(), i);
  }
  // Slots past the count stay null.
  EXPECT_TRUE(gTimerCellInfos[3].isNull());
  saveGlobalInfo();
  EXPECT_EQ(readPlist(timerFile(2)), gTimerCellInfos[1]);
}

TEST_F(SettingsStoreTest, ExistingFileIsReadUnchanged) {
  Value saved = Value::emptyDictionary();
  saved.set(kGeneralSoundEnable, false);
  saved.set(kSettingMetronomeBPM, "96");  // an older version stored it as text
  saved.set(kSettingSpiritLevelFilteringFactor, 0.25);
  saved.set("kSomethingFromANewerVersion", Value(core::Array{Value(1), Value("two")}));
  writePlist(settingsFile(), saved);

  initGlobalInfo();
  Value expected = saved;
  // The one change that loading makes: the alarm flag is set to off even where the file has no
  // such key. The text "96" and the unknown key come through as they were.
  expected.set(kSettingSeismometerAlarmEnable, false);
  EXPECT_EQ(gGlobalInfo, expected);
  EXPECT_FALSE(gGlobalInfo.contains(kSettingCompassHeadingType)) << "no defaults for missing keys";
  // Reading a missing key gives 0 and doesn't add the key.
  EXPECT_EQ(gGlobalInfo[kSettingCompassHeadingType].intValue(), 0);
  // The default tool 11 belongs to a first run only; a file without the key gives 0.
  EXPECT_EQ(gCurrentTool, 0) << "without a last-used tool";

  saveGlobalInfo();
  EXPECT_EQ(readPlist(settingsFile()), expected);
}

TEST_F(SettingsStoreTest, BinaryFileIsAcceptedAndRewrittenAsXml) {
  Value saved = Value::emptyDictionary();
  saved.set(kGeneralLastUsedTool, 4);
  saved.set(kRulerCurrentX, 120.5);
  // Only the format differs from the other planted files. The store reads either one, but doesn't
  // keep the binary form when it saves.
  ASSERT_TRUE(core::PropertyList::writeFile(settingsFile().string(), saved, core::PropertyList::Format::Binary));

  initGlobalInfo();
  EXPECT_EQ(gCurrentTool, 4);
  EXPECT_EQ(gGlobalInfo[kRulerCurrentX].doubleValue(), 120.5);
  saveGlobalInfo();
  EXPECT_EQ(readBytes(settingsFile()).rfind("<?xml", 0), 0u);
}

TEST_F(SettingsStoreTest, SeismometerAlarmIsOffAtEveryStart) {
  Value saved = Value::emptyDictionary();
  saved.set(kSettingSeismometerAlarmEnable, true);
  saved.set(kGeneralLastUsedTool, 5);
  writePlist(settingsFile(), saved);
  // Taken before loading, to tell a flag switched off in memory from one rewritten on disk. The
  // file changes only with the save further down.
  const std::string before = readBytes(settingsFile());

  initGlobalInfo();
  EXPECT_TRUE(gGlobalInfo[kSettingSeismometerAlarmEnable].isBool());
  EXPECT_FALSE(gGlobalInfo[kSettingSeismometerAlarmEnable].boolValue());
  EXPECT_EQ(gCurrentTool, 5);
  EXPECT_EQ(readBytes(settingsFile()), before) << "loading writes nothing";
  saveGlobalInfo();
  EXPECT_FALSE(readPlist(settingsFile())[kSettingSeismometerAlarmEnable].boolValue());
}

TEST_F(SettingsStoreTest, MissingTimerFilesGetTheirOwnDefaults) {
  // Files 1, 2 and 4 exist and 3 doesn't. The gap must be filled by position, with "Timer 3" and
  // duration 2, without moving the fourth timer up.
  useTimerCount(4);
  Value first = Value::emptyDictionary();
  first.set(kSettingTimerName, "Tea");
  first.set(kSettingTimerDefaultDuration, 7);
  writePlist(timerFile(1), first);
  Value second = Value::emptyDictionary();
  second.set(kSettingTimerName, "Eggs");
  writePlist(timerFile(2), second);
  writePlist(timerFile(4), first);

  initGlobalInfo();
  EXPECT_EQ(gTimerCellInfos[0], first);
  EXPECT_EQ(gTimerCellInfos[1], second) << "a loaded timer gets no defaults added";
  EXPECT_EQ(gTimerCellInfos[2][kSettingTimerName].stringValue(), "Timer 3");
  EXPECT_EQ(gTimerCellInfos[2][kSettingTimerAlarmSound].stringValue(), "Timer alarm 3.wav");
  EXPECT_EQ(gTimerCellInfos[2][kSettingTimerDefaultDuration].integerValue(), 2);
  EXPECT_EQ(gTimerCellInfos[3], first);
}

TEST_F(SettingsStoreTest, TimerFilesBeyondTheCountAreNeitherReadNorWritten) {
  useTimerCount(2);
  const std::string foreign = "not even a property list";
  // Had the store read this file, it would have moved it to a ".bad" copy. Finding it in place
  // with no such copy shows that it was left alone.
  writeBytes(timerFile(3), foreign);
  Value fourth = Value::emptyDictionary();
  fourth.set(kSettingTimerName, "Kept");
  writePlist(timerFile(4), fourth);
  const std::string fourthBytes = readBytes(timerFile(4));

  initGlobalInfo();
  EXPECT_EQ(gTimerCellCount, 2);
  EXPECT_TRUE(gTimerCellInfos[2].isNull());
  EXPECT_TRUE(gTimerCellInfos[3].isNull());
  saveGlobalInfo();
  EXPECT_TRUE(fs::exists(timerFile(1)));
  EXPECT_TRUE(fs::exists(timerFile(2)));
  EXPECT_EQ(readBytes(timerFile(3)), foreign) << "not read, so not kept aside either";
  EXPECT_FALSE(fs::exists(timerFile(3).string() + ".bad"));
  EXPECT_EQ(readBytes(timerFile(4)), fourthBytes);
  EXPECT_FALSE(fs::exists(timerFile(5)));
}

TEST_F(SettingsStoreTest, TimerCountComesFromTheScreenAndIsHeldToTheTable) {
  // Six cells of 80 take 480 of the 568 points, and a seventh would leave only 8 for the buttons.
  // A very tall screen is held to ten. A cell height of 0, by which nothing can be divided, and a
  // screen too low for one cell both give one timer.
  const std::pair<TimerCellMetrics, int> cases[] = {
      {{568, 10, 44, 12, 12, 80}, 6},  // the worked example
      {{5000, 10, 44, 12, 12, 80}, 10},
      {{568, 10, 44, 12, 12, 0}, 1},   // cell picture missing
      {{50, 10, 44, 12, 12, 80}, 1},
  };
  for (const auto& [metrics, expected] : cases) {
    resetGlobalInfo();
    // The measures are copied, so the source doesn't refer to the loop's own variable.
    setTimerCellMetricsSource([m = metrics] { return m; });
    initGlobalInfo();
    EXPECT_EQ(gTimerCellCount, expected) << metrics.screenHeight << " / " << metrics.cellHeight;
    // Slots from the count upwards must be empty, also after the round before has filled ten of
    // them.
    for (int i = 0; i < kMaxTimerCellCount; ++i) EXPECT_EQ(gTimerCellInfos[i].isDictionary(), i < expected) << i;
  }
}

TEST_F(SettingsStoreTest, ChangesInMemoryReachTheDiskWithTheNextSave) {
  initGlobalInfo();
  // Setting a value changes memory only; both this and the timer's new name wait for the save.
  gGlobalInfo.set(kSettingRulerLock, true);
  gTimerCellInfos[1].set(kSettingTimerName, "Pasta");
  saveGlobalInfo();
  EXPECT_TRUE(readPlist(settingsFile())[kSettingRulerLock].boolValue());
  EXPECT_EQ(readPlist(timerFile(2))[kSettingTimerName].stringValue(), "Pasta");
}

TEST_F(SettingsStoreTest, SettingsFileIsReplacedAtEverySaveTimerFilesOnlyWhenChanged) {
  // Tells a replaced file from one left in place. A save that puts a new file over the old one
  // gives the name another inode, even if the text is the same. A missing file counts as 0.
  auto inode = [](const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  initGlobalInfo();
  saveGlobalInfo();
  const auto settingsBefore = inode(settingsFile());
  const auto firstBefore = inode(timerFile(1));
  const auto secondBefore = inode(timerFile(2));
  // Three cases for one save: timer 1 is unchanged, timer 2 is changed, and timer 3 is unchanged
  // in memory but its file is gone.
  gTimerCellInfos[1].set(kSettingTimerRepeat, true);
  fs::remove(timerFile(3));
  saveGlobalInfo();
  EXPECT_NE(inode(settingsFile()), settingsBefore) << "rewritten, changed or not";
  EXPECT_EQ(inode(timerFile(1)), firstBefore) << "same text, left in place";
  EXPECT_NE(inode(timerFile(2)), secondBefore);
  EXPECT_TRUE(readPlist(timerFile(2))[kSettingTimerRepeat].boolValue());
  EXPECT_EQ(readPlist(timerFile(3)), gTimerCellInfos[2]) << "a file removed meanwhile comes back";
}

TEST_F(SettingsStoreTest, SavingTheSettingsAloneLeavesTimerFilesAlone) {
  initGlobalInfo();
  gGlobalInfo.set(kSettingMetronomeBPM, 140);
  gTimerCellInfos[0].set(kSettingTimerName, "Not yet");
  saveGlobalInfoOnly();
  EXPECT_EQ(readPlist(settingsFile())[kSettingMetronomeBPM].intValue(), 140);
  // No full save has run yet, so a timer file could only have come from the call above.
  EXPECT_FALSE(fs::exists(timerFile(1)));
}

TEST_F(SettingsStoreTest, SaveBeforeLoadingWritesNoSettingsFile) {
  // Nothing is loaded after the reset in SetUp(). A save at this point must not put an empty file
  // in the place of the user's settings.
  saveGlobalInfo();
  saveGlobalInfoOnly();
  EXPECT_FALSE(fs::exists(settingsFile()));
}

TEST_F(SettingsStoreTest, DamagedSettingsFileIsKeptAsideAndDefaultsUsed) {
  // The length 12 takes in the literal's closing zero byte, after three raw bytes, a space and
  // seven letters. The array case is well-formed XML, but settings need a dictionary at the root,
  // so it counts as damaged too.
  const std::pair<const char*, std::string> damaged[] = {
      {"garbage", std::string("\x01\x02\xff garbage", 12)},
      {"empty", ""},
      {"truncated xml", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>kGeneralSoundEnable</key>"},
      {"array root", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><integer>1</integer></array></plist>"},
      {"binary header only", "bplist00\x01\x02\x03"},
  };
  for (const auto& [what, bytes] : damaged) {
    SCOPED_TRACE(what);
    resetGlobalInfo();
    useTimerCount(1);
    // Without this, the copy from the round before could satisfy the check for the new one.
    fs::remove(settingsFile().string() + ".bad");
    writeBytes(settingsFile(), bytes);

    initGlobalInfo();
    EXPECT_EQ(gGlobalInfo.count(), std::size(kDefaults));
    // The defaults bring tool 11 with them, as on a first run.
    EXPECT_EQ(gCurrentTool, 11);
    ASSERT_TRUE(fs::exists(settingsFile().string() + ".bad"));
    EXPECT_EQ(readBytes(settingsFile().string() + ".bad"), bytes);

    saveGlobalInfo();
    EXPECT_EQ(readPlist(settingsFile()).count(), std::size(kDefaults));
    // The save writes under the normal name only, so the user's damaged data can still be looked
    // at later.
    EXPECT_EQ(readBytes(settingsFile().string() + ".bad"), bytes) << "the save keeps the damaged copy";
  }
}

TEST_F(SettingsStoreTest, DamagedTimerFileIsKeptAsideAndThatTimerGetsDefaults) {
  useTimerCount(2);
  Value first = Value::emptyDictionary();
  first.set(kSettingTimerName, "Tea");
  writePlist(timerFile(1), first);
  // Only this timer falls back to defaults; the first one keeps its loaded name, and no further
  // keys are added to it.
  writeBytes(timerFile(2), "<plist><dict><key>broken");

  initGlobalInfo();
  EXPECT_EQ(gTimerCellInfos[0], first);
  EXPECT_EQ(gTimerCellInfos[1][kSettingTimerName].stringValue(), "Timer 2");
  EXPECT_EQ(readBytes(timerFile(2).string() + ".bad"), "<plist><dict><key>broken");
  saveGlobalInfo();
  EXPECT_EQ(readPlist(timerFile(2))[kSettingTimerName].stringValue(), "Timer 2");
}

TEST_F(SettingsStoreTest, FailedWriteLeavesTheOldFileAndMemoryAsTheyWere) {
  initGlobalInfo();
  saveGlobalInfo();
  const std::string before = readBytes(settingsFile());
  // Changed before the failing saves, so a file written in spite of the failure would differ from
  // the one before.
  gGlobalInfo.set(kSettingRulerLock, true);
  // A nonzero result makes that step fail with the given error, here a full disk; 0 lets the other
  // steps go ahead.
  core::AtomicFile::setStepHookForTesting([](core::AtomicFile::Step step) {
    return step == core::AtomicFile::Step::Write ? ENOSPC : 0;
  });
  saveGlobalInfo();
  saveGlobalInfoOnly();
  core::AtomicFile::setStepHookForTesting({});
  EXPECT_EQ(readBytes(settingsFile()), before);
  EXPECT_TRUE(gGlobalInfo[kSettingRulerLock].boolValue());
  // A failed save must clear away its unfinished file too, so names other than those of settings
  // and timers count as left over.
  for (const auto& entry : fs::directory_iterator(mDocuments)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "settings_4.0.1b11.dat" || name.rfind("timer_cell_", 0) == 0) << "left over: " << name;
  }
}

// Values a damaged or hand-edited file may hold where the shell reads a tool index.
TEST_F(SettingsStoreTest, HostileLastUsedToolIsTakenAsANumberAndTheFileKeepsIt) {
  // Text gives its leading number, or 0 if it has none. Reals are cut toward zero, so 3.9 gives 3,
  // and numbers outside the 32-bit range are held to its ends: 2 to the power of 40 becomes
  // INT_MAX. Arrays and dictionaries give 0.
  const std::pair<Value, std::int32_t> cases[] = {
      {Value("abc"), 0},
      {Value("7 dwarfs"), 7},
      {Value(-5), -5},
      {Value(1e30), INT_MAX},
      {Value(-1e30), INT_MIN},
      {Value(3.9), 3},
      {Value(true), 1},
      {Value(static_cast<long long>(1) << 40), INT_MAX},
      {Value(core::Array{Value(2)}), 0},
      {Value(core::Dictionary{}), 0},
  };
  for (const auto& [stored, tool] : cases) {
    resetGlobalInfo();
    useTimerCount(1);
    Value saved = Value::emptyDictionary();
    saved.set(kGeneralLastUsedTool, stored);
    writePlist(settingsFile(), saved);

    initGlobalInfo();
    EXPECT_EQ(gCurrentTool, tool) << stored.stringValue();
    saveGlobalInfo();
    // The converted number lives in gCurrentTool alone. The entry in gGlobalInfo keeps its type
    // and value, so saving doesn't turn "7 dwarfs" into 7.
    EXPECT_EQ(readPlist(settingsFile())[kGeneralLastUsedTool], stored) << "the file itself stays as it was";
  }
}

TEST_F(SettingsStoreTest, NaNLastUsedToolReadsZeroAndStaysNaNInTheFile) {
  writeBytes(settingsFile(),
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<plist version=\"1.0\"><dict><key>kGeneralLastUsedTool</key><real>nan</real></dict></plist>");
  initGlobalInfo();
  EXPECT_EQ(gCurrentTool, 0);
  saveGlobalInfo();
  // NaN is unequal even to itself, so it needs this test instead of a comparison.
  EXPECT_TRUE(std::isnan(readPlist(settingsFile())[kGeneralLastUsedTool].doubleValue()));
}

TEST_F(SettingsStoreTest, HostileRealsSurviveASaveUnchanged) {
  writeBytes(settingsFile(),
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<plist version=\"1.0\"><dict>"
             "<key>kSettingSeismometerFrequency</key><real>0</real>"
             "<key>kSettingMetronomeBPM</key><integer>-40</integer>"
             "<key>kSettingPlumbBobSensitivityFactor</key><real>1e308</real>"
             "<key>kSettingTeslameterSensitivity</key><string>fast</string>"
             "</dict></plist>");
  initGlobalInfo();
  // Loading doesn't check ranges or types, so code that uses these settings has to cope with a
  // frequency of 0, a negative tempo or text in place of a number.
  EXPECT_EQ(gGlobalInfo[kSettingSeismometerFrequency].doubleValue(), 0.0);
  EXPECT_EQ(gGlobalInfo[kSettingMetronomeBPM].intValue(), -40);
  // Far beyond the largest float, about 3.4e38, so this also shows that a real read from a file is
  // kept as a double, unlike the defaults.
  EXPECT_EQ(gGlobalInfo[kSettingPlumbBobSensitivityFactor].doubleValue(), 1e308);
  EXPECT_EQ(gGlobalInfo[kSettingTeslameterSensitivity].stringValue(), "fast");
  // Copied before the save, so the file is compared with what was loaded even if saving were to
  // change the global. It includes the alarm flag that loading adds.
  const Value loaded = gGlobalInfo;
  saveGlobalInfo();
  EXPECT_EQ(readPlist(settingsFile()), loaded);
}

}  // namespace
