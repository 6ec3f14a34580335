// The camera mode's screen on the headless application with a picture camera: capture and its
// failure, the flash, permissions, pages and flicks, the side panel, filters, every share target,
// the gallery and crop editor, and the session's end.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/SettingsKeys.h"
#include "Platform/Core/Format.h"
#include "Platform/Devices/ImageFilter.h"
#include "Platform/Devices/LocationSimulator.h"
#include "Platform/Devices/SimulatedCamera.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/MailComposeViewController.h"
#include "Platform/UI/OpenInSheet.h"
#include "Platform/UI/Pasteboard.h"
#include "Platform/UI/ShareSheet.h"
#include "Platform/UI/SocialComposeSheet.h"
#include "SensorMeters/DecibelCameraView.h"
#include "SensorMeters/DecibelCameraViewController.h"
#include "SensorMeters/ImageEditorView.h"
#include "SensorMeters/MeterTestSupport.h"
#include "SensorMeters/SocialShareView.h"
#include "SensorMeters/SonoframeSettingsView.h"

namespace {

// Boots the application with a simulated camera and puts the camera screen on its root view. The
// tests then press keys, run script lines and move time on with wait, and look at what the screen,
// the camera and the fakes report.
class SonoframeScreenTest : public metertest::MeterAppTest {
 protected:
  // The camera is set up and its factory installed before the application boots and the controller
  // is made, so the screen starts with the wanted permission and a flash. Passing false opens it
  // as a user who refused the camera sees it.
  void open(bool cameraGranted = true) {
    camera = std::make_shared<dev::SimulatedCamera>();
    camera->setAccessGranted(cameraGranted);
    camera->setHasFlash(true);
    // The factory shares ownership of the same camera the test holds, so what a test sets on it
    // reaches the screen, and what the screen does can be read back.
    dev::Camera::setFactory([c = camera] { return c; });
    boot();
    controller = std::make_shared<DecibelCameraViewController>();
    root()->view()->addSubview(controller->view());
    // A borrowed pointer that is good only as long as the controller lives.
    screen = controller->cameraView();
    wait(0.1);
  }
  // The session ends first, while the screen still exists; then the controller goes, and the
  // global camera factory and messaging hooks return to their defaults so the next test does not
  // inherit them. The base class takes the application down last.
  void TearDown() override {
    if (screen) screen->endSession();
    controller.reset();
    dev::Camera::setFactory(nullptr);
    SonoframeMessaging::shared() = {};
    MeterAppTest::TearDown();
  }
  ui::ViewController* root() const { return window().rootViewController(); }
  // Takes a photo from live mode. In share mode the same key opens the share sheet instead, so
  // call this once per photo.
  void capture() {
    tap(*screen->captureButton());
    wait(0.5);
  }
  // The label of the topmost alert, or empty.
  std::string alertMessage() const {
    auto alerts = ui::AlertView::visibleAlerts();
    return alerts.empty() ? std::string() : alerts.back()->message();
  }
  // Needs the screen in share mode, so a photo must have been taken first. It finds the label with
  // the given caption and presses the button that belongs to it. A failed assertion here leaves
  // only this helper; the calling test goes on with its next line.
  void tapShareTarget(const std::string& caption) {
    tap(*screen->captureButton());  // share mode: opens the sheet
    wait(0.5);
    ASSERT_NE(screen->shareView(), nullptr);
    for (ui::ScrollView* row : {screen->shareView()->scrollView(), screen->shareView()->scrollView2()}) {
      for (const auto& v : row->subviews()) {
        auto* label = dynamic_cast<ui::Label*>(v.get());
        if (label && label->text() == caption) {
          // A button's tag is ten below that of its caption, which is the only link between the
          // two.
          auto* button = dynamic_cast<ui::Button*>(row->viewWithTag(label->tag() - 10));
          ASSERT_NE(button, nullptr);
          // The row of six scrolls; its last icons may lie beyond the screen's edge.
          if (row == screen->shareView()->scrollView()) {
            // Each row has a handler of its own, so the button must go to the one for the row it
            // was found in.
            screen->shareView()->onClick(*button);
          } else {
            screen->shareView()->onClick2(*button);
          }
          wait(0.5);
          return;
        }
      }
    }
    // Reached when neither row holds the caption, for example after its wording was changed.
    FAIL() << "no target " << caption;
  }

  std::shared_ptr<dev::SimulatedCamera> camera;
  std::shared_ptr<DecibelCameraViewController> controller;
  // Not owned; the controller keeps the view.
  DecibelCameraView* screen = nullptr;
};

// Follows one photo from the live reading to share mode and back. A reading that arrives after the
// key was pressed must not change the digits, as the picture has to show the level at the moment
// of the photo.
TEST_F(SonoframeScreenTest, CaptureFreezesThenSharesASquareAndASecondPressIsIgnored) {
  open();
  screen->updateWithCurrentValue(63.7f, 55.2f, 80.4f, 91.9f);
  EXPECT_EQ(screen->bigValueLabel(0)->text(), "64");
  EXPECT_EQ(screen->valueLabel(0)->text(), "AVG: 55");
  EXPECT_EQ(screen->handView()->shownText(), "64") << "the needle reads as the digits do";
  ASSERT_TRUE(camera->isRunning());
  // Called directly, with no wait between the two, so the second call comes while the first still
  // is under way. The still count of 1 further down shows that it was dropped.
  screen->captureImage();
  screen->captureImage();
  EXPECT_FALSE(screen->captureButton()->isEnabled());
  EXPECT_EQ(screen->hud()->labelText(), "Waiting...");
  screen->updateWithCurrentValue(20, 20, 20, 20);
  EXPECT_EQ(screen->bigValueLabel(0)->text(), "64") << "frozen while capturing";
  wait(0.5);
  EXPECT_EQ(camera->stillCount(), 1);
  EXPECT_EQ(screen->mode(), 1);
  ASSERT_NE(screen->previewView(), nullptr);
  // The still is cut and scaled to the size the dimension table gives, whatever the camera's frame
  // was.
  const int S = dimenInt("SONOFRAME_IMAGE_SIZE");
  EXPECT_EQ(screen->originImage().size().width, S);
  // The values kept for the picture lose their fractions, while the label rounds: 63.7 is kept as
  // 63 though the screen shows 64, and 91.9 is kept as 91.
  EXPECT_EQ(screen->capturedValues(), (std::array<int, 4>{63, 55, 80, 91}));
  EXPECT_TRUE(screen->backToCaptureButton() && !screen->backToCaptureButton()->isHidden());
  EXPECT_TRUE(screen->galleryButton()->isHidden());

  // Going back drops the photo and lets readings through again; the 40 below would not show if the
  // freeze had stayed.
  tap(*screen->backToCaptureButton());
  EXPECT_EQ(screen->mode(), 0);
  EXPECT_EQ(screen->previewView(), nullptr);
  screen->updateWithCurrentValue(40, 40, 40, 40);
  EXPECT_EQ(screen->bigValueLabel(0)->text(), "40") << "live again";
}

// Everything the capture key had changed must be undone on failure: with the key still disabled or
// the waiting message still up, the user could not try again.
TEST_F(SonoframeScreenTest, AFailedCaptureGoesBackToLiveCapture) {
  open();
  camera->setCaptureFails(true);
  capture();
  EXPECT_EQ(screen->mode(), 0);
  EXPECT_TRUE(screen->captureButton()->isEnabled());
  EXPECT_FALSE(screen->isFrozen());
  EXPECT_EQ(screen->hud(), nullptr);
}

// The flash key steps through 0, 1 and 2 and back to 0, and stores each step. A stored value
// outside the range must lead to a valid one at the next tap, both in the settings and on the
// camera.
TEST_F(SonoframeScreenTest, FlashCyclesAndAStoredFiveTurnsToAuto) {
  open();
  std::vector<long long> seen;
  for (int i = 0; i < 4; ++i) {
    tap(*screen->flashButton());
    seen.push_back(gGlobalInfo[kSettingDecibelCameraFlashMode].integerValue());
  }
  EXPECT_EQ(seen, (std::vector<long long>{1, 2, 0, 1}));
  gGlobalInfo.set(kSettingDecibelCameraFlashMode, core::Value(5));
  tap(*screen->flashButton());
  EXPECT_EQ(gGlobalInfo[kSettingDecibelCameraFlashMode].integerValue(), 0);
  EXPECT_EQ(camera->flashModesSet().back(), dev::FlashMode::Auto);
  // Switching stores the choice and also moves the running camera to the front at once.
  tap(*screen->switchButton());
  EXPECT_EQ(gGlobalInfo[kSettingDecibelCameraType].integerValue(), 1);
  EXPECT_EQ(camera->runningPosition(), dev::CameraPosition::Front);
}

// The camera is refused at opening and the microphone afterwards; the message already shown stays.
// Without a camera the capture key and the pages are of no use, but the back key has to work or
// the user could not leave.
TEST_F(SonoframeScreenTest, TheFirstPermissionMessageWins) {
  open(false);
  ASSERT_NE(screen->permissionLabel(), nullptr);
  EXPECT_EQ(screen->permissionLabel()->text(), DecibelCameraView::kCameraPermissionText);
  screen->onMicrophoneAccessDenied();
  EXPECT_EQ(screen->permissionLabel()->text(), DecibelCameraView::kCameraPermissionText);
  EXPECT_FALSE(screen->captureButton()->isEnabled());
  EXPECT_TRUE(screen->overlayScrollView()->isHidden());
  EXPECT_TRUE(screen->backButton()->isEnabled());
}

// A flick is judged by its speed and counts once per pan, however many fast samples the pan
// delivers. The quick drags here move at 2500 points a second or more, the slow one at 50.
TEST_F(SonoframeScreenTest, OneFlickPerPanTurnsOnePage) {
  open();
  const gfx::Rect vf = screen->layout().viewfinderRect;
  const float y = vf.midY();
  // Drags along the viewfinder's middle, then waits for the page to come to rest before the next
  // pan starts.
  auto drag = [&](float from, float to, double seconds) {
    run(core::format("drag %g %g %g %g %g", from, y, to, y, seconds));
    wait(0.5);
  };
  drag(300, 50, 0.1);  // fast to the left: next page
  EXPECT_EQ(screen->pageControl()->currentPage(), 1);
  drag(300, 20, 0.05);  // one pan, many fast samples: still one page
  EXPECT_EQ(screen->pageControl()->currentPage(), 2);
  drag(300, 50, 0.1);  // left on the last page: spent, unchanged
  EXPECT_EQ(screen->pageControl()->currentPage(), 2);
  drag(100, 200, 2.0);  // slow: nothing
  EXPECT_EQ(screen->pageControl()->currentPage(), 2);
  drag(50, 300, 0.1);
  EXPECT_EQ(screen->pageControl()->currentPage(), 1);
  // The overlay must follow the page control: page 1 is one viewfinder width in.
  EXPECT_NEAR(screen->overlayScrollView()->contentOffset().x, vf.size.width, 0.5);
}

// Opening the panel moves the whole screen to the left by the panel's width. On release the
// distance of the pan decides: a quarter of the width springs back open, three quarters close it.
TEST_F(SonoframeScreenTest, SidePanelOpensClosesAndSpringsBack) {
  open();
  // The fraction is dropped, since the screen is expected to move by whole points.
  const float P = std::trunc(dimenFloat("SONOFRAME_SETTINGS_VIEW_WIDTH"));
  tap(*screen->settingsButton());
  wait(0.5);
  ASSERT_NE(screen->settingsView(), nullptr);
  EXPECT_NEAR(screen->frame().minX(), -P, 0.5);
  // A short pan to the right springs back open, a long one closes.
  const float y = 300;
  run(core::format("drag 100 %g %g %g 1.0", y, 100 + P / 4, y));
  wait(0.5);
  EXPECT_NEAR(screen->frame().minX(), -P, 0.5);
  run(core::format("drag 50 %g %g %g 1.0", y, 50 + P * 0.75f, y));
  wait(0.5);
  EXPECT_NEAR(screen->frame().minX(), 0, 0.5);
  EXPECT_EQ(screen->settingsView(), nullptr);
  // After closing, a footer key acts again.
  tap(*screen->flashButton());
  EXPECT_EQ(gGlobalInfo[kSettingDecibelCameraFlashMode].integerValue(), 1);
  // A tap anywhere closes an open panel and does nothing else.
  tap(*screen->settingsButton());
  wait(0.5);
  tap(*screen->flashButton());
  wait(0.5);
  EXPECT_EQ(gGlobalInfo[kSettingDecibelCameraFlashMode].integerValue(), 1);
  EXPECT_EQ(screen->settingsView(), nullptr);
}

// Choosing the row only asks. Both answers are given once and a single reset is counted, so one of
// the two buttons leaves the readings alone.
TEST_F(SonoframeScreenTest, PanelResetPostsOnOkOnly) {
  open();
  int resets = 0;
  auto sub = core::NotificationCenter::defaultCenter().addObserver(kNotifyResetDecibel, [&](const core::Notification&) { ++resets; });
  tap(*screen->settingsButton());
  wait(0.5);
  SonoframeSettingsView* panel = screen->settingsView();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(SonoframeSettingsView::rowText(0, 0), "Reset Decibel");
  for (int button : {1, 0}) {
    panel->tableViewDidSelectRowAtIndexPath(*panel->tableView(), ui::IndexPath{0, 0});
    // This must stop the test when no alert is up: the message is then empty, and the next line
    // would take the last element of an empty list.
    ASSERT_EQ(alertMessage(), SonoframeSettingsView::kResetMessage);
    ui::AlertView::visibleAlerts().back()->clickButton(button);
  }
  EXPECT_EQ(resets, 1);
}

// Each filter is applied to the photograph as it was taken and not to what is shown, so filters
// never pile up and choice 4 can bring back every pixel. Applying one also closes the panel, which
// is why it is opened again before each.
TEST_F(SonoframeScreenTest, FiltersStartFromThePhotographAndNoneRestoresIt) {
  open();
  capture();
  tap(*screen->filterButton());
  ASSERT_NE(screen->filterPanel(), nullptr);
  for (int i = 0; i < 9; ++i) EXPECT_NE(screen->filterPanel()->viewWithTag(100 + i), nullptr) << i;
  screen->applyFilter(0);  // mono
  EXPECT_EQ(screen->filterPanel(), nullptr);
  const auto mono = screen->previewView()->image().pixel(10, 10);
  // Grey has equal red, green and blue, which tells mono from the photograph's own colours.
  EXPECT_EQ(mono.r, mono.g);
  EXPECT_EQ(mono.g, mono.b);
  screen->openFilter();
  screen->applyFilter(7);  // transfer after mono shows transfer alone
  const gfx::Image expected = dev::ImageFilter::withName("CIPhotoEffectTransfer")->apply(screen->originImage());
  EXPECT_TRUE(screen->previewView()->image().samePixels(expected));
  screen->openFilter();
  screen->applyFilter(4);
  EXPECT_TRUE(screen->previewView()->image().samePixels(screen->originImage()));
}

// One tap must give exactly one file, square and of the configured size, and must take the sheet
// away.
TEST_F(SonoframeScreenTest, SaveWritesOneSquareJpegAndShowsNoSuccess) {
  open();
  capture();
  tapShareTarget("Save image\nto Photos");
  const auto files = metertest::filesIn(core::Paths::shared().picturesFolder(), ".jpg");
  ASSERT_EQ(files.size(), 1u);
  const gfx::Image saved = gfx::Image::loadFile(files[0]);
  const int S = dimenInt("SONOFRAME_IMAGE_SIZE");
  EXPECT_EQ(saved.pixelWidth(), S);
  EXPECT_EQ(saved.pixelHeight(), S);
  EXPECT_EQ(screen->shareView(), nullptr) << "the sheet went";
  // Waits as long as a late message might take to appear; checking at once could pass before it
  // came.
  wait(0.5);
  EXPECT_EQ(screen->hud(), nullptr) << "no success message for a save";
}

// The failure must reach the user as an alert, and no overlay may stay behind that could be read
// as success.
TEST_F(SonoframeScreenTest, ASaveThatFailsSaysSoAndNeverDone) {
  open();
  capture();
  // A file where the pictures folder's parent should be: nothing can be saved there.
  const std::string pictures = std::filesystem::path(core::Paths::shared().picturesFolder()).parent_path().string();
  std::filesystem::remove_all(pictures);
  TempDir::write(pictures, "in the way");
  tapShareTarget("Save image\nto Photos");
  EXPECT_EQ(alertMessage(), "The picture could not be saved to Photos");
  EXPECT_EQ(screen->hud(), nullptr);
}

// The place is set before the photo, so the mail can name it. The success message may appear only
// after the composer has sent, and it goes away by itself.
TEST_F(SonoframeScreenTest, MailSendsSonoframeJpegAndSaysSuccessOnlyWhenSent) {
  open();
  run("location 48.8584 2.2945");
  wait(1.5);
  EXPECT_EQ(screen->locationName(), std::optional<std::string>("Paris"));
  capture();
  tapShareTarget("Mail");
  auto* composer = dynamic_cast<ui::MailComposeViewController*>(root()->presentedViewController());
  ASSERT_NE(composer, nullptr);
  const core::MailMessage m = composer->message();
  EXPECT_EQ(m.subject, "Sonoframe");
  EXPECT_EQ(m.body, "My dB here in Paris:");
  ASSERT_EQ(m.attachments.size(), 1u);
  EXPECT_EQ(m.attachments[0].fileName, "Sonoframe.jpg");
  EXPECT_EQ(m.attachments[0].mimeType, "image/jpeg");
  // Decoded again from the attached bytes, so a broken or wrongly sized picture fails even when
  // name and type are right.
  const gfx::Image attached = gfx::Image::decode(m.attachments[0].bytes);
  EXPECT_EQ(attached.pixelWidth(), dimenInt("SONOFRAME_IMAGE_SIZE"));
  tap(*composer->sendButton());
  wait(0.6);
  ASSERT_NE(screen->hud(), nullptr);
  EXPECT_EQ(screen->hud()->labelText(), "Share successful!");
  // The message is seen 0.6 seconds after sending and must be gone 1.6 seconds later, without a
  // tap.
  wait(1.6);
  EXPECT_EQ(screen->hud(), nullptr);
  EXPECT_EQ(metertest::filesIn(outbox(), ".eml").size(), 1u);
}

// Targets that cannot work here must say why. Mail and Message then offer the system's own address
// for the service; Instagram has nothing to open. The screen stays in share mode throughout, so
// one photo serves all cases.
TEST_F(SonoframeScreenTest, TargetsWithoutAServiceAlertWithTheirTags) {
  open();
  host->session().fakes().mail->setAccountDisabledForRun(true);
  capture();
  struct Case {
    const char* caption;
    const char* message;
    const char* opened;  // what button 0 opens, or nullptr
  };
  const Case cases[] = {
      {"Mail", "You must setup Mail account on your device to use this feature", "mailto:"},
      {"Message", "You must setup Message account on your device to use this feature", "sms:"},
      {"Instagram", "You must install Instagram app to use this feature", nullptr},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so that an address opened by the one before cannot satisfy this one.
    urls().clear();
    tapShareTarget(c.caption);
    ASSERT_EQ(alertMessage(), c.message) << c.caption;
    ui::AlertView::visibleAlerts().back()->clickButton(0);
    if (c.opened) {
      EXPECT_EQ(urls().opened(), (std::vector<std::string>{c.opened})) << c.caption;
    } else {
      EXPECT_TRUE(urls().opened().empty()) << c.caption;
    }
    EXPECT_EQ(screen->hud(), nullptr) << c.caption << ": no overlay left";
  }
  // Text messages without pictures: the picture goes to the clipboard and the tag-3 alert.
  SonoframeMessaging::shared().canSendText = [] { return true; };
  tapShareTarget("Message");
  EXPECT_TRUE(ui::Pasteboard::general().hasImages());
  ui::AlertView::visibleAlerts().back()->clickButton(0);
  EXPECT_EQ(urls().opened().back(), "sms:");
}

// Another application can only be given a file, so the picture is written to the temporary folder
// first and its path is what gets opened. What happens to it after that is unknown, hence no
// success message; a copy to the clipboard is finished at once and does get one.
TEST_F(SonoframeScreenTest, SendToOpensTheTemporaryFileAndMoreCopiesThePicture) {
  open();
  capture();
  tapShareTarget("Send to\nother apps...");
  auto* sheet = dynamic_cast<ui::OpenInSheet*>(root()->presentedViewController());
  ASSERT_NE(sheet, nullptr);
  const std::string path = tmp("Sonoframe.jpg");
  EXPECT_EQ(sheet->path, path);
  EXPECT_TRUE(std::filesystem::exists(path));
  tap(*sheet->openButton());
  wait(0.6);
  EXPECT_EQ(urls().opened(), (std::vector<std::string>{path}));
  // The controller is let go once the file is handed over, so the next target starts fresh.
  EXPECT_EQ(screen->documentController(), nullptr);
  wait(0.5);
  EXPECT_EQ(screen->hud(), nullptr) << "no success message for a hand-over";

  tapShareTarget("More...");
  auto* more = dynamic_cast<ui::ShareSheet*>(root()->presentedViewController());
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->activityItems(), (std::vector<std::string>{"Sonoframe"}));
  tap(*more->copyButton());
  wait(0.6);
  EXPECT_TRUE(ui::Pasteboard::general().hasImages());
  EXPECT_EQ(screen->hud()->labelText(), "Share successful!");
}

// The same sheet is cancelled for one service and posted for the other. After both there is one
// saved picture and one success message, so cancelling leaves neither.
TEST_F(SonoframeScreenTest, SocialPostSavesAndOpensTheServicesPage) {
  open();
  capture();
  tapShareTarget("Twitter");
  auto* sheet = dynamic_cast<ui::SocialComposeSheet*>(root()->presentedViewController());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->initialText(), "#Sonoframe");
  tap(*sheet->cancelButton());
  wait(0.6);
  EXPECT_EQ(screen->hud(), nullptr) << "cancelled: no message";
  tapShareTarget("Facebook");
  // Looked up again, because the pointer from the first sheet belongs to one that was dismissed.
  sheet = dynamic_cast<ui::SocialComposeSheet*>(root()->presentedViewController());
  ASSERT_NE(sheet, nullptr);
  tap(*sheet->postButton());
  wait(0.6);
  ASSERT_FALSE(urls().opened().empty());
  // A search that may match only at position 0 tests how the address begins; what follows the
  // encoded scheme is left open.
  EXPECT_EQ(urls().opened().back().rfind("https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2F", 0), 0u);
  EXPECT_EQ(metertest::filesIn(core::Paths::shared().picturesFolder(), ".jpg").size(), 1u);
  EXPECT_EQ(screen->hud()->labelText(), "Share successful!");
}

// The same picture goes through the editor twice, first cancelled and then chosen. Cancelling
// comes first because it leads back to live capture, where the gallery key is available for the
// second round; choosing ends in share mode.
TEST_F(SonoframeScreenTest, GalleryPickChooseSharesAndCancelReturnsToCapture) {
  open();
  // Written before the gallery is opened, so the picker lists exactly this one picture.
  gfx::Image::blank(1500, 1000).saveFile(core::Paths::shared().picturesFolder() + "/a.png", gfx::ImageFormat::Png);
  for (bool choose : {false, true}) {
    tap(*screen->galleryButton());
    wait(0.5);
    auto* picker = dynamic_cast<ui::ImagePickerController*>(root()->presentedViewController());
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->thumbnails().size(), 1u);
    tap(*picker->thumbnails()[0]);
    wait(0.5);
    auto* editor = dynamic_cast<ImageEditorView*>(screen->viewWithTag(DecibelCameraView::kImageEditorTag));
    ASSERT_NE(editor, nullptr);
    // The readings stand still while the editor is up, and only cancelling lets them run again.
    EXPECT_TRUE(screen->isFrozen());
    // At zoom 1 the square holds the photo's whole height; the zoom step doubles it, so the cut
    // is half as large.
    EXPECT_NEAR(editor->visibleCrop()->size.width, 1000, 0.5);
    // The zoom is aimed at the middle of the crop square in window coordinates, so the fingers
    // land on the photo.
    const gfx::Rect square = editor->scrollView()->convertRectToView(editor->scrollView()->bounds(), nullptr);
    run(core::format("zoom %g %g 2", square.midX(), square.midY()));
    EXPECT_NEAR(editor->scrollView()->zoomScale(), 2, 1e-4);
    EXPECT_NEAR(editor->visibleCrop()->size.width, 500, 0.5);
    tap(choose ? *editor->chooseButton() : *editor->cancelButton());
    wait(0.6);
    // The cut is made on a thread of its own: give it real time, however busy the machine.
    for (int i = 0; i < 500 && screen->viewWithTag(DecibelCameraView::kImageEditorTag); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      wait(0.1);
    }
    EXPECT_EQ(screen->viewWithTag(DecibelCameraView::kImageEditorTag), nullptr);
    EXPECT_EQ(screen->mode(), choose ? 1 : 0);
    EXPECT_EQ(screen->isFrozen(), choose);
    EXPECT_TRUE(screen->captureButton()->isEnabled());
  }
}

// After the end nothing may touch the screen: no camera, no clock tick, no reading.
TEST_F(SonoframeScreenTest, EndSessionStopsCameraClockAndLocation) {
  open();
  ASSERT_TRUE(camera->isRunning());
  // The fixture's teardown ends the session once more, so a second call has to be harmless.
  screen->endSession();
  const std::string before = screen->timeLabel(0)->text();
  // Two minutes are long enough for a clock that shows hours and minutes to change if it were
  // still running.
  wait(120);
  EXPECT_FALSE(camera->isRunning());
  EXPECT_EQ(screen->timeLabel(0)->text(), before);
  screen->updateWithCurrentValue(99, 99, 99, 99);
  EXPECT_NE(screen->bigValueLabel(0)->text(), "99") << "nothing after the end";
}

}  // namespace
