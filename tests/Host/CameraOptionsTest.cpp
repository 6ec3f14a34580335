// The camera option and the zoom step: what a run's camera shows, and the refusals.
#include <gtest/gtest.h>

#include <sstream>

#include "Devices/DeviceTestSupport.h"
#include "Platform/Devices/Camera.h"
#include "Platform/Devices/SimulatedCamera.h"
#include "Platform/Host/CameraSetup.h"
#include "Platform/Host/HeadlessScript.h"
#include "Platform/Host/HostOptions.h"

namespace {

// Follows the camera choice from option text to a working device, then checks the script's zoom
// step. The first test parses the option, hands options filled in by its own code to
// installCamera, and asks Camera::make for the result.
TEST(CameraOptions, PictureFolderOrTestAndTheirRefusals) {
  devtest::TempDir dir;
  std::string error;
  auto parsed = host::parseHostOptions({"--camera", "test"}, error);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->camera, "test");
  EXPECT_FALSE(host::parseHostOptions({"--camera"}, error));
  EXPECT_FALSE(host::parseHostOptions({"--camera", ""}, error));

  std::ostringstream err;
  host::HostOptions o;
  o.headless = true;
  ASSERT_TRUE(host::installCamera(o, err)) << "headless shows the test picture by default";
  auto camera = dev::Camera::make();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->hasCamera(dev::CameraPosition::Front));

  // The picture has to be on disk before installCamera gets its path. none.png is not written
  // here, so that install must fail and name the file in err.
  gfx::Image::blank(20, 10).saveFile((dir.path() / "one.png").string(), gfx::ImageFormat::Png);
  o.camera = (dir.path() / "one.png").string();
  EXPECT_TRUE(host::installCamera(o, err));
  o.camera = (dir.path() / "none.png").string();
  EXPECT_FALSE(host::installCamera(o, err));
  EXPECT_NE(err.str().find("none.png"), std::string::npos) << err.str();
  // The factory is static state, so without this reset the camera installed here would carry over
  // into later tests of the same process.
  dev::Camera::setFactory(nullptr);
}

TEST(CameraOptions, ZoomStepTakesAPointAndAFactor) {
  host::ScriptError err;
  auto ok = host::HeadlessScript::parse("zoom 187 300 2.5\n", &err);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->steps()[0].kind, host::ScriptStep::Kind::Zoom);
  EXPECT_EQ(ok->steps()[0].args, (std::vector<double>{187, 300, 2.5}));
  // Refused in turn: a missing factor, zero, a negative one, not a number, and one too large.
  for (const char* bad : {"zoom 1 2\n", "zoom 1 2 0\n", "zoom 1 2 -2\n", "zoom 1 2 nan\n", "zoom 1 2 5000\n"}) {
    EXPECT_FALSE(host::HeadlessScript::parse(bad, &err)) << bad;
  }
}

}  // namespace
