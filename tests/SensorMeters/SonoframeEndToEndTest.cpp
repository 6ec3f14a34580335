// The camera mode as a user meets it, headless through the real menu with a picture camera and a
// 1 kHz tone: the sound-level meter, the camera key, a photo, an effect, saving it and mailing it,
// back to the meter (which reads again), and the same once more.
#include <filesystem>
#include <sstream>

#include "App/BuiltInTools.h"
#include "App/GlobalInfo.h"
#include "App/ToolRegistry.h"
#include "Core/TempDir.h"
#include "Devices/DeviceTestSupport.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Paths.h"
#include "Platform/Devices/Camera.h"
#include "Platform/Devices/Microphone.h"
#include "Platform/Devices/MicrophonePermission.h"
#include "Platform/Devices/SimulatedCamera.h"
#include "Platform/Host/CameraSetup.h"
#include "Platform/Host/HostOptions.h"
#include "Platform/Host/MicrophoneSetup.h"
#include "Platform/UI/MailComposeViewController.h"
#include "SensorMeters/DecibelCameraView.h"
#include "SensorMeters/DecibelCore.h"
#include "SensorMeters/DecibelGraphHistory.h"
#include "SensorMeters/DecibelLEDView.h"
#include "SensorMeters/DecibelView.h"
#include "SensorMeters/MeterTestSupport.h"
#include "SensorMeters/SocialShareView.h"
#include "Support/HeadlessApp.h"

namespace {

// The notice closed, the wheel turned from the compass to the sound-level meter and OK pressed,
// on the 375 × 667 phone.
constexpr const char* kToDecibel =
    "wait 1.5\n"
    "tap 187 535\n"
    "wait 1\n"
    "drag 300.6 414 75.4 414 0.5\n"
    "wait 0.5\n"
    "tap 188 479\n"
    "wait 2\n";

class SonoframeEndToEndTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (app) app->session().terminate();
    app.reset();
    DecibelCore::destroyInstance();
    dev::Microphone::setFactory(nullptr);
    dev::Camera::setFactory(nullptr);
    dev::MicrophonePermission::reset();
    resetGlobalInfo();
    ToolRegistry::shared().clear();
    core::NotificationCenter::defaultCenter().reset();
  }
  // As `orvanta --headless --microphone tone.wav --camera fixture.png`.
  void launch() {
    ASSERT_TRUE(devtest::writeTone(home.file("tone.wav"), 1.0, 1000, 0.5));
    // The fixture: a bright top, a mid-grey lower middle.
    std::vector<std::uint32_t> px(640 * 480);
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) px[y * 640 + x] = y < 160 ? 0xffe0e0e0u : 0xff907050u;
    }
    gfx::Image::fromPremultipliedARGB(640, 480, px.data(), 640 * 4).saveFile(home.file("fixture.png"), gfx::ImageFormat::Png);
    host::HostOptions options;
    options.headless = true;
    options.microphone = home.file("tone.wav");
    options.camera = home.file("fixture.png");
    std::ostringstream err;
    ASSERT_TRUE(host::installMicrophone(options, err)) << err.str();
    ASSERT_TRUE(host::installCamera(options, err)) << err.str();
    core::NotificationCenter::defaultCenter().reset();
    ToolRegistry::shared().clear();
    registerBuiltInTools();
    app = std::make_unique<testsupport::HeadlessApp>(home.path());
    ASSERT_TRUE(app->session().launch());
  }
  void run(const std::string& s) { app->runScript(s); }
  void tap(const ui::View& v) {
    const gfx::Rect b = v.bounds();
    const gfx::Point p = v.convertPointToView({b.midX(), b.midY()}, nullptr);
    run("tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nwait 0.6\n");
  }
  ui::Window& window() const { return *app->session().window(); }
  DecibelView* meter() const { return metertest::findView<DecibelView>(window()); }
  DecibelCameraView* camera() const { return metertest::findView<DecibelCameraView>(window()); }
  void chooseTarget(const char* caption) {
    tap(*camera()->captureButton());
    SocialShareView* sheet = camera()->shareView();
    ASSERT_NE(sheet, nullptr);
    for (ui::ScrollView* row : {sheet->scrollView(), sheet->scrollView2()}) {
      for (const auto& v : row->subviews()) {
        auto* label = dynamic_cast<ui::Label*>(v.get());
        if (!label || label->text() != caption) continue;
        const auto* button = row->viewWithTag(label->tag() - 10);
        // Scroll the row so the icon is on the screen, then tap it as a user would.
        row->scrollRectToVisible(button->frame(), false);
        tap(*button);
        return;
      }
    }
    FAIL() << caption;
  }

  TempDir home;
  std::unique_ptr<testsupport::HeadlessApp> app;
};

TEST_F(SonoframeEndToEndTest, MeterCameraPhotoEffectSaveMailAndBackTwice) {
  launch();
  run(kToDecibel);
  ASSERT_NE(meter(), nullptr);
  ASSERT_NE(meter()->cameraButton(), nullptr);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    tap(*meter()->cameraButton());
    ASSERT_NE(camera(), nullptr);
    const int historyBefore = gDecibelGraphCount;
    run("wait 1.5\n");
    EXPECT_NE(camera()->bigValueLabel(0)->text(), "0") << "the live level reaches the camera mode";
    EXPECT_EQ(gDecibelGraphCount, historyBefore) << "the meter stands still beneath";
    EXPECT_EQ(camera()->locationName(), std::optional<std::string>("Paris"));

    tap(*camera()->captureButton());
    ASSERT_EQ(camera()->mode(), 1);
    tap(*camera()->filterButton());
    ASSERT_NE(camera()->filterPanel(), nullptr);
    tap(*camera()->filterPanel()->viewWithTag(DecibelCameraView::kFilterTagBase + 5));  // chrome
    EXPECT_EQ(camera()->filterPanel(), nullptr);

    chooseTarget("Save image\nto Photos");
    const auto saved = metertest::filesIn(core::Paths::shared().picturesFolder(), ".jpg");
    ASSERT_EQ(saved.size(), static_cast<std::size_t>(round + 1));
    const gfx::Image picture = gfx::Image::loadFile(saved.back());
    const int S = picture.pixelWidth();
    ASSERT_EQ(S, picture.pixelHeight());
    ASSERT_GT(S, 0);
    // The fixture's bright top is under the dark band; the lower middle shows the photo (chrome
    // keeps its warm grey near its own colour).
    EXPECT_LT(picture.pixel(S - 10, 4).r, 0xe0 - 40) << "top band darker than the fixture";
    const auto mid = picture.pixel(S / 2, S * 3 / 4);
    EXPECT_NEAR(mid.r, 0x90, 40);
    EXPECT_NEAR(mid.b, 0x50, 40);

    chooseTarget("Mail");
    auto* composer = dynamic_cast<ui::MailComposeViewController*>(window().rootViewController()->presentedViewController());
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->message().body, "My dB here in Paris:");
    tap(*composer->sendButton());
    const auto mails = metertest::filesIn(core::Paths::shared().outboxFolder(), ".eml");
    ASSERT_EQ(mails.size(), static_cast<std::size_t>(round + 1));
    const std::string eml = TempDir::read(mails.back());
    EXPECT_NE(eml.find("Subject: Sonoframe"), std::string::npos);
    EXPECT_NE(eml.find("Sonoframe.jpg"), std::string::npos);
    EXPECT_NE(eml.find("image/jpeg"), std::string::npos);
    run("wait 2\n");

    const int historyUnderCamera = gDecibelGraphCount;
    tap(*camera()->backButton());
    EXPECT_EQ(camera(), nullptr);
    run("wait 1\n");
    EXPECT_GT(gDecibelGraphCount, historyUnderCamera) << "the meter takes the readings again";
  }
}

}  // namespace
