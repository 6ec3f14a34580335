// The teslameter as a user meets it, headless: the wheel menu, a field read in µT, the unit tap,
// a magnet that trips the alarm, the settings page and the menu coming and going, and the
// recording mailed from the graph.
#include <minizip/unzip.h>

#include <sstream>

#include "App/SettingsKeys.h"
#include "App/SettingsViewController.h"
#include "App/UINavigationBar_CustomBackground.h"
#include "Common/LedScreenView.h"
#include "Platform/Core/Format.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Host/ViewTreeDump.h"
#include "Platform/UI/MailComposeViewController.h"
#include "SensorMeters/MeterTestSupport.h"
#include "SensorMeters/TeslameterGraphView.h"
#include "SensorMeters/TeslameterView.h"

namespace metertest {
namespace {

// On the 375 × 667 phone: the wheel opens on the compass; one tap on its upper right piece turns
// the teslameter to the top, and the middle confirms.
constexpr const char* kToTeslameter =
    "tap 300.6 414\n"
    "wait 0.5\n"
    "tap 188 479\n"
    "wait 2\n";

class TeslameterEndToEndTest : public MeterAppTest {
 protected:
  TeslameterView* tesla() const {
    ui::ViewController* c = gAppDelegate ? gAppDelegate->toolController(kToolTeslameter) : nullptr;
    return c ? dynamic_cast<TeslameterView*>(c->view().get()) : nullptr;
  }
  std::string dump() const { return host::dumpViewTree(window()); }
  static bool hasText(const std::string& json, const std::string& text) {
    return json.find("\"text\": \"" + text + "\"") != std::string::npos;
  }
  std::int64_t savedUnit() const {
    const auto v = core::PropertyList::parseFile(getSettingsFilePath());
    return v ? (*v)[kSettingTeslameterUnit].integerValue() : -1;
  }
  bool alarmLooping() const {
    bool playing = false;
    for (const auto& e : audio().events()) {
      if (e.path != "teslameter_alarm/Sound 4.wav") continue;
      if (e.kind == dev::AudioEvent::Kind::Play) playing = e.loops < 0;
      if (e.kind == dev::AudioEvent::Kind::Stop) playing = false;
    }
    return playing;
  }
  // The menu button, then OK on the wheel, which opens on the teslameter.
  void throughTheMenu() {
    tap(*tesla()->menuButton());
    wait(2.0);
    ASSERT_EQ(gCurrentTool, kToolTeslameter);
    run("tap 188 479\nwait 2");
  }
  std::string mailedCsv() const {
    if (mailClient().handedOver().empty() || mailClient().handedOver().back().attachmentPaths.empty()) return "";
    const std::string zipPath = mailClient().handedOver().back().attachmentPaths.at(0);
    std::string csv;
    unzFile z = unzOpen64(zipPath.c_str());
    if (!z) return "";
    if (unzGoToFirstFile(z) == UNZ_OK && unzOpenCurrentFile(z) == UNZ_OK) {
      char buf[4096];
      for (int n; (n = unzReadCurrentFile(z, buf, sizeof buf)) > 0;) csv.append(buf, static_cast<std::size_t>(n));
      unzCloseCurrentFile(z);
    }
    unzClose(z);
    return csv;
  }
};

TEST_F(TeslameterEndToEndTest, ReadTapTheUnitTripTheAlarmAndMailTheRecording) {
  boot();
  run(kToTeslameter);
  ASSERT_EQ(gCurrentTool, kToolTeslameter);
  ASSERT_NE(tesla(), nullptr);

  run("field 12.34 -4.0 38.9\nwait 0.5");
  std::string screen = dump();
  EXPECT_TRUE(hasText(screen, "41.0")) << screen;
  EXPECT_TRUE(hasText(screen, "|T"));
  EXPECT_TRUE(hasText(screen, "X:   12.3"));
  EXPECT_TRUE(hasText(screen, "Z:   38.9"));

  // The unit tap: the file at once, the LEDs at the next reading.
  const gfx::Rect led = tesla()->ledFrameView()->convertRectToView(tesla()->ledFrameView()->bounds(), nullptr);
  run(core::format("tap %.1f %.1f", led.midX(), led.midY()));
  EXPECT_EQ(savedUnit(), 1);
  run("wait 0.3");
  screen = dump();
  EXPECT_TRUE(hasText(screen, "410.1")) << screen;
  EXPECT_TRUE(hasText(screen, "mG"));

  // A strong field: the red veil and the looping alarm; back below, both go.
  run("field 0 0 250\nwait 0.5");
  EXPECT_TRUE(tesla()->isAlarming());
  EXPECT_TRUE(alarmLooping());
  run("field 0 0 20\nwait 0.5");
  EXPECT_FALSE(tesla()->isAlarming());
  EXPECT_FALSE(alarmLooping());

  // The menu and back, twice: still reading, still in mG.
  for (int i = 0; i < 2; ++i) {
    throughTheMenu();
    run(core::format("field 0 0 %d\nwait 0.5", 30 + i));
    EXPECT_EQ(tesla()->valueLabel().text(), core::format("%d.0", 300 + 10 * i));
  }

  // The settings page: the alert switched off there; Done, and the magnet no longer alarms.
  tap(*tesla()->infoButton());
  wait(1.0);
  SettingsViewController* settings = gAppDelegate->settingsViewController();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->titleStack(), (std::vector<std::string>{"Settings", "Teslameter"}));
  screen = dump();
  EXPECT_TRUE(hasText(screen, "Mili Gauss (mG)")) << screen;
  EXPECT_TRUE(hasText(screen, "5 Hz"));
  EXPECT_TRUE(hasText(screen, "2000"));
  gGlobalInfo.set(kSettingTeslameterAlertEnable, core::Value(false));
  auto* item = settings->navigationBar()->topItem();
  ASSERT_NE(item, nullptr);
  tap(*item->rightBarButtonItem()->customView());
  wait(1.5);
  ASSERT_EQ(gCurrentTool, kToolTeslameter);
  EXPECT_EQ(tesla()->thresholdLine(), nullptr);
  // The magnet's third step, 1000 µT along z over the 31 µT field: a five-digit mG reading.
  run("key g\nkey g\nkey g\nwait 0.5");
  EXPECT_EQ(tesla()->valueLabel().text(), "10310.0");
  EXPECT_FALSE(tesla()->isAlarming());
  const gfx::Rect ledBox = tesla()->ledFrameView()->bounds();
  EXPECT_GE(tesla()->valueLabel().frame().minX(), 0);
  EXPECT_LE(tesla()->unitLabel().frame().maxX(), ledBox.maxX());
  run("key g\nwait 0.5");
  EXPECT_EQ(tesla()->valueLabel().text(), "310.0");

  // Mail the recording from the graph: µT lines first, then mG lines.
  tap(*tesla()->graphView());
  wait(0.5);
  tapButton("Export Data via Email");
  wait(1.0);
  auto* sheet = dynamic_cast<ui::MailComposeViewController*>(tesla()->exporter().mail().composer());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->subjectField()->text(), "Teslameter recorded data");
  EXPECT_EQ(sheet->bodyView()->text(), "Thanks for using Orvanta!\nMagnetic Field Strength recorded:");
  tapButton("Send");
  wait(1.0);
  EXPECT_TRUE(tesla()->isRunning());
  std::istringstream in(mailedCsv());
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "Date,Time,X-Axis,Y-Axis,Z-Axis,EMF,Unit");
  int micro = 0, milli = 0;
  while (std::getline(in, line)) {
    const bool isMilli = line.size() > 3 && line.substr(line.size() - 3) == ",mG";
    const bool isMicro = line.size() > 4 && line.substr(line.size() - 4) == ",\xC2\xB5T";
    EXPECT_TRUE(isMilli || isMicro) << line;
    if (isMicro) {
      EXPECT_EQ(milli, 0) << "a \xC2\xB5T line after the mG ones: " << line;
      ++micro;
    }
    milli += isMilli;
  }
  EXPECT_GT(micro, 0);
  EXPECT_GT(milli, 0);
}

}  // namespace
}  // namespace metertest
