// The camera mode's sums and its capture session: layout, the still's square, the crop editor's
// cut, share captions, and the session over a picture camera.
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <vector>

#include "Platform/Core/Clock.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Value.h"
#include "Platform/Devices/SimulatedCamera.h"
#include "SensorMeters/CaptureSessionManager.h"
#include "SensorMeters/SonoframeCrop.h"
#include "SensorMeters/SonoframeLayout.h"
#include "SensorMeters/SonoframeShareTarget.h"
#include "UI/UiTestSupport.h"

namespace {

// The trace carries the case's name into any failure reported inside the helper, since the shared
// comparison sees two rectangles and not which table row they came from.
void expectRect(const gfx::Rect& r, const gfx::Rect& e, const char* what) {
  SCOPED_TRACE(what);
  uitest::expectNear(r, e);
}

// Fixes everything the two phones have in common, so a case differs only in its view, its footer
// and its capture picture. All seven icons are 22 × 22 and the margin is 10; the expected frames
// below are worked out from these numbers, so changing one here means working them out again.
SonoframeLayoutInput phone(gfx::Size view, float footer, gfx::Size capture) {
  SonoframeLayoutInput in;
  in.view = view;
  in.titleHeight = 30;
  in.headerHeight = 40;
  in.footerHeight = footer;
  in.margin = 10;
  in.captureImage = capture;
  in.backImage = in.menuImage = in.galleryImage = in.flashImage = in.switchImage = in.closeImage =
      in.filterImage = {22, 22};
  in.gaugeImage = {250, 72};
  return in;
}

// Checks the frames against hand-worked numbers and the relations that must hold between them. The
// capture picture is twice as high as its key: 140 gives a 70-point key and 180 a 90-point one. On
// the first phone the key is centred in the footer, at 510 + (157 − 70) / 2 = 553.5.
TEST(SonoframeLayout, FramesOnTwoPhones) {
  struct Case {
    const char* what;
    SonoframeLayoutInput in;
    // Half of the height left after the title, header, footer and square. Header and footer each
    // grow by it: 40 + 65 = 105 and 92 + 65 = 157 on the first phone.
    float spare;
    gfx::Rect header, footer, capture, flash, switchCamera, gauge;
  };
  // 375 × 667: s = (667 − 375 − 30 − 40 − 92) / 2 = 65; gaps (152.5 − 44 − 44) / 3 = 21.5.
  // 320 × 480 with a 90-point capture key over a 75-point footer: the key stands on the bottom
  // edge and the dial on the key.
  const Case cases[] = {
      {"iPhone 6", phone({375, 667}, 92, {70, 140}), 65, {0, 30, 375, 105}, {0, 510, 375, 157},
       {152.5f, 553.5f, 70, 70}, {244, 566.5f, 44, 44}, {309.5f, 566.5f, 44, 44}, {62.5f, 433, 250, 72}},
      {"tall key", phone({320, 480}, 60, {70, 180}), 15, {0, 30, 320, 55}, {0, 405, 320, 75},
       {125, 390, 70, 90}, {0, 0, 0, 0}, {0, 0, 0, 0}, {35, 318, 250, 72}},
  };
  for (const auto& c : cases) {
    const SonoframeLayout l = SonoframeLayout::make(c.in);
    EXPECT_NEAR(l.spare, c.spare, 1e-4) << c.what;
    expectRect(l.header, c.header, c.what);
    expectRect(l.footer, c.footer, c.what);
    expectRect(l.viewfinderRect, {0, c.header.maxY(), c.in.view.width, c.in.view.width}, c.what);
    // Title, header, square and footer must add up to the view's height: 30 + 105 + 375 + 157 =
    // 667.
    EXPECT_NEAR(l.viewfinderRect.maxY(), l.footer.minY(), 1e-4) << c.what << ": the square fills the gap";
    expectRect(l.capture, c.capture, c.what);
    // An expected flash frame of zero size means the case states nothing about the flash and
    // switch keys, so both are skipped.
    if (c.flash.size.width > 0) {
      expectRect(l.flash, c.flash, c.what);
      expectRect(l.switchCamera, c.switchCamera, c.what);
      // The keys right of the capture key are spread evenly: 244 − 222.5 and 309.5 − 288 are both
      // 21.5.
      EXPECT_NEAR(l.flash.minX() - l.capture.maxX(), l.switchCamera.minX() - l.flash.maxX(), 1e-4);
    }
    expectRect(l.gauge, c.gauge, c.what);
    // The needle turns about the middle of the capture key, so moving the key without the pivot
    // would part the two.
    EXPECT_EQ(l.needlePivot, l.capture.center()) << c.what;
  }
}

TEST(SonoframeCrop, StillSquareIsWhatTheViewfinderFramed) {
  // A 1280 × 720 frame fills a 375 × 667 view: k = 667 / 720, so the 375-point square is
  // 375 × 720 / 667 = 404.80 frame pixels, centred across (1280 − 404.80) / 2 = 437.60, and starts
  // 135 × 720 / 667 = 145.73 down.
  const gfx::Rect r = SonoframeCrop::stillSquare({1280, 720}, {375, 667}, {0, 135, 375, 375});
  expectRect(r, {437.601f, 145.727f, 404.798f, 404.798f}, "1280x720");
  // A frame as the old formula read it (y = 135 × 1280 / 375) would fall off the frame; this stays in.
  EXPECT_LE(r.maxY(), 720);
  // The frame is exactly twice the view, so the factor is 2 on both axes and the result is whole:
  // 135 becomes 270 and 375 becomes 750.
  expectRect(SonoframeCrop::stillSquare({750, 1334}, {375, 667}, {0, 135, 375, 375}), {0, 270, 750, 750}, "2x");
  // A frame without width has no scale to work with; the answer is an empty rectangle.
  expectRect(SonoframeCrop::stillSquare({0, 720}, {375, 667}, {0, 135, 375, 375}), {}, "empty frame");
}

// The editor scales the photo until its shorter side fills the 375-point square, then cuts in the
// photo's own pixels. Sizes and offsets lose their fractions: 3000 × 375 / 2000 = 562.5 becomes
// 562, and (562 − 375) / 2 = 93.5 becomes 93. The square stands (667 − 375) / 2 = 146 down.
TEST(SonoframeCrop, EditorLayoutAndCut) {
  struct Case {
    const char* what;
    gfx::Size photo;
    gfx::Size scaled;
    gfx::Point offset;
    // The shorter side over the square's side, where one photo pixel covers one point, but never
    // below 1: a 100-pixel side would give 0.27, and that photo cannot be zoomed at all.
    float maxZoom;
  };
  const Case layouts[] = {
      {"landscape", {3000, 2000}, {562, 375}, {93, 0}, 2000 / 375.f},
      {"portrait", {1000, 1500}, {375, 562}, {0, 93}, 1000 / 375.f},
      {"square", {800, 800}, {375, 375}, {0, 0}, 800 / 375.f},
      {"smaller than the screen", {200, 100}, {750, 375}, {187, 0}, 1},
  };
  for (const auto& c : layouts) {
    const auto l = SonoframeCrop::editorLayout({375, 667}, c.photo);
    EXPECT_EQ(l.side, 375) << c.what;
    EXPECT_EQ(l.squareTop, 146) << c.what;
    EXPECT_EQ(l.scaled, c.scaled) << c.what;
    EXPECT_EQ(l.offset, c.offset) << c.what;
    EXPECT_NEAR(l.maximumZoom, c.maxZoom, 1e-5) << c.what;
  }
  // The largest zoom of the 3000 × 2000 photo, which every cut below uses.
  const float m = 2000 / 375.f;
  struct Cut {
    const char* what;
    gfx::Point offset;
    float zoom;
    std::optional<gfx::Rect> expected;
  };
  // One point of the scroll view covers m / zoom photo pixels. At zoom 1 that is 5.33, so an
  // offset of 93 starts at pixel 496 and the square spans 2000. An offset of 300 starts at 1600,
  // where 1400 pixels are left; 700 would start at 3733, beyond the photo, so there is no cut.
  const Cut cuts[] = {
      {"zoom 1: the whole shorter side", {93, 0}, 1, gfx::Rect{496, 0, 2000, 2000}},
      {"largest zoom: s photo points", {1000, 400}, m, gfx::Rect{1000, 400, 375, 375}},
      {"past the right edge: cut to the photo", {300, 0}, 1, gfx::Rect{1600, 0, 1400, 2000}},
      {"wholly outside", {700, 0}, 1, std::nullopt},
      {"zoom 0", {0, 0}, 0, std::nullopt},
      {"not a number", {NAN, 0}, 1, std::nullopt},
  };
  for (const auto& c : cuts) {
    const auto r = SonoframeCrop::cropRect(c.offset, c.zoom, m, 375, {3000, 2000});
    // Both sides must agree on having a cut before either is read, as the line below takes the
    // expected value without asking.
    ASSERT_EQ(r.has_value(), c.expected.has_value()) << c.what;
    if (r) expectRect(*r, *c.expected, c.what);
  }
}

// Letter case does not matter, but the start of the caption does: a leading space, or "More"
// without its dots, chooses nothing. The line break inside a caption belongs to the text, so the
// share sheet's labels match as they stand.
TEST(SonoframeShareTarget, CaptionsChooseTargetsByPrefix) {
  struct Case {
    const char* label;
    SonoframeShareTarget target;
  };
  const Case cases[] = {
      {"Save image\nto Photos", SonoframeShareTarget::SaveImage}, {"Send to\nother apps...", SonoframeShareTarget::SendTo},
      {"Instagram", SonoframeShareTarget::Instagram},             {"Facebook", SonoframeShareTarget::Facebook},
      {"Twitter", SonoframeShareTarget::Twitter},                 {"Mail", SonoframeShareTarget::Mail},
      {"Message", SonoframeShareTarget::Message},                 {"More...", SonoframeShareTarget::More},
      {"MAIL", SonoframeShareTarget::Mail},                       {"More", SonoframeShareTarget::None},
      {"", SonoframeShareTarget::None},                           {" Mail", SonoframeShareTarget::None},
  };
  for (const auto& c : cases) EXPECT_EQ(sonoframeShareTargetForLabel(c.label), c.target) << c.label;
  // Without a place the word "in" goes too, so the sentence still reads well.
  EXPECT_EQ(sonoframeShareBody(""), "My dB here:");
  EXPECT_EQ(sonoframeShareBody("Paris"), "My dB here in Paris:");
}

// Gathers the results the session posts, in order, so a test can check both their values and that
// no further one came.
class CaptureSessionTest : public ::testing::Test {
 protected:
  CaptureSessionTest() {
    core::NotificationCenter::defaultCenter().reset();
    // Subscribed before any session exists, so even the first result is recorded. The cast throws
    // if the posted object is anything but a core::Value.
    results = core::NotificationCenter::defaultCenter().addObserver(
        CaptureSessionManager::kImageCaptureResult,
        [this](const core::Notification& n) { posted.push_back(std::any_cast<core::Value>(n.object).boolValue()); });
  }
  // The observer holds a pointer to this fixture, so the centre is reset before the members it
  // writes to are destroyed.
  ~CaptureSessionTest() override { core::NotificationCenter::defaultCenter().reset(); }
  // Runs what the loop has queued. Tests call it after a capture and before reading the results.
  void settle() { loop.runUntilIdle(); }
  core::ManualClock clock;
  // Holds on to the clock, so it must stay declared after it: members are built in the order they
  // are declared.
  core::RunLoop loop{clock};
  std::shared_ptr<dev::SimulatedCamera> camera = std::make_shared<dev::SimulatedCamera>();
  core::Subscription results;
  std::vector<bool> posted;
};

TEST_F(CaptureSessionTest, InputsFollowTheCamerasThereAre) {
  camera->setHasFront(false);
  CaptureSessionManager session(camera);
  session.addVideoInputFrontCamera(true);
  EXPECT_FALSE(session.input()) << "no front camera, no input";
  session.switchCameraType(false);
  EXPECT_EQ(session.input(), dev::CameraPosition::Back);
  session.switchCameraType(true);
  EXPECT_FALSE(session.input()) << "switching drops the old input even when the new one is missing";
}

// The settings 0, 1 and 2 stand for auto, on and off; a stored number outside that range falls
// back to auto rather than failing.
TEST_F(CaptureSessionTest, FlashValuesAndDevicesWithoutAFlash) {
  EXPECT_EQ(CaptureSessionManager::flashModeForSetting(0), dev::FlashMode::Auto);
  EXPECT_EQ(CaptureSessionManager::flashModeForSetting(1), dev::FlashMode::On);
  EXPECT_EQ(CaptureSessionManager::flashModeForSetting(2), dev::FlashMode::Off);
  for (long long stored : {5ll, -1ll, 3ll}) {
    EXPECT_EQ(CaptureSessionManager::flashModeForSetting(stored), dev::FlashMode::Auto) << stored;
  }
  CaptureSessionManager session(camera);
  session.addVideoInputFrontCamera(false);
  session.setFlashMode(2);
  EXPECT_TRUE(camera->flashModesSet().empty()) << "a camera without a flash is left alone";
  camera->setHasFlash(true);
  session.setFlashMode(2);
  session.setFlashMode(5);
  // With the lock refused the next mode must not reach the camera: the list below ends with the
  // auto that came from 5 and holds no "on".
  camera->setLockFails(true);
  session.setFlashMode(1);
  EXPECT_EQ(camera->flashModesSet(), (std::vector<dev::FlashMode>{dev::FlashMode::Off, dev::FlashMode::Auto}));
  // The lock is given back after a change; a camera left locked would stay held by this session.
  EXPECT_FALSE(camera->isLocked());
}

// Each capture that is allowed to finish posts one result, false for a failure and true once the
// still can be read. Stopping the session must silence a capture that has begun.
TEST_F(CaptureSessionTest, StillsAnnounceTheirResultAndNothingAfterStop) {
  CaptureSessionManager session(camera);
  session.addVideoInputFrontCamera(false);
  session.addVideoPreviewLayer();
  session.startRunning();
  session.captureStillImage();  // no still output yet
  settle();
  EXPECT_EQ(posted, (std::vector<bool>{false}));
  session.addStillImageOutput();
  session.captureStillImage();
  settle();
  EXPECT_EQ(posted, (std::vector<bool>{false, true}));
  EXPECT_EQ(session.stillImage().pixelWidth(), 1280);
  EXPECT_EQ(session.previewLayer()->image().pixelWidth(), 1280) << "the frame reached the preview";
  EXPECT_EQ(session.frameSize(), (gfx::Size{1280, 720}));
  session.captureStillImage();
  // Stopped before the loop has run, so the third capture is still under way at this point.
  session.stopRunning();
  settle();
  EXPECT_EQ(posted.size(), 2u) << "a capture under way when the session stops reports nothing";
  EXPECT_FALSE(camera->isRunning());
}

}  // namespace
