// The camera services: RGB24 rows into pictures, the picture camera's frames, stills, flash and
// access, and the stand-in's sources.
#include <gtest/gtest.h>

#include "Devices/DeviceTestSupport.h"
#include "Platform/Devices/Camera.h"
#include "Platform/Devices/Rgb24Frame.h"
#include "Platform/Devices/SimulatedCamera.h"
#include "Platform/Devices/V4l2Camera.h"

namespace {

using dev::CameraPosition;
using dev::FlashMode;

TEST(Rgb24Frame, PaddedRowsConvertExactly) {
  // 3 × 2 pixels, rows padded to 12 bytes with junk that must not show.
  const std::vector<std::uint8_t> data = {
      255, 0,   0,   0,   255, 0,   0,  0,  255, 0xAA, 0xBB, 0xCC,
      10,  20,  30,  40,  50,  60,  70, 80, 90,
  };
  const gfx::Image image = dev::imageFromRgb24(data.data(), data.size(), 3, 2, 12);
  ASSERT_FALSE(image.isNull());
  ASSERT_EQ(image.pixelWidth(), 3);
  ASSERT_EQ(image.pixelHeight(), 2);
  using P = gfx::Image::RGBA8;
  EXPECT_EQ(image.pixel(0, 0), (P{255, 0, 0, 255}));
  EXPECT_EQ(image.pixel(1, 0), (P{0, 255, 0, 255}));
  EXPECT_EQ(image.pixel(2, 0), (P{0, 0, 255, 255}));
  EXPECT_EQ(image.pixel(0, 1), (P{10, 20, 30, 255}));
  EXPECT_EQ(image.pixel(2, 1), (P{70, 80, 90, 255}));
}

TEST(Rgb24Frame, RefusesBuffersThatDoNotHoldTheFrame) {
  const std::vector<std::uint8_t> data(21, 7);
  struct Case {
    int w, h, stride;
    std::size_t length;
  };
  const Case cases[] = {
      {3, 2, 12, 20},  // one byte short of the second row
      {3, 2, 8, 20},   // stride shorter than a row
      {0, 2, 9, 20},   {3, 0, 9, 20}, {-3, 2, 9, 20}, {3, 2, -9, 20},
      {100000, 1, 300000, 20},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(dev::imageFromRgb24(data.data(), c.length, c.w, c.h, c.stride).isNull())
        << c.w << "x" << c.h << " stride " << c.stride << " length " << c.length;
  }
  EXPECT_FALSE(dev::imageFromRgb24(data.data(), 21, 3, 2, 12).isNull());
}

class SimulatedCameraTest : public ::testing::Test {
 protected:
  devtest::ManualLoop main;
  void settle() { main.loop.runUntilIdle(); }
};

TEST_F(SimulatedCameraTest, FramesStopWithTheCamera) {
  dev::SimulatedCamera camera;
  int frames = 0;
  ASSERT_TRUE(camera.start(CameraPosition::Back, [&](const gfx::Image& f) {
    ++frames;
    EXPECT_EQ(f.pixelWidth(), 1280);
  }));
  settle();
  EXPECT_EQ(frames, 1);
  camera.showFrame(gfx::Image::blank(4, 4));
  camera.stop();
  settle();
  EXPECT_EQ(frames, 1) << "a frame handed over after stop";
}

TEST_F(SimulatedCameraTest, FolderPicturesCycle) {
  std::vector<gfx::Image> pics = {gfx::Image::blank(2, 2), gfx::Image::blank(3, 3), gfx::Image::blank(4, 4)};
  dev::SimulatedCamera camera(pics);
  std::vector<int> widths;
  camera.start(CameraPosition::Back, [&](const gfx::Image& f) { widths.push_back(f.pixelWidth()); });
  settle();
  for (int i = 0; i < 3; ++i) main.loop.advanceTo(main.clock.now() + dev::SimulatedCamera::kFolderInterval);
  EXPECT_EQ(widths, (std::vector<int>{2, 3, 4, 2}));
}

TEST_F(SimulatedCameraTest, StillIsTheFrameOnShowOrAFailure) {
  dev::SimulatedCamera camera;
  std::vector<bool> results;
  camera.captureStill([&](bool ok, const gfx::Image&) { results.push_back(ok); });  // not running
  settle();
  camera.start(CameraPosition::Back, {});
  const gfx::Image frame = gfx::Image::blank(5, 5);
  camera.showFrame(frame);
  gfx::Image got;
  camera.captureStill([&](bool ok, const gfx::Image& f) {
    results.push_back(ok);
    got = f;
  });
  EXPECT_EQ(results.size(), 1u) << "the still is handed over on a later turn";
  settle();
  EXPECT_TRUE(got.samePixels(frame));
  camera.setCaptureFails(true);
  camera.captureStill([&](bool ok, const gfx::Image&) { results.push_back(ok); });
  camera.captureStill([&](bool ok, const gfx::Image&) { results.push_back(ok); });
  camera.stop();  // handlers waiting are dropped
  settle();
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST_F(SimulatedCameraTest, CamerasFlashLockAndAccess) {
  dev::SimulatedCamera camera;
  camera.setHasFront(false);
  EXPECT_FALSE(camera.start(CameraPosition::Front, {}));
  EXPECT_TRUE(camera.start(CameraPosition::Back, {}));

  // No flash: nothing is set, locked or not.
  ASSERT_TRUE(camera.lockForConfiguration(CameraPosition::Back));
  EXPECT_FALSE(camera.setFlashMode(CameraPosition::Back, FlashMode::Off));
  camera.unlockForConfiguration(CameraPosition::Back);
  camera.setHasFlash(true);
  EXPECT_FALSE(camera.setFlashMode(CameraPosition::Back, FlashMode::On)) << "set without the lock";
  ASSERT_TRUE(camera.lockForConfiguration(CameraPosition::Back));
  EXPECT_TRUE(camera.setFlashMode(CameraPosition::Back, FlashMode::On));
  camera.unlockForConfiguration(CameraPosition::Back);
  camera.setLockFails(true);
  EXPECT_FALSE(camera.lockForConfiguration(CameraPosition::Back));
  EXPECT_EQ(camera.flashModesSet(), (std::vector<FlashMode>{FlashMode::On}));

  std::vector<bool> answers;
  camera.setAccessGranted(false);
  camera.requestAccess([&](bool g) { answers.push_back(g); });
  EXPECT_TRUE(answers.empty()) << "answered on a later turn, as from another thread";
  settle();
  EXPECT_EQ(answers, (std::vector<bool>{false}));
  EXPECT_FALSE(camera.start(CameraPosition::Back, {})) << "a refused camera does not stream";
}

TEST(SimulatedCameraSources, FileFolderTestOrAMessage) {
  devtest::TempDir dir;
  std::string error;
  auto test = dev::SimulatedCamera::loadFrames("test", error);
  ASSERT_TRUE(test);
  EXPECT_EQ((*test)[0].pixelWidth(), 1280);
  EXPECT_EQ((*test)[0].pixelHeight(), 720);

  gfx::Image::blank(8, 6).saveFile((dir.path() / "b.png").string(), gfx::ImageFormat::Png);
  gfx::Image::blank(4, 3).saveFile((dir.path() / "a.png").string(), gfx::ImageFormat::Png);
  devtest::writeText(dir.path() / "c.jpg", "not a picture");
  devtest::writeText(dir.path() / "notes.txt", "ignored");
  auto folder = dev::SimulatedCamera::loadFrames(dir.path().string(), error);
  ASSERT_TRUE(folder);
  ASSERT_EQ(folder->size(), 2u) << "the damaged picture is skipped";
  EXPECT_EQ((*folder)[0].pixelWidth(), 4) << "in name order";

  for (const std::string& bad : {(dir.path() / "c.jpg").string(), (dir.path() / "missing.png").string()}) {
    error.clear();
    EXPECT_FALSE(dev::SimulatedCamera::loadFrames(bad, error)) << bad;
    EXPECT_NE(error.find(bad), std::string::npos) << error;
  }
  devtest::TempDir empty;
  EXPECT_FALSE(dev::SimulatedCamera::loadFrames(empty.path().string(), error));
}

TEST(V4l2Camera, WithoutNodesThereIsNoCameraAndStillsFail) {
  devtest::ManualLoop main;
  dev::V4l2Camera camera({});
  EXPECT_FALSE(camera.hasCamera(CameraPosition::Back));
  EXPECT_FALSE(camera.start(CameraPosition::Back, {}));
  bool answered = false, granted = true, stillOk = true;
  camera.requestAccess([&](bool g) {
    answered = true;
    granted = g;
  });
  camera.captureStill([&](bool ok, const gfx::Image&) { stillOk = ok; });
  main.loop.runUntilIdle();
  EXPECT_TRUE(answered);
  EXPECT_FALSE(granted);
  EXPECT_FALSE(stillOk);
}

}  // namespace
