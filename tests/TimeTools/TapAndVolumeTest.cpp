// The tap-tempo button as a finger uses it (what it stores, writes, posts and plays, and the wheel
// turning to the tapped tempo), and the volume control's layout and thumb position.
#include <string>
#include <vector>

#include "App/EventNames.h"
#include "MetronomeTestSupport.h"
#include "Support/Pictures.h"
#include "TimeTools/MetronomeVolumeControl.h"
#include "TimeTools/MetronomeWheelView.h"
#include "TimeTools/TapView.h"
#include "TimeTools/WheelScale.h"

namespace {

using namespace metrotest;

// Places real views on a booted screen and touches them at chosen intervals of the clock, then
// checks the stored tempo, the notifications, the sounds and the wheel. A tempo needs four taps,
// that is three intervals, so the tests look at the state before and after the fourth.
class TapViewTest : public MetronomePartTest {
 protected:
  void makeTap() {
    const gfx::Size face = TapView::faceSize();
    tapView = ui::make<TapView>(gfx::Rect(40, 500, face.width, face.height));
    place(tapView);
  }
  // Waits between taps but not before the first or after the last: four taps at 0.5 s span 1.5 s.
  // A caller who goes on with the same series must add the next wait itself.
  void tapEvery(double seconds, int taps) {
    for (int i = 0; i < taps; ++i) {
      if (i > 0) wait(seconds);
      tap(*tapView);
    }
  }
  std::shared_ptr<TapView> tapView;
};

TEST_F(TapViewTest, FourthTapStoresWritesAndAnnouncesInOrder) {
  // Starts from a tempo other than the tapped one, so that a store by an early tap would be
  // noticed.
  gGlobalInfo.set(kSettingMetronomeBPM, 60);
  makeTap();
  std::vector<std::string> posts;
  auto s1 = core::NotificationCenter::defaultCenter().addObserver(
      kNotifyUpdateWhenFinishRotateWheel, [&](const core::Notification&) {
        posts.push_back("update");
        // The file is written before anyone hears of the tempo.
        EXPECT_EQ(settingsOnDisk()[kSettingMetronomeBPM], gGlobalInfo[kSettingMetronomeBPM]);
      });
  auto s2 = core::NotificationCenter::defaultCenter().addObserver(
      kNotifyTapFinished, [&](const core::Notification&) { posts.push_back("finished"); });
  // Three taps give two intervals, too few for a tempo: nothing is posted and 60 stays.
  tapEvery(0.5, 3);
  EXPECT_TRUE(posts.empty());
  EXPECT_EQ(gGlobalInfo[kSettingMetronomeBPM].intValue(), 60);
  wait(0.5);
  tap(*tapView);
  // Intervals of 0.5 s make 60 / 0.5 = 120 beats per minute.
  EXPECT_EQ(gGlobalInfo[kSettingMetronomeBPM], core::Value(120));
  EXPECT_EQ(posts, (std::vector<std::string>{"update", "finished"}));
}

TEST_F(TapViewTest, ClicksWithSoundsOnAndHighlightsWhileDown) {
  struct Case {
    bool sounds;
    int clicks;
  } cases[] = {{true, 4}, {false, 0}};
  for (const Case& c : cases) {
    makeTap();
    setSounds(c.sounds);
    // Effects add up over both rounds, so each round counts from where it began.
    const int before = effectCount(kOK);
    // A tap every 0.25 s would be 240 beats per minute; the tempo stops at its upper limit of 208.
    tapEvery(0.25, 4);
    EXPECT_EQ(effectCount(kOK) - before, c.clicks);
    // Tempo logic is the same either way.
    EXPECT_EQ(gGlobalInfo[kSettingMetronomeBPM].intValue(), 208) << c.sounds;
    // This extra touch comes after the clicks were counted, so it does not disturb the expected
    // four or none.
    down(middleOf(*tapView));
    EXPECT_TRUE(tapView->fakeButton().isHighlighted());
    up(middleOf(*tapView));
    EXPECT_FALSE(tapView->fakeButton().isHighlighted());
    // The next round puts a new button in the same place, so the old one has to leave the screen
    // first.
    tapView->removeFromSuperview();
  }
}

TEST_F(TapViewTest, HoldingTheFingerDownChangesNothing) {
  makeTap();
  tapEvery(0.5, 3);
  wait(0.5);
  // The fourth touch counts as it goes down: 120 is already stored before the finger lifts. The
  // moves over the next 2.5 s and the lift must not alter it.
  down(middleOf(*tapView));
  for (int i = 0; i < 5; ++i) {
    wait(0.5);
    move(middleOf(*tapView));
  }
  EXPECT_EQ(gGlobalInfo[kSettingMetronomeBPM], core::Value(120));
  up(middleOf(*tapView));
  EXPECT_EQ(gGlobalInfo[kSettingMetronomeBPM], core::Value(120));
}

TEST_F(TapViewTest, TheWheelTurnsToTheTappedTempo) {
  gGlobalInfo.set(kSettingMetronomeBPM, 60);
  // The wheel is given its starting angle before it is built, so the turn begins from a known
  // place.
  gGlobalInfo.set(kSettingMetronomeLastAngleOfWheel, core::Value::real32(279));
  auto wheel = ui::make<MetronomeWheelView>(gfx::Rect(27.5f, 120, 320, 320));
  place(wheel);
  makeTap();
  tapEvery(0.5, 4);
  EXPECT_EQ(gGlobalInfo[kSettingMetronomeBPM].intValue(), 120);
  // From the left half to the right one: up to twelve o'clock first.
  EXPECT_TRUE(wheel->isTwoPhases());
  // Leaves time for both parts of the turn to end before the final angle is read.
  wait(1.0);
  EXPECT_NEAR(gGlobalInfo[kSettingMetronomeLastAngleOfWheel].doubleValue(), WheelScale::getAngleFromBPM(120), 1e-3);
}

// Adds nothing to the fixture but gives the volume tests a suite name of their own.
class VolumeControlTest : public MetronomePartTest {};

TEST_F(VolumeControlTest, SliderSitsBetweenTheIconsAndReportsItsThumb) {
  // Icons of a known size: 20 × 20.
  TempDir bundle;
  namespace fs = std::filesystem;
  std::error_code ec;
  // Links each entry of the test bundle into a private folder, so two icons can be exchanged there
  // without touching the shared bundle.
  for (const auto& e : fs::directory_iterator(ORVANTA_TEST_BUNDLE, ec))
    fs::create_symlink(e.path(), fs::path(bundle.path()) / e.path().filename(), ec);
  for (const char* name : {"metronome_volume_min", "metronome_volume_max"}) {
    // The link goes before the new picture is written; writing through it would change the file in
    // the shared bundle.
    fs::remove(fs::path(bundle.path()) / (std::string(name) + "_2x.png"), ec);
    testsupport::writePicture(bundle.path(), name, 20, 20, 0xffffffffu);
  }
  // Ends the app already running so that it can boot again on the altered bundle. The framework
  // calls TearDown once more after the test, so it has to bear a second call.
  TearDown();
  boot(bundle.path());

  auto holder = ui::make<ui::View>(gfx::Rect(30, 400, 300, 100));
  place(holder);
  auto control = ui::make<MetronomeVolumeControl>(gfx::Rect(50, 10, 200, 30));
  holder->addSubview(control);
  const gfx::Rect s = control->slider().frame();
  // The control is 200 wide and each icon takes 20, so the slider starts at 20, is 200 - 40 = 160
  // wide and ends at 180, where the right icon begins.
  EXPECT_FLOAT_EQ(s.origin.x, 20);
  EXPECT_FLOAT_EQ(s.size.width, 160);
  EXPECT_FLOAT_EQ(s.origin.y, control->trackView().frame().origin.y);
  EXPECT_FLOAT_EQ(s.size.height, 18);
  EXPECT_FLOAT_EQ(control->maxView().frame().origin.x, 180);
  EXPECT_FLOAT_EQ(control->minView().frame().origin.y, 4);

  struct Case {
    float value;
  } cases[] = {{0.0f}, {0.5f}, {1.0f}};
  // Lies below any position expected here, so the first value passes the check for a rising thumb.
  int previous = -1;
  for (const Case& c : cases) {
    control->slider().setValue(c.value);
    const int x = control->getThumbMidX();
    const ui::Slider& sl = control->slider();
    // The expected middle comes from the slider's own geometry, so the test does not depend on how
    // wide the thumb is.
    const gfx::Rect thumb = sl.thumbRectForBounds(sl.bounds(), sl.trackRectForBounds(sl.bounds()), c.value);
    // In the holder's coordinates: the control's x plus the slider's plus the thumb's middle.
    EXPECT_EQ(x, static_cast<int>(50 + 20 + thumb.midX())) << c.value;
    EXPECT_GT(x, previous);
    previous = x;
  }
  control->slider().setValue(0.5f);
  // At half the range the thumb's middle is half of 160, which gives 150. The holder's own x of 30
  // is not part of the sum.
  EXPECT_EQ(control->getThumbMidX(), 50 + 20 + 80);
}

}  // namespace
