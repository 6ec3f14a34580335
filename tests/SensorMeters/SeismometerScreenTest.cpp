// The seismometer through the real menu: sampling, pen, alarm and countdown on the virtual
// clock, browsing, and the recording mailed from the graph.
#include <minizip/unzip.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "App/MenuView.h"
#include "Platform/Host/ViewTreeDump.h"
#include "App/SettingsKeys.h"
#include "Platform/Core/Format.h"
#include "SensorMeters/AlarmLineView.h"
#include "SensorMeters/CountDownClockView.h"
#include "SensorMeters/GraphView.h"
#include "SensorMeters/KXMultiStateButton.h"
#include "SensorMeters/MeterTestSupport.h"
#include "SensorMeters/SeismometerSettings.h"
#include "SensorMeters/SeismometerTraceValue.h"
#include "SensorMeters/SeismometerView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/MailComposeViewController.h"

namespace metertest {
namespace {

constexpr const char* kWriting = "seismometer/writing.wav";

class SeismometerScreenTest : public MeterAppTest {
 protected:
  void choose(int tool) {
    gAppDelegate->menuView()->onOK(core::Value(tool));
    host->clock().advance(2.0);
    host->session().loop().runUntilIdle();
  }
  void start(bool mailAccount = true) {
    boot(mailAccount);
    choose(kToolSeismometer);
    ASSERT_NE(seismo(), nullptr);
  }
  SeismometerView* seismo() const {
    ui::ViewController* c = gAppDelegate ? gAppDelegate->toolController(kToolSeismometer) : nullptr;
    return c ? dynamic_cast<SeismometerView*>(c->view().get()) : nullptr;
  }
  // Whether the pen's looping track is playing, from the last play or stop of it.
  bool penSounding() const {
    bool playing = false;
    for (const auto& e : audio().events()) {
      if (e.path != kWriting) continue;
      if (e.kind == dev::AudioEvent::Kind::Play) playing = true;
      if (e.kind == dev::AudioEvent::Kind::Stop) playing = false;
    }
    return playing;
  }
  bool alarmSounding() const {
    bool playing = false;
    for (const auto& e : audio().events()) {
      if (e.path.rfind("seismometer/seismometer_alarm/", 0) != 0) continue;
      if (e.kind == dev::AudioEvent::Kind::Play) playing = true;
      if (e.kind == dev::AudioEvent::Kind::Stop) playing = false;
    }
    return playing;
  }
  std::vector<std::string> csvLines() const {
    std::ifstream in(tmp("SeismometerData.csv"));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  // A sample whose trace value is exactly `v` points (one axis, linear scale), or, with
  // direction +1, the smallest above it: the axis value steps through the floats next to v / k.
  AccelerationRecord sampleAt(float v, int direction) const {
    AccelerationRecord r;
    r.monitor = 1;
    float x = static_cast<float>(v / SeismometerTraceValue::kPointsPerG);
    auto value = [&](float f) {
      r.x = f;
      return SeismometerTraceValue::calculate(r, false);
    };
    for (int i = 0; i < 64 && value(x) != v; ++i) x = std::nextafter(x, value(x) < v ? 1.0f : -1.0f);
    EXPECT_EQ(value(x), v);
    if (direction > 0) {
      while (value(x) <= v) x = std::nextafter(x, 1.0f);
    }
    r.x = x;
    return r;
  }
};

TEST_F(SeismometerScreenTest, ItRecordsTheRawSamplesAndTracesTheSettledOnes) {
  start();
  SeismometerView& s = *seismo();
  EXPECT_TRUE(s.isRunning());
  EXPECT_TRUE(s.motionManager()->isAccelerometerActive());
  EXPECT_NEAR(s.motionManager()->accelerometerUpdateInterval(), 1.0 / 30, 1e-9);
  EXPECT_EQ(s.startStopImageName(), "seismometer_button_pause.png");
  wait(1.0);
  const auto lines = csvLines();
  ASSERT_GE(lines.size(), 29u);
  EXPECT_EQ(lines[0], "Date,Time,X-Axis,Y-Axis,Z-Axis");
  // Flat on the table: the raw gravity in the file, a settled trace near the centre.
  EXPECT_NE(lines[1].find(",0.000,0.000,-1.000"), std::string::npos) << lines[1];
  EXPECT_EQ(s.graphView()->history().curPointer(), static_cast<int>(lines.size()) - 1 - 11);
  EXPECT_TRUE(s.isPenDown());
  EXPECT_FLOAT_EQ(s.laser()->alpha(), 1);
}

TEST_F(SeismometerScreenTest, TheAlarmCountsDownArmsAndRingsOnlyAboveItsBand) {
  start();
  SeismometerView& s = *seismo();
  tap(*s.alarmButton());
  EXPECT_TRUE(gGlobalInfo[kSettingSeismometerAlarmEnable].boolValue());
  EXPECT_EQ(s.alarmImageName(), "button_alarm_on.png");
  ASSERT_NE(s.alarmLine(), nullptr);
  for (const char* shown : {"3", "2", "1", "0"}) {
    ASSERT_NE(s.countdown(), nullptr);
    EXPECT_EQ(s.countdown()->shownReading(), shown);
    EXPECT_FALSE(s.isAlarmArmed());
    wait(1.0);
  }
  EXPECT_EQ(s.countdown(), nullptr);
  EXPECT_TRUE(s.isAlarmArmed());

  // High on the linear scale: 20 points. Equal does not ring; just above does.
  s.updateAcceleration(sampleAt(20, 0));
  EXPECT_EQ(s.stopButton(), nullptr);
  s.updateAcceleration(sampleAt(20, +1));
  ASSERT_NE(s.stopButton(), nullptr);
  EXPECT_EQ(s.stopButton()->shownReading(), "Stop");
  EXPECT_TRUE(alarmSounding());
  // A script reads what the drawn views show.
  const std::string dump = host::dumpViewTree(window());
  for (const char* text : {"\"text\": \"Stop\"", "\"text\": \"1: \xC2\xB1" "20\"", "\"text\": \"x y z\""})
    EXPECT_NE(dump.find(text), std::string::npos) << text;

  // The start/stop button leaves it ringing; Stop silences it and keeps it armed.
  tap(*s.startStopButton());
  EXPECT_TRUE(alarmSounding());
  tap(*s.startStopButton());
  tap(*s.stopButton());
  EXPECT_EQ(s.stopButton(), nullptr);
  EXPECT_FALSE(alarmSounding());
  EXPECT_TRUE(s.isAlarmArmed());
  s.updateAcceleration(sampleAt(-25, 0));
  EXPECT_TRUE(alarmSounding());

  // The alarm button switches everything off.
  tap(*s.alarmButton());
  EXPECT_FALSE(alarmSounding());
  EXPECT_EQ(s.stopButton(), nullptr);
  EXPECT_EQ(s.alarmLine(), nullptr);
  EXPECT_FALSE(s.isAlarmArmed());
}

TEST_F(SeismometerScreenTest, TheMenuArmsACountingAlarmAndAReleaseMidCountdownIsSafe) {
  start();
  tap(*seismo()->alarmButton());
  wait(1.0);
  // Opening the menu pauses the tool: armed at once, the circle counts on and goes.
  tap(*seismo()->menuButton());
  EXPECT_TRUE(seismo()->isAlarmArmed());
  ASSERT_NE(seismo()->countdown(), nullptr);
  wait(3.5);
  EXPECT_EQ(seismo()->countdown(), nullptr);
  choose(kToolSeismometer);
  tap(*seismo()->alarmButton());
  tap(*seismo()->alarmButton());
  ASSERT_NE(seismo()->countdown(), nullptr);
  // Another tool releases the seismometer while its circle counts; nothing may tick it after.
  run("wait 2");
  tap(*seismo()->menuButton());
  wait(2.0);
  choose(kToolSpiritLevel);
  EXPECT_EQ(seismo(), nullptr);
  wait(5.0);
}

TEST_F(SeismometerScreenTest, AStoppedToolStaysStoppedAcrossTheMenuAndThePanel) {
  start();
  SeismometerView& s = *seismo();
  tap(*s.startStopButton());
  EXPECT_FALSE(s.isRunning());
  EXPECT_EQ(s.startStopImageName(), "seismometer_button_start.png");
  EXPECT_FALSE(penSounding());
  const std::size_t lines = csvLines().size();
  tap(*s.menuButton());
  wait(2.0);
  choose(kToolSeismometer);
  EXPECT_EQ(seismo(), &s);
  EXPECT_FALSE(s.isRunning());
  EXPECT_FALSE(s.motionManager()->isAccelerometerActive());
  EXPECT_EQ(s.startStopImageName(), "seismometer_button_start.png");
  tap(*s.graphView());
  wait(0.5);
  tapButton("Close");
  wait(1.0);
  EXPECT_FALSE(s.isRunning());
  EXPECT_EQ(csvLines().size(), lines);
  tap(*s.startStopButton());
  wait(1.0);
  EXPECT_GT(csvLines().size(), lines);
}

TEST_F(SeismometerScreenTest, ThePenStaysQuietWhileTheToolIsPaused) {
  boot();
  gGlobalInfo.set(kGeneralSoundEnable, core::Value(true));
  choose(kToolSeismometer);
  // Built, paused at once, and the pen animation ended under the menu: no pen sound.
  EXPECT_TRUE(seismo()->isPenDown());
  const auto plays = [&] {
    int n = 0;
    for (const auto& e : audio().events(dev::AudioEvent::Kind::Play)) n += e.path == kWriting;
    return n;
  };
  wait(1.0);
  EXPECT_TRUE(penSounding());  // resumed when the menu went
  tap(*seismo()->menuButton());
  EXPECT_FALSE(penSounding());
  // Axes off and on again under the menu: the new pen-down stays quiet.
  for (const char* key : {kSettingSeismometerAxisX, kSettingSeismometerAxisY, kSettingSeismometerAxisZ})
    gGlobalInfo.set(key, core::Value(false));
  seismo()->updateAxisButtonState();
  gGlobalInfo.set(kSettingSeismometerAxisX, core::Value(true));
  const int before = plays();
  seismo()->updateAxisButtonState();
  wait(0.5);
  EXPECT_EQ(plays(), before);
  EXPECT_FALSE(penSounding());
}

TEST_F(SeismometerScreenTest, AxisButtonsMaskTheRecordingAndLiftThePen) {
  start();
  SeismometerView& s = *seismo();
  tap(*s.axisButton(1));
  tap(*s.axisButton(2));
  EXPECT_EQ(s.axisButton(1)->shownState(), 1);
  EXPECT_EQ(s.axisButton(0)->shownState(), 0);
  wait(0.5);
  auto lines = csvLines();
  const std::string last = lines.back();
  EXPECT_EQ(last.substr(last.size() - 2), ",,") << last;
  tap(*s.axisButton(0));
  wait(0.3);
  EXPECT_FALSE(s.isPenDown());
  const std::size_t n = csvLines().size();
  wait(1.0);
  EXPECT_EQ(csvLines().size(), n);
  EXPECT_EQ(s.graphView()->history().at(s.graphView()->history().curPointer() - 1).monitor, 0);
}

TEST_F(SeismometerScreenTest, BrowsingMovesTraceAndPaperOnlyWhileStopped) {
  start();
  SeismometerView& s = *seismo();
  wait(8.0);  // about 230 samples
  GraphView& g = *s.graphView();
  const gfx::Rect b = g.convertRectToView(g.bounds(), nullptr);
  const float x = b.midX(), y = b.midY();
  auto drag = [&](float dy) {
    run("drag " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x) + " " +
        std::to_string(y + dy) + " 0.3");
  };
  drag(-60);  // running: no browsing, and no panel either
  EXPECT_EQ(g.history().curDrawPointer(), g.history().curPointer());
  EXPECT_EQ(s.exporter().actionPanel(), nullptr);
  tap(*s.startStopButton());
  const float paperBefore = s.paperView()->frame().minY();
  drag(-60);
  EXPECT_LT(g.history().curDrawPointer(), g.history().curPointer());
  EXPECT_NE(s.paperView()->frame().minY(), paperBefore);
  EXPECT_GE(s.paperView()->frame().minY(), s.paperStartY() - s.paperRepeatLength());
  EXPECT_LT(s.paperView()->frame().minY(), s.paperStartY());
  // Running again starts from the newest sample.
  tap(*s.startStopButton());
  EXPECT_EQ(g.history().curDrawPointer(), g.history().curPointer());
}

// The whole flow a user goes through: the menu, a recording played into the accelerometer, stop,
// a tap on the graph, Export, Send; the mail in the outbox carries exactly that recording.
TEST_F(SeismometerScreenTest, ARecordingIsMailedFromTheGraph) {
  start();
  std::string recording;
  // Sixty distinct rows, then the last one held, so stopping a little late adds nothing new.
  for (int i = 0; i <= 90; ++i) {
    const int k = std::min(i, 60);
    recording += core::format("%.4f,%.3f,%.3f,%.3f\n", i / 30.0, 0.01 * k, -0.5, 0.25 - 0.002 * k);
  }
  TempDir::write(home.file("quake.csv"), recording);
  // A fresh file, so only what is replayed is in it.
  seismo()->initDataFiles();
  run("motion " + home.file("quake.csv") + "\nwait 2.5");
  tap(*seismo()->startStopButton());
  tap(*seismo()->graphView());
  wait(0.5);
  tapButton("Export Data via Email");
  wait(1.0);
  auto* sheet = dynamic_cast<ui::MailComposeViewController*>(seismo()->exporter().mail().composer());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->subjectField()->text(), "Seismometer recorded data");
  EXPECT_EQ(sheet->bodyView()->text(), "Thanks for using Orvanta!\nData recorded:");
  tapButton("Send");
  wait(1.0);
  EXPECT_EQ(seismo()->exporter().mail().composer(), nullptr);
  EXPECT_FALSE(seismo()->isRunning());  // the user's stop holds

  const auto mails = filesIn(outbox(), ".eml");
  ASSERT_EQ(mails.size(), 1u);
  ASSERT_EQ(mailClient().handedOver().size(), 1u);
  const std::string zipPath = mailClient().handedOver()[0].attachmentPaths.at(0);
  std::string csv;
  {
    unzFile z = unzOpen64(zipPath.c_str());
    ASSERT_NE(z, nullptr);
    ASSERT_EQ(unzGoToFirstFile(z), UNZ_OK);
    ASSERT_EQ(unzOpenCurrentFile(z), UNZ_OK);
    char buf[4096];
    for (int n; (n = unzReadCurrentFile(z, buf, sizeof buf)) > 0;) csv.append(buf, static_cast<std::size_t>(n));
    unzCloseCurrentFile(z);
    unzClose(z);
  }
  std::istringstream in(csv);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "Date,Time,X-Axis,Y-Axis,Z-Axis");
  // Every line is a replayed row, in order, raw (not filtered).
  int row = -1, lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    const auto fields = line.substr(line.find(',', line.find(',') + 1) + 1);
    bool found = false;
    for (int i = std::max(row, 0); i <= 60 && !found; ++i) {
      if (fields == core::format("%.3f,%.3f,%.3f", 0.01 * i, -0.5, 0.25 - 0.002 * i)) {
        row = i;
        found = true;
      }
    }
    EXPECT_TRUE(found) << line;
  }
  EXPECT_GE(lines, 55);
  EXPECT_EQ(row, 60);
}

TEST_F(SeismometerScreenTest, WithoutAMailAccountSettingsOpensMailtoAndSamplingResumes) {
  start(/*mailAccount=*/false);
  tap(*seismo()->graphView());
  wait(0.5);
  EXPECT_FALSE(seismo()->motionManager()->isAccelerometerActive());
  tapButton("Export Data via Email");
  wait(1.0);
  EXPECT_TRUE(std::filesystem::exists(tmp("SeismometerData.zip")));
  tapButton("Settings...");
  wait(1.0);
  EXPECT_EQ(urls().opened(), std::vector<std::string>{"mailto:"});
  EXPECT_TRUE(seismo()->motionManager()->isAccelerometerActive());
  EXPECT_TRUE(mailClient().handedOver().empty());
}

TEST_F(SeismometerScreenTest, ClearGraphEmptiesTraceAndFile) {
  start();
  wait(1.0);
  tap(*seismo()->graphView());
  wait(0.5);
  tapButton("Clear Graph");
  wait(1.0);
  const double cleared = host->clock().now();
  tapButton("OK");
  wait(1.0);
  // Cleared when the alert had gone, then running again: a second's worth at most, the first 11
  // samples in the file only.
  const double ran = host->clock().now() - cleared;
  EXPECT_TRUE(seismo()->isRunning());
  EXPECT_LE(seismo()->graphView()->history().curPointer(), static_cast<int>(ran * 30) - 11 + 1);
  EXPECT_EQ(seismo()->sampler().sampleCount(), 11);
  EXPECT_LE(csvLines().size(), static_cast<std::size_t>(ran * 30) + 2);
  EXPECT_EQ(csvLines().front(), "Date,Time,X-Axis,Y-Axis,Z-Axis");
}

}  // namespace
}  // namespace metertest
