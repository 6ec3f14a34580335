// Folder layout from the environment or --home, creation on demand, confinement of names.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "Platform/Core/Paths.h"
#include "TempDir.h"

using core::Paths;

namespace {

namespace fs = std::filesystem;

// Points the path settings at a temporary folder, asks for each folder, and checks both its name
// and its permissions on disk. One group of tests sets environment variables through a guard that
// restores them, another places everything under a given home. Asking for a folder is what creates
// it, so the order of checks matters where a test expects it to be absent. The last test checks
// which relative names may be joined to a folder without leaving it.
mode_t modeOf(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// Sets environment variables for one test and puts the old values back afterwards.
struct Environment {
  // No value means that the variable was not set before, which is different from being empty.
  std::map<std::string, std::optional<std::string>> saved;
  void set(const std::string& name, const char* value) {
    // Only the first change of a name is recorded. A second one would otherwise save the test's
    // own value as the old one.
    if (!saved.count(name)) {
      const char* old = std::getenv(name.c_str());
      saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      setenv(name.c_str(), value, 1);
    else
      unsetenv(name.c_str());
  }
  ~Environment() {
    for (auto& [name, value] : saved) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
};

TEST(Paths, FollowsTheXdgBaseDirectories) {
  TempDir dir;
  Environment env;
  env.set("XDG_DATA_HOME", dir.file("data").c_str());
  env.set("XDG_CONFIG_HOME", dir.file("config").c_str());
  env.set("TMPDIR", dir.path().c_str());
  Paths p = Paths::fromEnvironment();
  EXPECT_FALSE(fs::exists(dir.file("data")));  // nothing is made before it is asked for
  // The folder is created by this call, private to the user as the mode check below shows.
  EXPECT_EQ(p.documentsFolder(), dir.file("data/orvanta/Documents"));
  EXPECT_EQ(p.outboxFolder(), dir.file("data/orvanta/Outbox"));
  EXPECT_EQ(p.configurationFolder(), dir.file("config/orvanta"));
  EXPECT_EQ(modeOf(p.documentsFolder()), 0700u);
  EXPECT_TRUE(fs::is_directory(p.configurationFolder()));

  std::string tmp = p.temporaryFolder();
  EXPECT_EQ(fs::path(tmp).parent_path(), fs::path(dir.path()));
  EXPECT_EQ(fs::path(tmp).filename().string().substr(0, 8), "orvanta-");
  EXPECT_EQ(modeOf(tmp), 0700u);
  // The name in a shared temporary folder is picked once and remembered, so later callers find the
  // same files.
  EXPECT_EQ(p.temporaryFolder(), tmp);  // the same one for the whole run
}

TEST(Paths, FallsBackToHomeAndIgnoresRelativeXdgPaths) {
  TempDir dir;
  Environment env;
  env.set("HOME", dir.path().c_str());
  env.set("XDG_DATA_HOME", nullptr);
  // The base directory rules accept absolute paths only, so this value is ignored and
  // $HOME/.config is used.
  env.set("XDG_CONFIG_HOME", "relative/config");
  env.set("TMPDIR", dir.file("no-such-folder").c_str());
  Paths p = Paths::fromEnvironment();
  EXPECT_EQ(p.documentsFolder(), dir.file(".local/share/orvanta/Documents"));
  EXPECT_EQ(p.configurationFolder(), dir.file(".config/orvanta"));
  // No usable $TMPDIR: a private folder of our own, never a guessable shared name.
  EXPECT_EQ(p.temporaryFolder(), dir.file(".local/share/orvanta/tmp"));
  EXPECT_EQ(modeOf(p.temporaryFolder()), 0700u);
}

TEST(Paths, HomePutsEverythingUnderOneFolder) {
  TempDir dir;
  // The trailing slash must not show up doubled in the folders below.
  Paths p = Paths::underHome(dir.path() + "/");
  EXPECT_EQ(p.documentsFolder(), dir.file("Documents"));
  EXPECT_EQ(p.configurationFolder(), dir.file("Config"));
  EXPECT_EQ(p.temporaryFolder(), dir.file("tmp"));
  EXPECT_EQ(p.outboxFolder(), dir.file("Outbox"));
  // All four exist because each was asked for above.
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"Config", "Documents", "Outbox", "tmp"}));
  fs::remove_all(dir.file("Documents"));
  EXPECT_TRUE(fs::is_directory(p.documentsFolder()));  // made again when it went missing
}

TEST(Paths, BundleIsNextToTheExecutableUnlessSet) {
  Paths p = Paths::underHome("/tmp/unused");
  // The running program is found through /proc/self/exe, with links resolved, so the working
  // directory plays no part.
  EXPECT_EQ(fs::path(p.bundleFolder()), fs::canonical("/proc/self/exe").parent_path() / "bundle");
  p.setBundleFolder(ORVANTA_TEST_BUNDLE);
  EXPECT_EQ(p.bundleFolder(), ORVANTA_TEST_BUNDLE);
}

TEST(Paths, ConfineKeepsNamesInsideTheirFolder) {
  TempDir dir;
  std::string f = dir.path();
  fs::create_directory(dir.file("sub"));
  // These three links test the file system side: one leads to the root folder, one stays within
  // the folder, and one names a single file outside.
  fs::create_directory_symlink("/", dir.file("escape"));
  fs::create_directory_symlink(dir.file("sub"), dir.file("inside"));
  fs::create_symlink("/etc/passwd", dir.file("passwd"));
  struct Case {
    std::string name;
    std::optional<std::string> result;
  } cases[] = {
      {"settings_4.0.1b11.dat", f + "/settings_4.0.1b11.dat"},
      {"Wood 6.wav", f + "/Wood 6.wav"},
      {"sub/file", f + "/sub/file"},
      {"./a//b", f + "/a/b"},
      {"inside/x", f + "/inside/x"},
      {"..x", f + "/..x"},
      {"", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"..", std::nullopt},
      {"../x", std::nullopt},
      {"a/../../x", std::nullopt},
      {"a/..", std::nullopt},
      {".", std::nullopt},
      {"./", std::nullopt},
      {std::string("x\0y", 3), std::nullopt},
      {"escape/etc/passwd", std::nullopt},
      {"passwd", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Paths::confine(f, c.name), c.result) << c.name;
  EXPECT_EQ(Paths::confine(f + "/", "x"), f + "/x");
  // An empty folder is refused, since the result would otherwise be a path from the root.
  EXPECT_EQ(Paths::confine("", "x"), std::nullopt);
}

}  // namespace
