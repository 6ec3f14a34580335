// The setlist: the preset string both ways, the file's seed, damaged files kept aside, foreign
// elements kept through a save, and the preselection.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "Core/TempDir.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/PropertyList.h"
#include "TimeTools/Setlist.h"
#include "TimeTools/SetlistCodec.h"
#include "TimeTools/SetlistFile.h"

namespace {

namespace fs = std::filesystem;

// The last four hyphen-separated fields are tempo, meter, note value and subdivision, and whatever
// stands before them is the name. So "a--b-60-3-4-1" gives "a--b", and "-60-3-4-1" gives an empty
// name. "60-3-4-1" has one hyphen too few and does not parse. Parsing and being playable are
// separate: "x-0-3-4-1" parses, but its tempo of 0 cannot be played.
TEST(SetlistCodecTest, FormatsAndParsesFromTheEnd) {
  EXPECT_EQ(SetlistCodec::format("Intro-A", 96, "4", "4", "1"), "Intro-A-96-4-4-1");
  struct Case {
    const char* text;
    bool parses;
    const char* name;
    bool playable;
  } cases[] = {
      {"Intro-A-96-4-4-1", true, "Intro-A", true},
      {"Song 2-120-6-8-2", true, "Song 2", true},
      {"-60-3-4-1", true, "", true},
      {"a--b-60-3-4-1", true, "a--b", true},
      {"x-0-3-4-1", true, "x", false},
      {"x-60-14-4-1", true, "x", false},
      {"x-60-3-16-1", true, "x", false},
      {"x-60-3-4-5", true, "x", false},
      {"x-60-3-4-", true, "x", false},
      {"x- 60-3-4-1", true, "x", false},
      {"60-3-4-1", false, "", false},
      {"a-b", false, "", false},
      {"", false, "", false},
  };
  for (const Case& c : cases) {
    auto p = SetlistCodec::parse(c.text);
    ASSERT_EQ(p.has_value(), c.parses) << c.text;
    // An entry that rightly fails to parse has no name or fields to compare.
    if (!p) continue;
    EXPECT_EQ(p->name, c.name) << c.text;
    EXPECT_EQ(p->isPlayable(), c.playable) << c.text;
  }
  // A preset taken apart and put together again must give the same string, hyphen in the name
  // included.
  auto p = SetlistCodec::parse("Intro-A-96-4-4-1");
  EXPECT_EQ(SetlistCodec::format(p->name, p->bpmValue(), p->meter, p->noteValue, p->subdivision), "Intro-A-96-4-4-1");
}

// Runs the setlist against a temporary home. The paths, the setlist and the settings are shared by
// the whole process, so they are set up before each test and put back after it.
class SetlistFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = core::Paths::shared();
    core::Paths::setShared(core::Paths::underHome(home.path()));
    // Drops what an earlier test left in memory, so the next load has to read from the new home.
    Setlist::reset();
    resetGlobalInfo();
    gGlobalInfo = core::Value::emptyDictionary();
  }
  void TearDown() override {
    Setlist::reset();
    resetGlobalInfo();
    core::Paths::setShared(previous);
  }
  std::string path() const { return Setlist::filePath(); }
  core::Value onDisk() const { return core::PropertyList::parseFile(path()).value_or(core::Value()); }
  // Takes the tempo as a Value, so that a case can give it as a number or as text.
  void setCurrent(core::Value bpm, const char* meter, const char* note, const char* sub) {
    gGlobalInfo.set(kSettingMetronomeBPM, bpm);
    gGlobalInfo.set(kSettingMetronomeMeter, meter);
    gGlobalInfo.set(kSettingMetronomeSubBeat, note);
    gGlobalInfo.set(kSettingMetronomeSubdivision, sub);
  }

  TempDir home;
  core::Paths previous = core::Paths::shared();
};

TEST_F(SetlistFileTest, FirstStartSeedsAndWrites) {
  // Before the first load the list is a null value, which differs from a loaded list that is
  // empty.
  EXPECT_EQ(Setlist::presetList(), core::Value());
  Setlist::load();
  ASSERT_EQ(Setlist::count(), 3);
  EXPECT_EQ(onDisk(), Setlist::presetList());
  EXPECT_EQ(Setlist::presetList()[0].stringValue(), "Song 1-60-3-4-1");
  EXPECT_EQ(Setlist::presetList()[2].stringValue(), "Song 3-90-1-2-3");
  // A missing file is a normal first start, not damage, so nothing is put aside.
  EXPECT_FALSE(fs::exists(path() + ".bad"));
}

TEST_F(SetlistFileTest, AnEmptyListStaysEmpty) {
  Setlist::load();
  while (Setlist::count() > 0) Setlist::removeAt(0);
  Setlist::save();
  Setlist::reset();
  // An empty array is a valid list. Seeding here would bring back presets the user has deleted.
  Setlist::load();
  EXPECT_EQ(Setlist::count(), 0);
  EXPECT_EQ(onDisk(), core::Value::emptyArray());
}

// Whatever the damage, the old bytes go to a ".bad" file and the seeds take their place, so the
// user's data is not overwritten and the program still starts with a usable list.
TEST_F(SetlistFileTest, DamagedFilesAreKeptAsideBeforeSeeding) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"not a plist", "hello, this is no list"},
      {"a dictionary", core::PropertyList::toXml(core::Value::emptyDictionary())},
      {"cut short", core::PropertyList::toXml(core::Value::emptyArray()).substr(0, 60)},
      {"empty file", ""},
      {"a megabyte of noise", std::string(1 << 20, '\x9c')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the copy kept by the case before, so the check below cannot pass on old bytes.
    fs::remove(path() + ".bad");
    TempDir::write(path(), c.bytes);
    Setlist::reset();
    Setlist::load();
    EXPECT_EQ(Setlist::count(), 3);
    EXPECT_EQ(TempDir::read(path() + ".bad"), c.bytes);
    // The seeds are written during the load, without a separate save.
    EXPECT_EQ(onDisk(), Setlist::presetList());
  }
}

TEST_F(SetlistFileTest, ForeignElementsSurviveASave) {
  core::Value list = core::Value::emptyArray();
  list.append(core::Value(5));
  list.append(core::Value("x-0-3-4-1"));
  list.append(core::Value("a-b"));
  list.append(core::Value::emptyDictionary());
  list.append(core::Value("Song 2-120-6-8-2"));
  ASSERT_TRUE(core::PropertyList::writeFile(path(), list));
  Setlist::load();
  // Loading keeps elements it cannot use in their places, so indexes stay the same as in the file.
  ASSERT_EQ(Setlist::presetList(), list);
  // The number at 0 and the two-field text at 2 give no preset. Index 1 does give one, but it is
  // not playable. Indexes outside the list give none as well.
  EXPECT_FALSE(Setlist::presetAt(0));
  EXPECT_FALSE(Setlist::presetAt(2));
  EXPECT_FALSE(Setlist::presetAt(1)->isPlayable());
  EXPECT_FALSE(Setlist::presetAt(-1));
  EXPECT_FALSE(Setlist::presetAt(99));
  Setlist::append("New-100-4-4-1");
  ASSERT_TRUE(Setlist::save());
  core::Value expected = list;
  expected.append(core::Value("New-100-4-4-1"));
  EXPECT_EQ(onDisk(), expected);
  // Five elements and the appended one make six, so index 6 lies just past the end and is refused.
  // Removing index 0 then leaves five.
  EXPECT_FALSE(Setlist::removeAt(6));
  EXPECT_TRUE(Setlist::removeAt(0));
  EXPECT_EQ(Setlist::count(), 5);
}

TEST_F(SetlistFileTest, PreselectsTheFirstPlayableMatch) {
  Setlist::load();
  // Goes in at the front and moves the seeds up by one, so "Song 2" is now at 2. It shares that
  // seed's tempo and meter, but its subdivision of 9 makes it unplayable and it must be passed
  // over.
  Setlist::presetList().mutableArray()->insert(Setlist::presetList().mutableArray()->begin(), core::Value("Bad-120-6-8-9"));
  // A second match for 120, 6/8 and 2 at index 4: the search has to return the earlier one, at 2.
  Setlist::append("Twin-120-6-8-2");
  struct Case {
    core::Value bpm;
    const char *meter, *note, *sub;
    int index;
  } cases[] = {
      {core::Value(120), "6", "8", "2", 2},
      {core::Value("120"), "6", "8", "2", 2},
      {core::Value(60), "3", "4", "1", 1},
      {core::Value(60), "3", "4", "2", -1},
      {core::Value(90), "1", "2", "3", 3},
      // The reader clamps a subdivision of 9 to 4: no preset says 4 here.
      {core::Value(120), "6", "8", "9", -1},
  };
  // The tempo matches as the number 120 and as the text "120" alike, since the settings can hold
  // either.
  for (const Case& c : cases) {
    setCurrent(c.bpm, c.meter, c.note, c.sub);
    EXPECT_EQ(Setlist::currentPresetIndex(), c.index) << c.bpm.stringValue() << " " << c.meter << "/" << c.note;
  }
  while (Setlist::count() > 0) Setlist::removeAt(0);
  EXPECT_EQ(Setlist::currentPresetIndex(), -1);
}

}  // namespace
