// The timers' screen as a user sees it, checked against its reference pictures: timers in each
// state with a ringing balloon, and the preset list over them.
#include "App/SettingsKeys.h"
#include "Platform/UI/Window.h"
#include "Support/ReferenceImage.h"
#include "TimersTestSupport.h"

namespace {

class TimerScreenshotTest : public timetest::TimersScreenTest {
 protected:
  void SetUp() override { openTimers(); }
  gfx::Image shoot(const std::string& name) {
    ui::Window* window = host->session().window();
    window->layoutIfNeeded();
    gfx::Image image = window->composedImage();
    EXPECT_TRUE(testsupport::matchesReference(image, name));
    return image;
  }
};

TEST_F(TimerScreenshotTest, RingingRunningPausedAndThePresetList) {
  info(3).set(kSettingTimerName, core::Value("Tea"));
  startStop(0);
  startStop(1);
  startStop(3);
  wait(2);
  startStop(3);
  wait(3.5);
  shoot("timers_ringing");
  tap(*cell(0).alertView());
  wait(0.5);
  tapInRow(2, unitPoint(2, 0));
  wait(0.2);
  shoot("timers_presets");
}

}  // namespace
