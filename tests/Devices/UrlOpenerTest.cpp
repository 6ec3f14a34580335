// Opening addresses: xdg-open gets each one as its single argument; option-like ones are refused.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "DeviceTestSupport.h"
#include "Platform/Devices/FakeUrlOpener.h"
#include "Platform/Devices/ProcessLauncher.h"
#include "Platform/Devices/XdgUrlOpener.h"

namespace {

// Puts a stand-in xdg-open first on PATH; it writes its argument count and each argument,
// one per line, to a log.
class UrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto script = dir.path() / "xdg-open";
    devtest::writeText(script,
                       "#!/bin/sh\n"
                       "{ echo \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } >> "
                       "\"$ORVANTA_TEST_URL_LOG\"\n");
    ::chmod(script.c_str(), 0755);
    const char* path = std::getenv("PATH");
    // Copied into a string because the pointer from getenv may not stay valid once setenv changes
    // the variable.
    mOldPath = path ? path : "";
    ::setenv("PATH", (dir.path().string() + ":" + mOldPath).c_str(), 1);
    ::setenv("ORVANTA_TEST_URL_LOG", log().c_str(), 1);
  }
  // The environment belongs to the whole process, so without this later tests would search a
  // deleted folder.
  void TearDown() override {
    ::setenv("PATH", mOldPath.c_str(), 1);
    ::unsetenv("ORVANTA_TEST_URL_LOG");
  }
  std::filesystem::path log() const { return dir.path() / "calls.log"; }

  devtest::TempDir dir;
  // Waiting for the exit means the log is complete by the time openURL() returns.
  dev::XdgUrlOpener opener{dev::XdgUrlOpener::Completion::WaitForExit};

 private:
  std::string mOldPath;
};

TEST_F(UrlOpenerTest, EachAddressIsExactlyOneArgument) {
  // Several addresses hold shell syntax that would create this file if a shell ever interpreted
  // them.
  const std::string marker = (dir.path() / "pwned").string();
  const std::string urls[] = {
      "https://example.org/maps?q=48.858398,2.294500",
      "mailto:",
      "https://example.org/a b\tc",
      "; rm -rf ~",
      "https://x.example/$(touch " + marker + ")",
      "https://x.example/`touch " + marker + "`",
      "https://x.example/?a=1&b=2|touch " + marker,
      "https://x.example/\"quoted\" 'single' \\ back",
      "http://x.example/line\nbreak",
  };
  std::string expected;
  for (const auto& url : urls) {
    SCOPED_TRACE(url);
    EXPECT_TRUE(opener.openURL(url));
    // The script appends, so the expected text grows with each call: "mailto:" adds a line with 1
    // and a line with [mailto:]. A line break inside an address stays between its brackets.
    expected += "1\n[" + url + "]\n";
  }
  EXPECT_EQ(devtest::readText(log()), expected);
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(UrlOpenerTest, AddressesThatLookLikeOptionsOrHoldNulAreRefused) {
  // The last entry needs its explicit length of 16 (9 + 1 + 6), since a string built from the bare
  // literal would end at the NUL.
  const std::string refused[] = {"", "-", "--help", "-e touch /tmp/x",
                                 std::string("https://a\0--help", 16)};
  for (const auto& url : refused) {
    EXPECT_FALSE(opener.openURL(url));
    EXPECT_FALSE(dev::UrlOpener::isAcceptable(url));
  }
  EXPECT_FALSE(std::filesystem::exists(log()));
}

TEST_F(UrlOpenerTest, AFailingOrMissingOpenerReportsFailure) {
  devtest::writeText(dir.path() / "failing-open", "#!/bin/sh\nexit 3\n");
  ::chmod((dir.path() / "failing-open").c_str(), 0755);
  // The program starts but exits with 3, and waiting for it turns that status into a failure.
  EXPECT_FALSE(dev::XdgUrlOpener(dev::XdgUrlOpener::Completion::WaitForExit, "failing-open")
                   .openURL("https://x/"));
  // Even without waiting, a program that cannot be found is reported.
  EXPECT_FALSE(dev::XdgUrlOpener(dev::XdgUrlOpener::Completion::Detach, "no-such-opener-here")
                   .openURL("https://x/"));
}

TEST_F(UrlOpenerTest, ADetachedOpenerStartsAndReturns) {
  ::setenv("ORVANTA_TEST_URL_LOG", "/dev/null", 1);  // it may still run when the folder goes
  // True here means that the program was started; its exit status is not awaited.
  EXPECT_TRUE(
      dev::XdgUrlOpener(dev::XdgUrlOpener::Completion::Detach).openURL("https://example.org/"));
}

TEST(ProcessLauncher, ArgumentsWithNulAreRefused) {
  // Program arguments are passed as NUL-terminated strings, so this one would arrive as just "a".
  EXPECT_FALSE(dev::ProcessLauncher::spawn("true", {std::string("a\0b", 3)}));
  EXPECT_FALSE(dev::ProcessLauncher::spawn("", {}));
  auto child = dev::ProcessLauncher::spawn("true", {});
  ASSERT_TRUE(child);
  EXPECT_EQ(dev::ProcessLauncher::waitForExit(*child), 0);
}

TEST(FakeUrlOpener, RecordsAcceptedAddressesAndAnswersAsTold) {
  dev::FakeUrlOpener fake;
  EXPECT_TRUE(fake.openURL("https://a/"));
  EXPECT_FALSE(fake.openURL("-x"));
  fake.setAnswer(false);
  EXPECT_FALSE(fake.openURL("mailto:"));
  // The refused "-x" is not recorded, while "mailto:" is, although the answer for it was false:
  // recording depends on acceptance, not on the answer.
  EXPECT_EQ(fake.opened(), (std::vector<std::string>{"https://a/", "mailto:"}));
}

}  // namespace
