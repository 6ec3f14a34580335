// User defaults: persistence through synchronize, and damaged files kept aside.
#include <gtest/gtest.h>

#include <cerrno>

#include "Platform/Core/AtomicFile.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Core/UserDefaults.h"
#include "TempDir.h"

using core::UserDefaults;

namespace {

// Checks a settings store that loads its file when constructed and saves it through synchronize().
// Tests change values in one object, then open a second on the same path to see what reached the
// disk. Failures come from damaged bytes written beforehand or from a hook that breaks one step of
// the save.
constexpr const char* kRunCount = "kGeneralRunCountToShowObituaryAlert";

TEST(UserDefaults, KeepsValuesAcrossRuns) {
  TempDir dir;
  std::string path = dir.file(UserDefaults::kFileName);
  {
    UserDefaults d(path);
    EXPECT_FALSE(d.contains(kRunCount));
    // A missing key reads as 0, so the first count below becomes 0 + 1 without a special case.
    EXPECT_EQ(d.integer(kRunCount), 0);
    d.setInteger(kRunCount, d.integer(kRunCount) + 1);
    d.setString("name", "Orvanta");
    d.setBool("flag", true);
    ASSERT_TRUE(d.synchronize());
  }
  auto onDisk = core::PropertyList::parseDictionaryFile(path);
  ASSERT_TRUE(onDisk);
  EXPECT_EQ((*onDisk)[kRunCount], core::Value(1));
  UserDefaults again(path);
  EXPECT_EQ(again.integer(kRunCount), 1);
  EXPECT_EQ(again.string("name"), "Orvanta");
  EXPECT_TRUE(again.boolean("flag"));
  again.remove("name");
  ASSERT_TRUE(again.synchronize());
  EXPECT_FALSE(UserDefaults(path).contains("name"));
}

TEST(UserDefaults, ADamagedFileIsKeptAsideAndDefaultsStartEmpty) {
  // A document cut off midway, a complete one whose root is an array and not a dictionary, and a
  // binary header with two bytes after it.
  for (const std::string& damaged :
       {std::string("<?xml version=\"1.0\"?><plist><dict><key>kGene"),
        std::string("<plist><array><integer>1</integer></array></plist>"),
        std::string("bplist00\x01\x02", 10)}) {
    TempDir dir;
    std::string path = dir.file(UserDefaults::kFileName);
    TempDir::write(path, damaged);
    UserDefaults d(path);
    EXPECT_FALSE(d.contains(kRunCount));
    EXPECT_EQ(TempDir::read(path + ".bad"), damaged);
    d.setInteger(kRunCount, 1);
    ASSERT_TRUE(d.synchronize());
    EXPECT_EQ(TempDir::read(path + ".bad"), damaged);  // the new file did not touch it
    EXPECT_EQ(UserDefaults(path).integer(kRunCount), 1);
  }
}

TEST(UserDefaults, AFailedWriteKeepsTheOldFileAndTriesAgainNextTime) {
  TempDir dir;
  std::string path = dir.file(UserDefaults::kFileName);
  UserDefaults d(path);
  d.setInteger(kRunCount, 1);
  ASSERT_TRUE(d.synchronize());
  d.setInteger(kRunCount, 2);
  // The hook returns an error code to fail a step and 0 to let it pass, so here the old file is
  // never replaced.
  core::AtomicFile::setStepHookForTesting(
      [](core::AtomicFile::Step s) { return s == core::AtomicFile::Step::Rename ? EIO : 0; });
  EXPECT_FALSE(d.synchronize());
  core::AtomicFile::setStepHookForTesting(nullptr);
  EXPECT_EQ(UserDefaults(path).integer(kRunCount), 1);
  // Nothing is set between the two calls, so the failed one must have left the change marked as
  // unsaved.
  EXPECT_TRUE(d.synchronize());
  EXPECT_EQ(UserDefaults(path).integer(kRunCount), 2);
}

TEST(UserDefaults, StandardLivesInTheSharedConfigurationFolder) {
  TempDir dir;
  core::Paths::setShared(core::Paths::underHome(dir.path()));
  UserDefaults& d = UserDefaults::standard();
  EXPECT_EQ(d.path(), dir.path() + "/Config/" + UserDefaults::kFileName);
  d.setInteger(kRunCount, 5);
  TempDir other;
  core::Paths::setShared(core::Paths::underHome(other.path()));
  EXPECT_EQ(UserDefaults::standard().path(), other.path() + "/Config/" + UserDefaults::kFileName);
  // No synchronize() was called here, so the 5 was saved by the time standard() had moved to the
  // new folder.
  EXPECT_EQ(UserDefaults(dir.path() + "/Config/" + UserDefaults::kFileName).integer(kRunCount), 5);
  // The shared paths outlive this test, so they are put back for the ones that follow.
  core::Paths::setShared(core::Paths::fromEnvironment());
}

}  // namespace
