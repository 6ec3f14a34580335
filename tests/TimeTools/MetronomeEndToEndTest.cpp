// The metronome as a user meets it: through the wheel menu, playing, locking, a tempo typed on the
// pad, away to the menu and back, stopped, and the settings file after the program ends.
#include "App/SettingsFile.h"
#include "App/SettingsKeys.h"
#include "Common/LedScreenView.h"
#include "Common/NumpadView.h"
#include "Common/UILabel_VerticalAlignmentSupported.h"
#include "Platform/Devices/FakeAudioStream.h"
#include "Platform/UI/Button.h"
#include "TimeToolsTestSupport.h"
#include "TimeTools/MetronomeView.h"

namespace {

class MetronomeEndToEndTest : public timetest::TimeToolsScreenTest {
 protected:
  MetronomeView* m() const {
    ui::ViewController* c = gAppDelegate ? gAppDelegate->toolController(kToolMetronome) : nullptr;
    return c && c->isViewLoaded() ? dynamic_cast<MetronomeView*>(c->view().get()) : nullptr;
  }
  // When the stream sounded each beat since `from`, on the main clock.
  std::vector<double> beatTimes(double from) const {
    dev::FakeAudioStream& stream = *host->session().fakes().stream;
    const double rate = stream.sampleRate();
    const double origin = host->clock().now() - static_cast<double>(stream.heardFrame()) / rate;
    std::vector<double> out;
    for (const auto& b : stream.beats()) {
      const double t = origin + static_cast<double>(b.frame) / rate;
      if (t >= from - 1e-6) out.push_back(t);
    }
    return out;
  }
  void key(const std::string& title) {
    ASSERT_NE(m()->numpadView(), nullptr);
    for (const auto& v : m()->numpadView()->subviews()) {
      auto* b = dynamic_cast<ui::Button*>(v.get());
      if (b && b->titleForState(ui::ControlStates::Normal) == title) return tap(*b);
    }
    FAIL() << title;
  }
  // The wheel from the compass: two tools back, one more, and the middle confirms.
  void chooseOnTheWheel() {
    run("wait 1.5\ndrag 300.6 414 75.4 414 0.5\nwait 1.5\ndrag 244 414 132 414 0.5\nwait 1.5\ntap 188 479\nwait 2");
  }
};

TEST_F(MetronomeEndToEndTest, PlayRetuneLockAndTheFileAfterExit) {
  boot();
  chooseOnTheWheel();
  ASSERT_EQ(gCurrentTool, kToolMetronome);
  ASSERT_NE(m(), nullptr);
  EXPECT_EQ(m()->label(1)->text(), "120");

  double t = host->clock().now();
  tap(*m()->startStopButton());
  wait(2.05);
  std::vector<double> b = beatTimes(t);
  ASSERT_EQ(b.size(), 5u);
  EXPECT_NEAR(b[4] - b[0], 2.0, 1e-6);

  // Locked, the read-out takes no touch; unlocked, it opens the pad.
  tap(*m()->lockButton());
  tap(*m()->ledFrameView());
  wait(0.5);
  EXPECT_EQ(m()->numpadView(), nullptr);
  tap(*m()->lockButton());
  tap(*m()->ledFrameView());
  wait(0.6);
  ASSERT_NE(m()->numpadView(), nullptr);
  key("9");
  key("0");
  key("Done");
  wait(0.6);
  EXPECT_EQ(m()->numpadView(), nullptr);
  EXPECT_EQ(m()->label(1)->text(), "90");
  t = host->clock().now();
  wait(2.1);
  b = beatTimes(t - 0.6);
  ASSERT_GE(b.size(), 3u);
  EXPECT_NEAR(b[2] - b[1], 60.0 / 90, 1e-6);

  // To the menu and back to the same tool: held beneath it, going on after it.
  tap(*m()->menuButton());
  wait(2);
  t = host->clock().now();
  wait(2);
  EXPECT_TRUE(beatTimes(t).empty());
  run("tap 188 479\nwait 2");
  ASSERT_NE(m(), nullptr);
  EXPECT_TRUE(m()->isPlaying());
  EXPECT_FALSE(beatTimes(t).empty());

  tap(*m()->startStopButton());
  EXPECT_FALSE(m()->isPlaying());
  t = host->clock().now();
  wait(1.5);
  EXPECT_TRUE(beatTimes(t).empty());

  host->session().terminate();
  const auto saved = SettingsFile::read(getSettingsFilePath());
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)[kSettingMetronomeBPM].integerValue(), 90);
  EXPECT_EQ((*saved)[kGeneralLastUsedTool].integerValue(), kToolMetronome);
}

}  // namespace
