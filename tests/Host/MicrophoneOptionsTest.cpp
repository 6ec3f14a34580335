// The microphone options: the permission answer, the file a run hears and its refusals.
#include <gtest/gtest.h>

#include <sstream>

#include "Devices/DeviceTestSupport.h"
#include "Platform/Devices/Microphone.h"
#include "Platform/Devices/MicrophonePermission.h"
#include "Platform/Host/HostOptions.h"
#include "Platform/Host/MicrophoneSetup.h"

namespace {

// Checks the microphone settings in two halves: parseHostOptions turning words into options, then
// installMicrophone putting options into effect. The second half fills HostOptions by hand, so it
// does not depend on the parser. What it installs is read back through static calls, so the steps
// build on each other in order.
TEST(MicrophoneOptions, PermissionIsGrantedOrDenied) {
  std::string error;
  auto denied = host::parseHostOptions({"--microphone-permission", "denied"}, error);
  ASSERT_TRUE(denied);
  EXPECT_EQ(denied->microphonePermission, false);
  EXPECT_FALSE(host::parseHostOptions({"--microphone-permission", "maybe"}, error));
  EXPECT_NE(error.find("granted or denied"), std::string::npos);
  EXPECT_FALSE(host::parseHostOptions({"--microphone"}, error));
}

TEST(MicrophoneOptions, InstallFollowsTheHost) {
  devtest::TempDir dir;
  std::ostringstream err;
  host::HostOptions headless;
  headless.headless = true;
  // With no permission chosen, a headless run comes out as granted; the next step overrides that.
  ASSERT_TRUE(host::installMicrophone(headless, err));
  EXPECT_EQ(dev::MicrophonePermission::fixedAnswer(), true);
  headless.microphonePermission = false;
  ASSERT_TRUE(host::installMicrophone(headless, err));
  EXPECT_EQ(dev::MicrophonePermission::fixedAnswer(), false);

  headless.microphone = (dir.path() / "missing.wav").string();
  EXPECT_FALSE(host::installMicrophone(headless, err));
  EXPECT_NE(err.str().find("missing.wav"), std::string::npos);

  ASSERT_TRUE(devtest::writeTone(dir.path() / "tone.wav", 0.1, 1000, 0.5));
  headless.microphone = (dir.path() / "tone.wav").string();
  ASSERT_TRUE(host::installMicrophone(headless, err));
  EXPECT_NE(dev::Microphone::make(), nullptr);
  // The factory and the fixed answer outlive this test's objects, so both are put back before
  // another test runs in the same process.
  dev::Microphone::setFactory(nullptr);
  dev::MicrophonePermission::reset();
}

}  // namespace
