// The teslameter in the running program: readings, alarm and recording on the virtual clock, its
// running states, the unit tap, the graph and scale it moves, and a phone without a magnetometer.
#include <cmath>
#include <fstream>
#include <numbers>

#include "App/EventNames.h"
#include "App/MenuView.h"
#include "App/SettingsFile.h"
#include "App/SettingsKeys.h"
#include "Common/LedScreenView.h"
#include "Platform/Core/Format.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Devices/LocationSimulator.h"
#include "Platform/Host/ViewTreeDump.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "SensorMeters/FakeScrollView.h"
#include "SensorMeters/MeterTestSupport.h"
#include "SensorMeters/MeterView.h"
#include "SensorMeters/TeslameterGraphView.h"
#include "SensorMeters/TeslameterHistory.h"
#include "SensorMeters/TeslameterIndexView.h"
#include "SensorMeters/TeslameterView.h"
#include "SensorMeters/ThresholdLineView.h"
#include "SensorMeters/ZoneScope.h"

namespace metertest {
namespace {

constexpr const char* kAlarm = "teslameter_alarm/Sound 4.wav";
// 2026-12-17 09:41:05.25 UTC.
constexpr double kMorning = 1797500465.25;

class TeslameterScreenTest : public MeterAppTest {
 protected:
  void choose(int tool) {
    gAppDelegate->menuView()->onOK(core::Value(tool));
    host->clock().advance(2.0);
    host->session().loop().runUntilIdle();
  }
  void start(bool magnetometer = true) {
    boot();
    location().setHeadingAvailable(magnetometer);
    choose(kToolTeslameter);
    ASSERT_NE(tesla(), nullptr);
  }
  TeslameterView* tesla() const {
    ui::ViewController* c = gAppDelegate ? gAppDelegate->toolController(kToolTeslameter) : nullptr;
    return c ? dynamic_cast<TeslameterView*>(c->view().get()) : nullptr;
  }
  dev::LocationSimulator& location() const { return *host->session().fakes().location; }
  // The field the magnetometer reads from now, and time for the heading and one reading.
  void field(double x, double y, double z) {
    location().setFieldOverride(dev::Vector3{x, y, z});
    wait(0.25);
  }
  bool alarmSounding() const {
    bool playing = false;
    for (const auto& e : audio().events()) {
      if (e.path.rfind("teslameter_alarm/", 0) != 0) continue;
      if (e.kind == dev::AudioEvent::Kind::Play) playing = true;
      if (e.kind == dev::AudioEvent::Kind::Stop) playing = false;
    }
    return playing;
  }
  std::vector<std::string> csvLines() const {
    std::ifstream in(tmp("TeslameterData.csv"));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  std::string shown() const {
    const TeslameterView& t = *tesla();
    return t.valueLabel().text() + " " + t.unitLabel().text() + " | " + t.xyzLabel(0).text() + " | " +
           t.xyzLabel(1).text() + " | " + t.xyzLabel(2).text();
  }
  void tapLed() {
    const gfx::Rect r = tesla()->ledFrameView()->convertRectToView(tesla()->ledFrameView()->bounds(), nullptr);
    run(core::format("tap %.1f %.1f", r.minX() + 10, r.midY()));
  }
};

TEST_F(TeslameterScreenTest, ReadingsShowInBothUnitsAndRecordTheirLines) {
  ZoneScope zone("UTC");
  start();
  TeslameterView& t = *tesla();
  EXPECT_TRUE(t.isRunning());
  EXPECT_TRUE(t.isTimerActive());
  EXPECT_FLOAT_EQ(static_cast<float>(t.timerInterval()), 0.2f);
  EXPECT_EQ(t.startStopImageName(), "teslameter_button_stop.png");
  field(12.34, -4.0, 38.9);
  EXPECT_EQ(shown(), "41.0 |T | X:   12.3 | Y:   -4.0 | Z:   38.9");

  // At a known moment: the lines worked out by hand (√1681.4856 = 41.006).
  host->clock().setWallTime(kMorning);
  t.displayData();
  EXPECT_EQ(csvLines().back(), "2026:12:17,09:41:5.250,12.3,-4.0,38.9,41.0,\xC2\xB5T");
  gGlobalInfo.set(kSettingTeslameterUnit, core::Value(1));
  host->clock().setWallTime(kMorning);
  t.displayData();
  EXPECT_EQ(csvLines().back(), "2026:12:17,09:41:5.250,123.4,-40.0,389.0,410.1,mG");
  EXPECT_EQ(shown(), "410.1 mG | X:   123.4 | Y:   -40.0 | Z:   389.0");
  EXPECT_EQ(csvLines().front(), "Date,Time,X-Axis,Y-Axis,Z-Axis,EMF,Unit");

  // A component of exactly 0 is a real reading: recorded like any other.
  gGlobalInfo.set(kSettingTeslameterUnit, core::Value(0));
  field(12, 0, 5);
  const std::string last = csvLines().back();
  const std::string zero = ",12.0,0.0,5.0,13.0,\xC2\xB5T";
  ASSERT_GT(last.size(), zero.size());
  EXPECT_EQ(last.substr(last.size() - zero.size()), zero) << last;
}

TEST_F(TeslameterScreenTest, TheAlarmFollowsEveryReadingFromTheThresholdUp) {
  start();
  struct Case {
    const char* what;
    double field;
    std::int64_t unit;
    bool enabled;
    const char* sound;
    bool veil, sounding;
  } cases[] = {
      {"equal to the threshold", 200, 0, true, "Sound 4.wav", true, true},
      {"0.1 below", 199.9, 0, true, "Sound 4.wav", false, false},
      {"in mG just under 2000", 199.99, 1, true, "Sound 4.wav", false, false},
      {"in mG at 2000", 200, 1, true, "Sound 4.wav", true, true},
      {"no sound: the veil alone", 250, 0, true, "No sound", true, false},
      {"alert off", 250, 0, false, "Sound 4.wav", false, false},
  };
  for (const auto& c : cases) {
    gGlobalInfo.set(kSettingTeslameterUnit, core::Value(c.unit));
    gGlobalInfo.set(kSettingTeslameterAlertEnable, core::Value(c.enabled));
    gGlobalInfo.set(kSettingTeslameterAlertSound, core::Value(c.sound));
    field(0, 0, 0);  // each case starts quiet
    EXPECT_FALSE(tesla()->isAlarming()) << c.what;
    field(0, 0, c.field);
    EXPECT_EQ(tesla()->isAlarming(), c.veil) << c.what;
    EXPECT_EQ(alarmSounding(), c.sounding) << c.what;
  }
  // The sound loops from the teslameter's own folder, whatever the effects switch says.
  gGlobalInfo.set(kGeneralSoundEnable, core::Value(false));
  gGlobalInfo.set(kSettingTeslameterAlertSound, core::Value("Sound 4.wav"));
  gGlobalInfo.set(kSettingTeslameterAlertEnable, core::Value(true));
  field(0, 0, 300);
  const auto plays = audio().events(dev::AudioEvent::Kind::Play);
  ASSERT_FALSE(plays.empty());
  EXPECT_EQ(plays.back().path, kAlarm);
  EXPECT_LT(plays.back().loops, 0);
  // The veil takes no touch: the start/stop button beneath it still stops the meter, and with
  // it the alarm at once.
  tap(*tesla()->startStopButton());
  EXPECT_FALSE(tesla()->isUserRunning());
  EXPECT_FALSE(tesla()->isAlarming());
  EXPECT_FALSE(alarmSounding());
}

TEST_F(TeslameterScreenTest, OnlyLiveHeadingsAreRecordedOrAlarmedOn) {
  start();
  TeslameterView& t = *tesla();
  location().setFieldOverride(dev::Vector3{0, 0, 250});
  // Restarted: until the first heading of this run has come in, nothing is recorded or alarms.
  t.pause();
  t.resume();
  const std::size_t lines = csvLines().size();
  t.displayData();
  EXPECT_EQ(csvLines().size(), lines);
  EXPECT_FALSE(t.isAlarming());
  wait(0.25);
  EXPECT_GT(csvLines().size(), lines);
  EXPECT_TRUE(t.isAlarming());

  // Access denied: the alert, then the repeated last heading is shown but not recorded and
  // raises no alarm, while the readings go on.
  run("heading-error 1\nwait 0.3");
  const std::string dump = host::dumpViewTree(window());
  EXPECT_NE(dump.find("Your location could not be determined."), std::string::npos) << dump;
  tapButton("OK");
  wait(1.0);
  EXPECT_FALSE(t.isAlarming());
  EXPECT_FALSE(alarmSounding());
  const std::size_t after = csvLines().size();
  const std::int32_t readings = TeslameterHistory::shared().count();
  wait(1.0);
  EXPECT_EQ(csvLines().size(), after);
  EXPECT_GT(TeslameterHistory::shared().count(), readings);
  EXPECT_EQ(t.valueLabel().text(), "250.0");
  EXPECT_TRUE(t.isTimerActive());
  // Other codes are ignored; the menu's pause and resume start the heading again.
  run("heading-error 2\nwait 0.3");
  tap(*t.menuButton());
  wait(2.0);
  choose(kToolTeslameter);
  wait(0.5);
  EXPECT_GT(csvLines().size(), after);
  EXPECT_TRUE(t.isAlarming());
}

TEST_F(TeslameterScreenTest, AUserStopHoldsAcrossTheMenuAndThePanel) {
  start();
  TeslameterView& t = *tesla();
  tap(*t.startStopButton());
  EXPECT_FALSE(t.isRunning());
  EXPECT_FALSE(t.isTimerActive());
  EXPECT_FALSE(t.locationManager()->isUpdatingHeading());
  EXPECT_EQ(t.startStopImageName(), "teslameter_button_start.png");
  const std::size_t lines = csvLines().size();
  for (int i = 0; i < 2; ++i) {
    tap(*t.menuButton());
    wait(2.0);
    choose(kToolTeslameter);
    EXPECT_EQ(tesla(), &t);
    EXPECT_FALSE(t.isRunning());
    tap(*t.graphView());
    wait(0.5);
    tapButton("Close");
    wait(1.0);
    EXPECT_FALSE(t.isRunning());
  }
  EXPECT_EQ(csvLines().size(), lines);
  tap(*t.startStopButton());
  EXPECT_TRUE(t.isRunning());
  wait(1.0);
  EXPECT_GT(csvLines().size(), lines);
  // A running meter pauses under the panel and resumes with "Close".
  tap(*t.graphView());
  wait(0.5);
  EXPECT_FALSE(t.isTimerActive());
  tapButton("Close");
  wait(0.5);
  EXPECT_TRUE(t.isTimerActive());
}

TEST_F(TeslameterScreenTest, TheUnitTapWritesTheFileAtOnceAndTheLedsFollowAtTheNextReading) {
  start();
  TeslameterView& t = *tesla();
  field(12.34, -4.0, 38.9);
  tap(*t.startStopButton());  // stopped: the scales still change at once
  const auto saved = [] {
    const auto v = core::PropertyList::parseFile(getSettingsFilePath());
    return v ? (*v)[kSettingTeslameterUnit].integerValue() : -1;
  };
  // Beside the LED screen: nothing.
  const gfx::Rect led = t.ledFrameView()->convertRectToView(t.ledFrameView()->bounds(), nullptr);
  run(core::format("tap %.1f %.1f", led.maxX() + 4, led.midY()));
  EXPECT_EQ(gGlobalInfo[kSettingTeslameterUnit].integerValue(), 0);
  tapLed();
  EXPECT_EQ(gGlobalInfo[kSettingTeslameterUnit].integerValue(), 1);
  EXPECT_EQ(saved(), 1);
  EXPECT_EQ(t.indexView()->shownText().value_or("").substr(0, 12), "0 200 400 60");
  EXPECT_EQ(t.fakeScrollView()->frontStrip().label(10).text().size() >= 3, true);
  EXPECT_EQ(t.valueLabel().text(), "41.0");  // the LEDs wait for a reading
  tap(*t.startStopButton());
  wait(0.25);
  EXPECT_EQ(t.valueLabel().text(), "410.1");
  EXPECT_EQ(t.unitLabel().text(), "mG");
  tapLed();
  EXPECT_EQ(saved(), 0);
  EXPECT_EQ(t.indexView()->shownText().value_or("").substr(0, 8), "0 20 40 ");
}

TEST_F(TeslameterScreenTest, TheFirstReadingLeavesTheScaleStillAndTheNextOnesGlide) {
  boot();
  location().setFieldOverride(dev::Vector3{0, 0, 45});
  gAppDelegate->menuView()->onOK(core::Value(kToolTeslameter));
  run("wait 0.25");
  ASSERT_NE(tesla(), nullptr);
  FakeScrollView& scale = *tesla()->fakeScrollView();
  ASSERT_EQ(TeslameterHistory::shared().count(), 1);
  EXPECT_EQ(scale.firstView().frame().minX(), 0);
  EXPECT_EQ(scale.secondView().frame().minX(), TeslameterSlide::kSecondStripStartX);
  wait(0.2);
  EXPECT_FLOAT_EQ(scale.firstView().frame().minX(), scale.pointerOffset() + 10 * (0 - 45));
  // 45 µT now sits under the pointer, the pointer over the scale's middle.
  const float pointerInScale = scale.pointerOffset();
  EXPECT_FLOAT_EQ(pointerInScale, scale.bounds().size.width / 2);
  // Out of the band: the second strip takes over around 250.
  field(0, 0, 253);
  EXPECT_EQ(&scale.frontStrip(), &scale.secondView());
  EXPECT_EQ(scale.secondView().middleValue(), 250);
  EXPECT_EQ(scale.band(), (TeslameterSlide::Band{170, 330}));
  EXPECT_EQ(scale.secondView().label(0).text(), "150");
  EXPECT_FLOAT_EQ(scale.firstView().frame().minX(), TeslameterSlide::kParkedX);
}

TEST_F(TeslameterScreenTest, TheGraphStepsGridAndThresholdLine) {
  start();
  TeslameterView& t = *tesla();
  TeslameterGraphView& g = *t.graphView();
  const double width = g.bounds().size.width;
  EXPECT_NEAR(TeslameterHistory::shared().step(), width / 30 * 0.2, 1e-6);
  EXPECT_EQ(g.getGridHeight(), 32);  // twice the 16-point grid picture
  // The frequency changes on the settings page: the step follows at once, the timer at resume.
  gGlobalInfo.set(kSettingTeslameterSensitivity, core::Value::real32(0.5f));
  core::NotificationCenter::defaultCenter().post(kNotifyTeslameterSensitivityChanged);
  EXPECT_NEAR(TeslameterHistory::shared().step(), width / 30 * 0.5, 1e-6);
  EXPECT_FLOAT_EQ(static_cast<float>(t.timerInterval()), 0.2f);
  t.pause();
  t.resume();
  EXPECT_FLOAT_EQ(static_cast<float>(t.timerInterval()), 0.5f);

  // The newest point stands at the scale strip's left edge; the grid drifts with it.
  wait(1.0);
  const TeslameterHistory& h = TeslameterHistory::shared();
  EXPECT_FLOAT_EQ(static_cast<float>(h.x(0)), g.frame().size.width - t.indexView()->frame().size.width);
  const float gridX = t.caroView()->frame().minX();
  wait(0.5);
  EXPECT_NEAR(t.caroView()->frame().minX(), gridX - h.step(), 1e-3);
  EXPECT_EQ(t.caroView()->frame().size.width, 1200);
  // More than 500 points from its start it jumps back to 10.
  gfx::Rect f = t.caroView()->frame();
  f.origin.x = -491;
  t.caroView()->setFrame(f);
  t.moveCaroView();
  EXPECT_EQ(t.caroView()->frame().minX(), 10);

  // The line for 200 µT lies ten cells above the bottom.
  ASSERT_NE(t.thresholdLine(), nullptr);
  EXPECT_EQ(t.thresholdLine()->frame().minY(), std::round(g.bounds().maxY() - 10 * 32));
  EXPECT_EQ(t.thresholdLine()->label().text(), " Alert threshold");
  gGlobalInfo.set(kSettingTeslameterAlertThreshold, core::Value::real32(100));
  core::NotificationCenter::defaultCenter().post(kNotifyUpdateSettingsChanged);
  EXPECT_EQ(t.thresholdLine()->frame().minY(), std::round(g.bounds().maxY() - 5 * 32));
  // A stored threshold that is not a number hides the line instead of placing it nowhere.
  gGlobalInfo.set(kSettingTeslameterAlertThreshold, core::Value(std::nan("")));
  core::NotificationCenter::defaultCenter().post(kNotifyUpdateSettingsChanged);
  EXPECT_LT(t.thresholdLine()->frame().maxY(), 1);
  gGlobalInfo.set(kSettingTeslameterAlertThreshold, core::Value::real32(100));

  // Alert switched off: the line and the veil go. (Readings now come every 0.5 s.)
  field(0, 0, 150);
  wait(0.5);
  ASSERT_TRUE(t.isAlarming());
  gGlobalInfo.set(kSettingTeslameterAlertEnable, core::Value(false));
  core::NotificationCenter::defaultCenter().post(kNotifyUpdateSettingsChanged);
  EXPECT_EQ(t.thresholdLine(), nullptr);
  EXPECT_EQ(t.alertView(), nullptr);

  // Clearing (stopped, so nothing comes in after it) empties the history and starts a new file;
  // the grid stays where it is.
  tap(*t.startStopButton());
  tap(g);
  wait(0.5);
  tapButton("Clear Graph");
  wait(1.0);
  const float gridBefore = t.caroView()->frame().minX();
  tapButton("OK");
  wait(1.0);
  EXPECT_FALSE(t.isRunning());
  EXPECT_EQ(TeslameterHistory::shared().count(), 0);
  EXPECT_EQ(csvLines(), std::vector<std::string>{"Date,Time,X-Axis,Y-Axis,Z-Axis,EMF,Unit"});
  EXPECT_EQ(t.caroView()->frame().minX(), gridBefore);
}

TEST_F(TeslameterScreenTest, WithoutAMagnetometerItSaysSoAndNothingRuns) {
  start(/*magnetometer=*/false);
  TeslameterView& t = *tesla();
  EXPECT_FALSE(t.isMagnetometerAvailable());
  EXPECT_FALSE(t.isRunning());
  EXPECT_FALSE(t.isTimerActive());
  EXPECT_EQ(t.locationManager(), nullptr);
  ASSERT_NE(t.unsupportedAlertLabel(), nullptr);
  EXPECT_EQ(t.unsupportedAlertLabel()->text(), "Your device does not have a magnetometer!");
  EXPECT_EQ(shown(), "NA |T | X: NA | Y: NA | Z: NA");
  EXPECT_FALSE(t.startStopButton()->isUserInteractionEnabled());
  t.onStartStop();
  EXPECT_EQ(t.startStopImageName(), "teslameter_button_start.png");
  tapLed();
  EXPECT_EQ(gGlobalInfo[kSettingTeslameterUnit].integerValue(), 0);
  tap(*t.graphView());
  wait(0.5);
  EXPECT_EQ(t.exporter().actionPanel(), nullptr);
  tap(*t.menuButton());
  wait(2.0);
  choose(kToolTeslameter);
  wait(1.0);
  EXPECT_FALSE(t.isTimerActive());
  EXPECT_EQ(csvLines(), std::vector<std::string>{"Date,Time,X-Axis,Y-Axis,Z-Axis,EMF,Unit"});
}

TEST_F(TeslameterScreenTest, ItTurnsUpsideDownAndHelpsWithFourTips) {
  boot();
  gGlobalInfo.set(kGeneralShowHelp, core::Value(true));
  choose(kToolTeslameter);
  TeslameterView& t = *tesla();
  int tips = 0;
  for (const auto& v : t.layoutView()->subviews()) tips += v->tag() >= 9981 && v->tag() <= 9984;
  EXPECT_EQ(tips, 4);
  core::NotificationCenter::defaultCenter().post(kNotifyHideHelp);
  tips = 0;
  for (const auto& v : t.layoutView()->subviews()) tips += v->tag() >= 9981 && v->tag() <= 9990;
  EXPECT_EQ(tips, 0);
  run("orientation 2\nwait 1");
  EXPECT_EQ(t.orientation(), core::DeviceOrientation::PortraitUpsideDown);
  EXPECT_NEAR(std::atan2(t.transform().b, t.transform().a), std::numbers::pi, 1e-6);
  run("orientation 3\nwait 1");
  EXPECT_EQ(t.orientation(), core::DeviceOrientation::PortraitUpsideDown);
  run("orientation 1\nwait 1");
  EXPECT_NEAR(t.transform().b, 0, 1e-6);
}

}  // namespace
}  // namespace metertest
