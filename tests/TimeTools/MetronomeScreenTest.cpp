// The metronome's screen booted headless, reached through the menu, on the virtual clock: the
// engine's start, pause and resume, the number pad, the four popups while playing, the lock and
// modal states, help, sounds, hostile stored values and the layout.
#include <algorithm>
#include <cmath>

#include "App/EventNames.h"
#include "App/SettingsKeys.h"
#include "Common/DotHoleScreenView.h"
#include "Common/LedReadout.h"
#include "Common/LedScreenView.h"
#include "Common/NinePatchImageView.h"
#include "Common/TooltipView.h"
#include "Common/UILabel_VerticalAlignmentSupported.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Devices/FakeAudioStream.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Slider.h"
#include "TimeToolsTestSupport.h"
#include "TimeTools/FractionLabel.h"
#include "TimeTools/MeterListView.h"
#include "TimeTools/MetronomeFlashView.h"
#include "TimeTools/MetronomeView.h"
#include "TimeTools/MetronomeVolumeControl.h"
#include "TimeTools/MetronomeWheelView.h"
#include "TimeTools/SubdivisionListView.h"
#include "TimeTools/TapView.h"

namespace {

struct Beat {
  double time;
  std::string file;
};

class MetronomeScreenTest : public timetest::TimeToolsScreenTest {
 protected:
  void SetUp() override {
    boot();
    choose(kToolMetronome);
    ASSERT_NE(m(), nullptr);
    audio().clearEvents();
  }
  MetronomeView* m() const {
    ui::ViewController* c = gAppDelegate ? gAppDelegate->toolController(kToolMetronome) : nullptr;
    return c && c->isViewLoaded() ? dynamic_cast<MetronomeView*>(c->view().get()) : nullptr;
  }
  // Every beat the stream has sounded so far, with its time on the main clock.
  std::vector<Beat> beats() const {
    dev::FakeAudioStream& stream = *host->session().fakes().stream;
    const double rate = stream.sampleRate();
    const double origin = now() - static_cast<double>(stream.heardFrame()) / rate;
    std::vector<Beat> out;
    for (const auto& b : stream.beats()) {
      out.push_back({origin + static_cast<double>(b.frame) / rate, b.path.substr(b.path.rfind('/') + 1)});
    }
    return out;
  }
  std::vector<Beat> beatsSince(double t) const {
    std::vector<Beat> out;
    for (const Beat& b : beats()) {
      if (b.time >= t - 1e-6) out.push_back(b);
    }
    return out;
  }
  double now() const { return host->clock().now(); }
  // Lets the stream play a moment, so a tick due at once has been heard.
  void hear() { wait(0.05); }
  // The one lit beat node, −1 when none.
  int litBeat() const {
    int lit = -1;
    for (int i = 0; i < MetronomeView::kBeatNodeCount; ++i) {
      if (m()->beatNode(i)->isHighlighted()) {
        EXPECT_EQ(lit, -1) << "two lit nodes";
        lit = i;
      }
    }
    return lit;
  }
  void startStop() { tap(*m()->startStopButton()); }
  void setPattern(const char* meter, const char* note, const char* sub, int bpm) {
    gGlobalInfo.set(kSettingMetronomeMeter, meter);
    gGlobalInfo.set(kSettingMetronomeSubBeat, note);
    gGlobalInfo.set(kSettingMetronomeSubdivision, sub);
    gGlobalInfo.set(kSettingMetronomeBPM, bpm);
    m()->updateScreen();
  }
  void key(const std::string& title) {
    NumpadView* pad = m()->numpadView();
    ASSERT_NE(pad, nullptr);
    for (const auto& v : pad->subviews()) {
      auto* b = dynamic_cast<ui::Button*>(v.get());
      if (b && b->titleForState(ui::ControlStates::Normal) == title) {
        tap(*b);
        wait(0.05);
        return;
      }
    }
    FAIL() << "no key " << title;
  }
  void openPad() {
    tap(*m()->ledFrameView());
    wait(0.6);
  }
  std::string shownTempo() const { return m()->label(1)->text(); }
  core::Value onDisk() const {
    return core::PropertyList::parseFile(getSettingsFilePath()).value_or(core::Value());
  }
  void tapRow(ui::TableView& table, int row) {
    table.layoutIfNeeded();
    table.scrollToRowAtIndexPath(ui::IndexPath::forRow(row, 0), ui::TableViewScrollPosition::Middle, false);
    table.layoutIfNeeded();
    const gfx::Rect r = table.rectForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
    const gfx::Point p = table.convertPointToView({r.midX(), r.midY()}, nullptr);
    run("tap " + std::to_string(p.x) + " " + std::to_string(p.y));
  }
  // A point on the popup's veil, far from its box.
  void tapVeil() { run("tap 187 650"); }
  int effects(const char* path) const {
    int n = 0;
    for (const auto& e : audio().events(dev::AudioEvent::Kind::Effect)) n += e.path == path;
    return n;
  }
};

TEST_F(MetronomeScreenTest, PauseResumesWhereTheBarStoodAndStopStartsOver) {
  setPattern("4", "4", "1", 120);
  const double t0 = now();
  startStop();
  wait(0.6);
  // First, then main: the bar stands at its third beat.
  std::vector<Beat> b = beatsSince(t0);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].file, "Wood 6.wav");
  EXPECT_EQ(b[1].file, "Wood 5.wav");
  EXPECT_NEAR(b[1].time - b[0].time, 0.5, 1e-6);
  EXPECT_EQ(litBeat(), 1);

  m()->pause();
  EXPECT_TRUE(m()->isPlaying());
  EXPECT_EQ(m()->startStopImageName(), "metronome_button_start.png");
  const double paused = now();
  wait(2);
  EXPECT_TRUE(beatsSince(paused).empty());

  const double resumed = now();
  m()->resume();
  hear();
  b = beatsSince(resumed);
  ASSERT_EQ(b.size(), 1u) << "an immediate tick";
  EXPECT_EQ(b[0].file, "Wood 5.wav");
  EXPECT_EQ(litBeat(), 2);
  wait(0.6);
  EXPECT_EQ(litBeat(), 3);

  // Stop darkens every node and puts the bar back; start begins with the first beat at once.
  startStop();
  EXPECT_FALSE(m()->isPlaying());
  EXPECT_EQ(litBeat(), -1);
  EXPECT_EQ(m()->beatCount(), 0);
  EXPECT_EQ(m()->blinkNodeView(1)->alpha(), 0);
  const double started = now();
  startStop();
  hear();
  b = beatsSince(started);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].file, "Wood 6.wav");
  EXPECT_EQ(litBeat(), 0);
}

TEST_F(MetronomeScreenTest, StartAndStopSoundsAndTheSettingsFile) {
  gGlobalInfo.set(kGeneralSoundEnable, true);
  gGlobalInfo.set(kSettingMetronomeBPM, 96);
  startStop();
  hear();
  EXPECT_EQ(effects("soundfx/beep.wav"), 0) << "start plays no interface sound";
  EXPECT_EQ(onDisk()[kSettingMetronomeBPM].integerValue(), 96);
  EXPECT_EQ(beats().size(), 1u);
  wait(1);
  gGlobalInfo.set(kSettingMetronomeBPM, 100);
  startStop();
  EXPECT_EQ(effects("soundfx/beep.wav"), 1);
  EXPECT_EQ(onDisk()[kSettingMetronomeBPM].integerValue(), 100);
  const double stopped = now();
  wait(2);
  EXPECT_TRUE(beatsSince(stopped).empty());
}

TEST_F(MetronomeScreenTest, AResumeWithThePadOpenLeavesOneGrid) {
  setPattern("4", "4", "1", 120);
  startStop();
  wait(0.2);
  openPad();
  ASSERT_NE(m()->numpadView(), nullptr);
  const double opened = now();
  // The menu opened over the pad and closed again: the shell resumes the tool.
  m()->resume();
  wait(1);
  EXPECT_TRUE(beatsSince(opened).empty()) << "the pad holds the engine";
  key("Done");
  wait(0.6);
  ASSERT_EQ(m()->numpadView(), nullptr);
  const double closed = now();
  wait(2);
  // One grid at 120: a tick every half second, never two at once.
  const std::vector<Beat> b = beatsSince(closed);
  ASSERT_EQ(b.size(), 4u);
  for (std::size_t i = 1; i < b.size(); ++i) EXPECT_NEAR(b[i].time - b[i - 1].time, 0.5, 1e-6);
}

TEST_F(MetronomeScreenTest, TheNumberPad) {
  struct Case {
    std::vector<std::string> keys;
    std::vector<std::string> shownAfterEach;
    int stored;
    const char* label;
  } cases[] = {
      {{"9", "0", "Done"}, {"9", "90"}, 90, "90"},
      {{"3", "0", "0", "Done"}, {"3", "30", "30"}, 132, "132"},  // 30 is below the scale: reverts
      {{"Done"}, {}, 132, "132"},
      {{"C", "Done"}, {"0"}, 132, "132"},
  };
  for (const Case& c : cases) {
    // In memory only, so a write shows on disk.
    gGlobalInfo.set(kSettingMetronomeBPM, 132);
    m()->changeBPM();
    openPad();
    ASSERT_NE(m()->numpadView(), nullptr);
    EXPECT_EQ(m()->label(1)->backgroundColor(), LedReadout::kTextColor);
    int finished = 0;
    auto sub = core::NotificationCenter::defaultCenter().addObserver(kNotifyTapFinished, [&](const core::Notification&) { ++finished; });
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      key(c.keys[i]);
      if (i < c.shownAfterEach.size()) {
        EXPECT_EQ(shownTempo(), c.shownAfterEach[i]) << c.keys[i];
      }
    }
    wait(0.6);
    EXPECT_EQ(m()->numpadView(), nullptr);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(gGlobalInfo[kSettingMetronomeBPM].integerValue(), c.stored);
    EXPECT_EQ(onDisk()[kSettingMetronomeBPM].integerValue(), c.stored);
    EXPECT_EQ(shownTempo(), c.label);
    EXPECT_EQ(m()->label(1)->backgroundColor(), gfx::Color::clear());
    // Every control is back.
    EXPECT_TRUE(m()->startStopButton()->isUserInteractionEnabled());
    EXPECT_TRUE(m()->ledFrameView()->isUserInteractionEnabled());
  }
}

TEST_F(MetronomeScreenTest, TypedTempoPlaysAtOnceWhenThePadCloses) {
  setPattern("3", "4", "1", 120);
  startStop();
  wait(0.2);
  openPad();
  key("9");
  key("0");
  key("Done");
  wait(0.6);
  const double closed = now();
  wait(2);
  const std::vector<Beat> b = beatsSince(closed - 0.6);
  ASSERT_GE(b.size(), 3u);
  for (std::size_t i = 1; i < b.size(); ++i) EXPECT_NEAR(b[i].time - b[i - 1].time, 60.0 / 90, 1e-6);
}

TEST_F(MetronomeScreenTest, PopupsWhilePlaying) {
  setPattern("4", "4", "1", 120);
  startStop();
  wait(0.6);  // first and second beats heard

  // The time-signature list: the clicks stop; 7/8 starts a seven-beat bar from its first beat.
  tap(*m()->mainLedScreen());
  ASSERT_NE(m()->meterListPopup(), nullptr);
  double t = now();
  wait(1);
  EXPECT_TRUE(beatsSince(t).empty());
  const auto& list = MeterListView::meterList();
  const int row = static_cast<int>(std::find(list.begin(), list.end(), "7/4") - list.begin());
  t = now();
  tapRow(m()->meterListPopup()->tableView(), row);
  ASSERT_EQ(m()->meterListPopup(), nullptr);
  hear();
  std::vector<Beat> b = beatsSince(t);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].file, "Wood 6.wav");
  EXPECT_EQ(litBeat(), 0);
  for (int i = 0; i < MetronomeView::kBeatNodeCount; ++i) EXPECT_EQ(m()->beatNode(i)->isHidden(), i >= 7) << i;
  EXPECT_EQ(m()->meterLabel(0)->shownText(), "7");
  EXPECT_EQ(m()->meterLabel(1)->shownText(), "4");
  EXPECT_EQ(onDisk()[kSettingMetronomeMeter].stringValue(), "7");
  wait(0.6);  // beats 0 and 1 of the new bar

  // Dismissed on the veil: the clicks go on where they stopped.
  tap(*m()->mainLedScreen());
  ASSERT_NE(m()->meterListPopup(), nullptr);
  wait(0.3);
  t = now();
  tapVeil();
  EXPECT_EQ(m()->meterListPopup(), nullptr);
  hear();
  b = beatsSince(t);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].file, "Wood 5.wav");
  EXPECT_EQ(litBeat(), 2);

  // The subdivision list: two clicks per beat from the first beat.
  tap(*m()->subdivisionButton());
  ASSERT_NE(m()->subdivisionListPopup(), nullptr);
  wait(0.1);
  t = now();
  tapRow(m()->subdivisionListPopup()->tableView(), 1);
  EXPECT_EQ(m()->subdivisionListPopup(), nullptr);
  EXPECT_EQ(m()->subdivisionLabel()->text(), "n");
  EXPECT_EQ(m()->subdivisionButtonLabel()->text(), "n");
  wait(0.9);
  b = beatsSince(t);
  ASSERT_EQ(b.size(), 4u);
  EXPECT_NEAR(b[1].time - b[0].time, 0.25, 1e-6);

  // A setlist entry loads once: its tempo, from its first beat, one immediate tick.
  tap(*m()->loadButton());
  ASSERT_NE(m()->loadPopup(), nullptr);
  wait(0.5);
  tapRow(m()->loadPopup()->tableView(), 0);
  t = now();
  tap(m()->loadPopup()->button(LoadView::kLoadTag));
  EXPECT_EQ(m()->loadPopup(), nullptr);
  EXPECT_EQ(shownTempo(), "60");
  wait(2.5);
  b = beatsSince(t);
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0].file, "Wood 6.wav");
  EXPECT_NEAR(b[1].time - b[0].time, 1.0, 1e-6);

  // Saving changes nothing and resumes in place.
  tap(*m()->saveButton());
  ASSERT_NE(m()->savePopup(), nullptr);
  t = now();
  tap(m()->savePopup()->button(SaveView::kCancelTag));
  EXPECT_EQ(m()->savePopup(), nullptr);
  hear();
  EXPECT_EQ(beatsSince(t).size(), 1u);
}

TEST_F(MetronomeScreenTest, LockAndModalStates) {
  auto controls = [&] {
    MetronomeView& v = *m();
    return std::vector<std::pair<const char*, ui::View*>>{
        {"read-out", v.ledFrameView()},      {"save", v.saveButton()},        {"load", v.loadButton()},
        {"info", v.infoButton()},            {"main LED", v.mainLedScreen()}, {"subdivision", v.subdivisionButton()},
        {"wheel", v.wheelView()},            {"tap", v.tapButton()},          {"start/stop", v.startStopButton()},
        {"lock", v.lockButton()},            {"menu", v.menuButton()},        {"volume", v.volumeControl()},
    };
  };
  // Which controls take touches: unlocked, locked, with the pad open.
  const std::map<std::string, std::array<bool, 3>> expected = {
      {"read-out", {true, false, false}}, {"save", {true, false, false}},       {"load", {true, false, false}},
      {"info", {true, false, false}},     {"main LED", {true, false, false}},  {"subdivision", {true, false, false}},
      {"wheel", {true, false, false}},    {"tap", {true, false, false}},       {"start/stop", {true, true, false}},
      {"lock", {true, true, false}},      {"menu", {true, true, true}},        {"volume", {true, true, true}},
  };
  auto check = [&](int column, const char* state) {
    for (auto& [name, view] : controls()) {
      EXPECT_EQ(view->isUserInteractionEnabled(), expected.at(name)[static_cast<std::size_t>(column)]) << name << " " << state;
    }
  };
  check(0, "unlocked");
  tap(*m()->lockButton());
  EXPECT_TRUE(m()->isLocked());
  check(1, "locked");
  // Locked: the read-out, the main LED, the wheel and the tap do nothing; start/stop works.
  tap(*m()->ledFrameView());
  tap(*m()->mainLedScreen());
  EXPECT_EQ(m()->numpadView(), nullptr);
  EXPECT_EQ(m()->meterListPopup(), nullptr);
  for (int i = 0; i < 5; ++i) {
    tap(*m()->tapButton());
    wait(0.3);
  }
  EXPECT_EQ(gGlobalInfo[kSettingMetronomeBPM].integerValue(), 120);
  startStop();
  EXPECT_TRUE(m()->isPlaying());
  startStop();
  tap(*m()->lockButton());
  check(0, "unlocked again");
  openPad();
  check(2, "pad open");
  key("Done");
  wait(0.6);
  check(0, "pad closed");
}

TEST_F(MetronomeScreenTest, HelpTwiceAndTheVolumeBubble) {
  auto bubbles = [&] {
    int n = 0;
    for (const auto& v : m()->layoutView()->subviews()) n += dynamic_cast<TooltipView*>(v.get()) != nullptr;
    return n;
  };
  core::NotificationCenter::defaultCenter().post(kNotifyShowHelp);
  core::NotificationCenter::defaultCenter().post(kNotifyShowHelp);
  EXPECT_EQ(bubbles(), 10);
  // Each bubble is there once and wholly on the screen, the volume one over a loud slider too.
  const float W = m()->layoutView()->bounds().size.width;
  for (int tag = 9981; tag <= 9990; ++tag) {
    auto* tip = dynamic_cast<TooltipView*>(m()->layoutView()->viewWithTag(tag));
    ASSERT_NE(tip, nullptr) << tag;
    EXPECT_GE(tip->frame().minX(), 0) << tag;
    EXPECT_LE(tip->frame().maxX(), W) << tag;
  }
  ASSERT_NE(m()->volumeTooltip(), nullptr);
  ui::Slider& slider = m()->volumeControl()->slider();
  const gfx::Point before = m()->volumeTooltip()->getAnchorPosition();
  slider.setValue(0.2f);
  slider.sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
  const gfx::Point after = m()->volumeTooltip()->getAnchorPosition();
  EXPECT_LT(after.x, before.x - 50);
  EXPECT_FLOAT_EQ(after.y, before.y);
  EXPECT_FLOAT_EQ(onDisk()[kSettingMetronomeVolume].floatValue(), 0.2f);
  core::NotificationCenter::defaultCenter().post(kNotifyHideHelp);
  EXPECT_EQ(bubbles(), 0);
  EXPECT_EQ(m()->volumeTooltip(), nullptr);
  slider.setValue(0.9f);
  slider.sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
  EXPECT_FLOAT_EQ(gGlobalInfo[kSettingMetronomeVolume].floatValue(), 0.9f);
}

TEST_F(MetronomeScreenTest, WheelSamplesAtTheSameTempoAddNoClicks) {
  setPattern("4", "4", "1", 120);
  startStop();
  wait(0.2);
  const double t = now();
  // The same tempo again and again: no restart.
  for (int i = 0; i < 5; ++i) core::NotificationCenter::defaultCenter().post(kNotifyUpdateWhenFinishRotateWheel);
  EXPECT_TRUE(beatsSince(t).empty());
  wait(0.35);
  EXPECT_EQ(beatsSince(t).size(), 1u) << "the grid goes on";
  // A new tempo restarts with an immediate tick, counters kept.
  gGlobalInfo.set(kSettingMetronomeBPM, 60);
  const double changed = now();
  core::NotificationCenter::defaultCenter().post(kNotifyUpdateWhenFinishRotateWheel);
  EXPECT_EQ(shownTempo(), "60");
  wait(2.1);
  const std::vector<Beat> b = beatsSince(changed);
  ASSERT_EQ(b.size(), 3u);
  EXPECT_NEAR(b[0].time, changed, 1e-6);
  EXPECT_EQ(b[0].file, "Wood 5.wav");
  EXPECT_NEAR(b[1].time - b[0].time, 1.0, 1e-6);
}

TEST_F(MetronomeScreenTest, HostileStoredValuesAreReadClampedAndKept) {
  quit();
  // A hand-edited file: tempo as text, a meter and a subdivision out of range.
  boot();
  gGlobalInfo.set(kSettingMetronomeBPM, "abc");
  gGlobalInfo.set(kSettingMetronomeMeter, "20");
  gGlobalInfo.set(kSettingMetronomeSubdivision, "9");
  gGlobalInfo.set(kSettingMetronomeSubBeat, "5");
  gGlobalInfo.set(kSettingMetronomeVolume, core::Value(std::nan("")));
  choose(kToolMetronome);
  ASSERT_NE(m(), nullptr);
  EXPECT_EQ(shownTempo(), "40");
  EXPECT_EQ(m()->meterLabel(0)->text(), "=");
  EXPECT_EQ(m()->meterLabel(1)->text(), "D");
  EXPECT_EQ(m()->subdivisionLabel()->text(), "y");
  EXPECT_FLOAT_EQ(m()->volumeControl()->slider().value(), 1.0f);
  startStop();
  wait(1);
  EXPECT_NEAR(m()->subDuration(), 60.0f / (4 * 40), 1e-6);
  EXPECT_FALSE(beats().empty());
  // Reading never wrote back: the stored text stays until the user sets a tempo.
  EXPECT_EQ(gGlobalInfo[kSettingMetronomeBPM].stringValue(), "abc");
  EXPECT_EQ(gGlobalInfo[kSettingMetronomeMeter].stringValue(), "20");
}

TEST_F(MetronomeScreenTest, LayoutOfTheScreen) {
  MetronomeView& v = *m();
  // The top row and the read-out fill the width exactly when the gaps had to shrink.
  const float W = v.bounds().size.width;
  const float s = std::trunc(v.calculateButtonSpace());
  EXPECT_FLOAT_EQ(v.menuButton()->frame().maxX(), W - s);
  EXPECT_FLOAT_EQ(v.infoButton()->frame().maxX(), v.menuButton()->frame().minX() - s);
  EXPECT_FLOAT_EQ(v.lockButton()->frame().maxX(), v.saveButton()->frame().minX() - s);
  EXPECT_LE(v.ledFrameView()->frame().maxX(), v.lockButton()->frame().minX());
  // 13 beats stand evenly; the wheel is centred between the slider and the start button.
  setPattern("13", "8", "4", 120);
  EXPECT_EQ(v.meterLabel(0)->text(), "=");
  EXPECT_EQ(v.meterLabel(1)->text(), "F");
  std::vector<float> gaps;
  for (int i = 1; i < 13; ++i) gaps.push_back(v.beatNode(i)->frame().minX() - v.beatNode(i - 1)->frame().maxX());
  for (float g : gaps) EXPECT_NEAR(g, gaps[0], 1e-3);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(v.subdivisionNode(i)->isHidden());
  for (int i = 4; i < 8; ++i) EXPECT_TRUE(v.subdivisionNode(i)->isHidden());
  EXPECT_EQ(v.subdivisionButtonLabel()->frame().origin, gfx::Point(0, -3));
  const float top = v.volumeControl()->frame().maxY(), bottom = v.startStopButton()->frame().maxY();
  EXPECT_NEAR(v.wheelView()->frame().midY(), (top + bottom) / 2, 0.5);
  // A meter of one: one node, its blink view over it.
  setPattern("1", "4", "1", 120);
  EXPECT_FALSE(v.beatNode(0)->isHidden());
  EXPECT_TRUE(v.beatNode(1)->isHidden());
  EXPECT_FALSE(v.blinkNodeView(0)->isHidden());
  EXPECT_EQ(v.blinkNodeView(0)->frame(), v.beatNode(0)->frame());
}

TEST_F(MetronomeScreenTest, FlashAndTheUpsideDownTurn) {
  setPattern("3", "4", "1", 120);
  ASSERT_NE(m()->flashView(), nullptr);
  EXPECT_TRUE(m()->flashView()->isHidden());
  startStop();
  hear();
  EXPECT_FALSE(m()->flashView()->isHidden());
  EXPECT_EQ(m()->subviews().back().get(), m()->flashView());
  startStop();
  EXPECT_TRUE(m()->flashView()->isHidden());
  // Switched off on the settings page: the overlay goes; on: a hidden one comes back.
  gGlobalInfo.set(kSettingMetronomeFlashEnable, false);
  core::NotificationCenter::defaultCenter().post(kNotifyUpdateFlashState);
  EXPECT_EQ(m()->flashView(), nullptr);
  gGlobalInfo.set(kSettingMetronomeFlashEnable, true);
  core::NotificationCenter::defaultCenter().post(kNotifyUpdateFlashState);
  ASSERT_NE(m()->flashView(), nullptr);
  EXPECT_TRUE(m()->flashView()->isHidden());

  run("orientation 2\nwait 0.6");
  EXPECT_NEAR(std::abs(m()->transform().b), 0, 1e-5);
  EXPECT_NEAR(m()->transform().a, -1, 1e-5);
  run("orientation 3\nwait 0.6");
  EXPECT_NEAR(m()->transform().a, -1, 1e-5) << "landscape changes nothing";
  run("orientation 1\nwait 0.6");
  EXPECT_NEAR(m()->transform().a, 1, 1e-5);
}

}  // namespace
