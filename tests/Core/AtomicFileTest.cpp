// Atomic replacement: a failure at any step leaves the old file as it was and no litter behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cerrno>

#include "Platform/Core/AtomicFile.h"
#include "Platform/Core/WriteFailures.h"
#include "TempDir.h"

using core::AtomicFile;

namespace {

// The hook is static and would carry over into later tests. Clearing it in a destructor also
// covers an ASSERT that leaves the test early.
struct HookReset {
  ~HookReset() { AtomicFile::setStepHookForTesting(nullptr); }
};

TEST(AtomicFile, WritesAndReplaces) {
  TempDir dir;
  std::string path = dir.file("settings_4.0.1b11.dat");
  for (auto sync : {AtomicFile::Sync::Full, AtomicFile::Sync::None}) {
    // The longer text goes first, so a write that reused the old file without shortening it would
    // leave a tail behind "new".
    ASSERT_TRUE(AtomicFile::write(path, std::string_view("first version, longer"), sync));
    EXPECT_EQ(TempDir::read(path), "first version, longer");
    ASSERT_TRUE(AtomicFile::write(path, core::Data{'n', 'e', 'w'}, sync));
    EXPECT_EQ(TempDir::read(path), "new");
  }
  // Empty contents are valid and give an empty file, not a failure.
  ASSERT_TRUE(AtomicFile::write(path, std::string_view("")));
  EXPECT_EQ(TempDir::read(path), "");
  // After five writes just the target is left, so no temporary file outlives a successful save.
  EXPECT_EQ(dir.names(), std::vector<std::string>{"settings_4.0.1b11.dat"});
}

TEST(AtomicFile, AFailureAtAnyStepLeavesTheOldFileUntouched) {
  HookReset reset;
  TempDir dir;
  std::string path = dir.file("timer_cell_1.dat");
  TempDir::write(path, "old contents");
  for (auto failing : {AtomicFile::Step::Create, AtomicFile::Step::Write, AtomicFile::Step::Sync,
                       AtomicFile::Step::Close, AtomicFile::Step::Rename}) {
    // A nonzero return makes the step fail with that errno value; zero lets it go ahead. Each
    // round thus gets past the steps before the chosen one and stops there.
    AtomicFile::setStepHookForTesting(
        [failing](AtomicFile::Step s) { return s == failing ? ENOSPC : 0; });
    std::string error;
    EXPECT_FALSE(AtomicFile::write(path, std::string_view("new contents that never land"),
                                   AtomicFile::Sync::Full, &error))
        << static_cast<int>(failing);
    // The message has to name the file that could not be saved, not just the cause.
    EXPECT_NE(error.find("timer_cell_1.dat"), std::string::npos);
    EXPECT_EQ(TempDir::read(path), "old contents") << static_cast<int>(failing);
    // The folder listing shows that the temporary file is gone too, even when the failure comes as
    // late as the rename.
    EXPECT_EQ(dir.names(), std::vector<std::string>{"timer_cell_1.dat"})
        << static_cast<int>(failing);
  }
}

// Lines that would go to standard error, kept for the test.
struct CapturedFailures {
  CapturedFailures() {
    // The sink holds a pointer to this object, so the object must stay where it is while the sink
    // is set. The destructor body clears the sink before lines is destroyed.
    core::WriteFailures::setSinkForTesting([this](const std::string& line) { lines.push_back(line); });
  }
  ~CapturedFailures() { core::WriteFailures::setSinkForTesting(nullptr); }
  std::vector<std::string> lines;
};

TEST(AtomicFile, AFailedSaveIsSaidOncePerFileUntilItSavesAgain) {
  HookReset reset;
  CapturedFailures said;
  TempDir dir;
  const std::string settings = dir.file("settings_4.0.1b11.dat"), timer = dir.file("timer_cell_1.dat");
  TempDir::write(settings, "old settings");
  bool diskFull = true;
  AtomicFile::Step failing = AtomicFile::Step::Write;
  AtomicFile::setStepHookForTesting([&](AtomicFile::Step s) { return diskFull && s == failing ? ENOSPC : 0; });
  // The counter belongs to the process and may already hold failures from earlier tests, so only
  // the difference is compared.
  const std::uint64_t before = core::WriteFailures::count();
  // A save on every frame of a second while the disk is full, failing at one step or another:
  // one line.
  const AtomicFile::Step steps[] = {AtomicFile::Step::Create, AtomicFile::Step::Write, AtomicFile::Step::Sync,
                                    AtomicFile::Step::Close, AtomicFile::Step::Rename};
  for (int frame = 0; frame < 60; ++frame) {
    // Goes through the five steps twelve times. A change of failing step does not start a new
    // streak, because streaks are kept by file.
    failing = steps[frame % 5];
    EXPECT_FALSE(AtomicFile::write(settings, std::string_view("new settings")));
  }
  failing = AtomicFile::Step::Write;
  // The line is made of the full path and the system's text for ENOSPC, so both the wording and
  // the path must match exactly.
  ASSERT_EQ(said.lines, std::vector<std::string>{"orvanta: could not save " + settings + ": No space left on device"});
  EXPECT_EQ(TempDir::read(settings), "old settings");
  // The counter takes in every failed write, including those for which no line is printed.
  EXPECT_EQ(core::WriteFailures::count() - before, 60u);
  // Another file has its own line.
  EXPECT_FALSE(AtomicFile::write(timer, std::string_view("timer")));
  EXPECT_EQ(said.lines.size(), 2u);
  EXPECT_NE(said.lines[1].find(timer), std::string::npos);
  // Room again: the save lands quietly, and the next failure of that file is said again.
  diskFull = false;
  // A success ends the streak of this file alone. That is why the next failure of settings adds a
  // third line, while timer, which has not been saved since its first failure, adds none.
  EXPECT_TRUE(AtomicFile::write(settings, std::string_view("new settings")));
  EXPECT_EQ(TempDir::read(settings), "new settings");
  EXPECT_EQ(said.lines.size(), 2u);
  diskFull = true;
  EXPECT_FALSE(AtomicFile::write(settings, std::string_view("newer")));
  EXPECT_FALSE(AtomicFile::write(timer, std::string_view("timer")));  // still the same streak
  ASSERT_EQ(said.lines.size(), 3u);
  EXPECT_NE(said.lines[2].find(settings), std::string::npos);
  EXPECT_EQ(TempDir::read(settings), "new settings");
}

TEST(AtomicFile, RealFailuresAreReported) {
  TempDir dir;
  std::string error;
  // The hook is not set here, so the errors come from the file system. Missing parent folders are
  // not created, as the last listing in this test confirms.
  EXPECT_FALSE(AtomicFile::write(dir.file("no/such/folder/x"), std::string_view("x"),
                                 AtomicFile::Sync::None, &error));
  EXPECT_FALSE(error.empty());
  // A path ending in a slash names a folder and leaves no file name to write to.
  EXPECT_FALSE(AtomicFile::write(dir.path() + "/", std::string_view("x")));
  // A folder in the way of the rename: the temporary file is cleaned up.
  std::filesystem::create_directory(dir.file("occupied"));
  std::filesystem::create_directory(dir.file("occupied/inside"));
  EXPECT_FALSE(AtomicFile::write(dir.file("occupied"), std::string_view("x")));
  EXPECT_EQ(dir.names(), std::vector<std::string>{"occupied"});
}

TEST(AtomicFile, NewFilesGetTheUsualPermissions) {
  TempDir dir;
  // The mask is fixed so that the result does not depend on the user's setting: 0666 without 022
  // is 0644. A file made by mkstemp starts as 0600 and keeps that mode through a rename, so the
  // mode has to be set explicitly in that case.
  mode_t old = umask(022);
  ASSERT_TRUE(AtomicFile::write(dir.file("f"), std::string_view("x")));
  umask(old);
  struct stat st {};
  ASSERT_EQ(stat(dir.file("f").c_str(), &st), 0);
  // The mask with 0777 drops the file type bits, which st_mode holds as well.
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(AtomicFile, KeepAsideRenamesToBadReplacingAnOlderOne) {
  TempDir dir;
  std::string path = dir.file("settings_4.0.1b11.dat");
  TempDir::write(path + ".bad", "older damage");
  TempDir::write(path, "<plist><dict><key>broken");
  // The damaged file is moved, not copied, so its old name is free again. An earlier .bad file is
  // overwritten, and at most one is kept per path.
  ASSERT_TRUE(AtomicFile::keepAside(path));
  EXPECT_EQ(TempDir::read(path + ".bad"), "<plist><dict><key>broken");
  EXPECT_EQ(dir.names(), std::vector<std::string>{"settings_4.0.1b11.dat.bad"});
  EXPECT_FALSE(AtomicFile::keepAside(path));  // nothing left to keep aside
}

}  // namespace
