// The sound-level meter on the headless app: a tone or silence heard on the virtual clock, the
// gauge, readouts, caption and graph it gives, start and stop across the menu, the maximum's
// reset, the log mailed and cleared from the graph, and a refused microphone.
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "App/EventNames.h"
#include "App/MenuView.h"
#include "App/SettingsKeys.h"
#include "Common/DotHoleScreenView.h"
#include "Common/HoleScreenView.h"
#include "Common/TooltipView.h"
#include "Platform/Core/AtomicFile.h"
#include "Platform/Devices/Microphone.h"
#include "Platform/Devices/MicrophonePermission.h"
#include "Platform/Devices/MicrophoneSignal.h"
#include "Platform/Devices/SignalMicrophone.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/MailComposeViewController.h"
#include "SensorMeters/DecibelCore.h"
#include "SensorMeters/DecibelGraphHistory.h"
#include "SensorMeters/DecibelGraphView.h"
#include "SensorMeters/DecibelLEDView.h"
#include "SensorMeters/DecibelNeedleView.h"
#include "SensorMeters/DecibelView.h"
#include "SensorMeters/MeterTestSupport.h"

namespace metertest {
namespace {

// Each test boots the whole app with a made-up microphone signal, picks the meter from the menu
// and checks what view, engine and graph history show for it. start() installs the signal and the
// permission answer before boot, as the engine looks for both once the tool is chosen. After that
// time moves by advancing the virtual clock, except in awaitAnswer(), which sleeps in real time
// for another thread. The engine and the gDecibelGraph globals outlive a single view, so tests
// compare counts against an earlier reading, and TearDown() undoes the process-wide hooks.
constexpr double kToneLevel = 97.7;  // a 1 kHz sine of 16-bit amplitude 16384

// Reads in binary so that line ends compare byte for byte with the log. A file that cannot be
// opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class DecibelScreenTest : public MeterAppTest {
 protected:
  // Puts back what is shared by the whole process, so that no hook, engine, factory or permission
  // answer leaks into the next test. The engine goes before the factory its microphone came from,
  // and the base class closes the app last.
  void TearDown() override {
    core::AtomicFile::setStepHookForTesting(nullptr);
    DecibelCore::destroyInstance();
    dev::Microphone::setFactory(nullptr);
    dev::MicrophonePermission::reset();
    MeterAppTest::TearDown();
  }
  // Goes through the menu's own handler, then advances two virtual seconds so the change of screen
  // is over on return. A running meter polls during those seconds too, so a test that counts
  // samples must take its starting count after this call.
  void choose(int tool) {
    gAppDelegate->menuView()->onOK(core::Value(tool));
    host->clock().advance(2.0);
    host->session().loop().runUntilIdle();
  }
  // The meter chosen from the menu, hearing `signal`, once the microphone question is answered.
  void start(dev::MicrophoneSignal signal, bool granted = true, bool mailAccount = true) {
    // The lambda holds its own copy of the signal, since the factory is called after this
    // function's argument may be gone.
    dev::Microphone::setFactory([signal] { return std::make_unique<dev::SignalMicrophone>(signal); });
    dev::MicrophonePermission::setFixedAnswer(granted);
    boot(mailAccount);
    choose(kToolDecibel);
    ASSERT_NE(meter(), nullptr);
    awaitAnswer();
  }
  // The answer comes from a thread of its own and is handed to the main loop.
  void awaitAnswer() {
    // Waits at least 2 ms a round, up to 1000 rounds, so a missing answer fails after some two
    // seconds instead of hanging. The virtual clock stands still here, so waiting adds no samples
    // to the graph.
    for (int i = 0; i < 1000 && !answered(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      host->session().loop().runUntilIdle();
    }
    ASSERT_TRUE(answered());
  }
  // Either outcome counts as an answer: a microphone in the engine when granted, the refusal label
  // when not. hasInstance() is asked before engine(), which dereferences the shared instance.
  bool answered() const {
    DecibelView* v = meter();
    return v && DecibelCore::hasInstance() && (engine().hasMicrophone() || v->refusedLabel());
  }
  // Null when there is no app, no controller for the tool, or a view of another type. Looked up
  // afresh at each call, because the view is gone once another tool has been chosen.
  DecibelView* meter() const {
    ui::ViewController* c = gAppDelegate ? gAppDelegate->toolController(kToolDecibel) : nullptr;
    return c ? dynamic_cast<DecibelView*>(c->view().get()) : nullptr;
  }
  static DecibelCore& engine() { return *DecibelCore::sharedInstance(); }
  // The two placeholders tell a missing view from a view that shows no text, so a failed
  // comparison names the cause instead of crashing.
  static std::string shown(const ui::View* v) { return v ? v->shownText().value_or("<none>") : "<no view>"; }
  // Changes what is heard in the middle of a test, whereas the factory set in start() decides what
  // a microphone hears from its creation.
  void hear(dev::MicrophoneSignal signal) { dev::SignalMicrophone::hearEverywhere(signal); }
  // A touch that ends on a point of the bottom screen.
  void tapBottomScreen(gfx::Point inScreen) {
    // The point comes in the bottom screen's own coordinates, the ones its readouts' frames use.
    // Converting to a null view gives window coordinates, which the tap command takes.
    const gfx::Point p = meter()->bottomLedScreen()->convertPointToView(inScreen, nullptr);
    run("tap " + std::to_string(p.x) + " " + std::to_string(p.y));
  }
  static bool asks(const CustomAlertView* alert, const char* message) {
    return alert && alert->messageLabel().text() == message;
  }
};

TEST_F(DecibelScreenTest, BeforeAnyLevelEverythingRests) {
  start(dev::MicrophoneSignal::silence());
  DecibelView& v = *meter();
  wait(1.0);  // zeros read minus infinity: nothing is reported
  // A readout nothing was shown on yet lights 0 in every place.
  for (const DecibelLEDView* led : {v.currentLabel(), v.peakLabel(), v.maxLabel()}) EXPECT_EQ(shown(led), "000");
  EXPECT_NEAR(v.handView()->angle(), DecibelNeedleView::kRestAngle, 1e-9);
  // This is the caption before any update. A level of 0 would have given "Avg Threshold of
  // Hearing", so the text also shows that no level has arrived.
  EXPECT_EQ(v.soundLevelReferenceLabel()->text(), "Avg home/office");
  EXPECT_EQ(gDecibelGraphCount, 0);
  // Granted, the meter starts by itself.
  EXPECT_TRUE(engine().isRunning());
  EXPECT_EQ(v.startStopImageName(), "decibel_button_stop.png");
  EXPECT_EQ(v.tag(), kToolViewTag);
}

TEST_F(DecibelScreenTest, ASteadyToneReadsOnGaugeReadoutsCaptionAndGraph) {
  start(dev::MicrophoneSignal::sine(16384, 1000));
  DecibelView& v = *meter();
  // The meter may have polled already while the screen was opening, so the samples are counted
  // from here.
  const int before = gDecibelGraphCount;
  wait(2.0);
  // Readouts cut the fraction off: 97.7 shows as 97, with the unused hundreds place dark.
  for (const DecibelLEDView* led : {v.currentLabel(), v.peakLabel(), v.maxLabel()}) EXPECT_EQ(shown(led), " 97");
  EXPECT_EQ(v.soundLevelReferenceLabel()->text(), "Avg Subway");
  EXPECT_NEAR(v.handView()->angle(), DecibelNeedleView::angleFor(kToneLevel), 0.005);
  EXPECT_NEAR(v.currentValue(), kToneLevel, 0.1);
  // One sample a poll.
  EXPECT_NEAR(gDecibelGraphCount - before, 20, 1);
  // The newest sample sits clear of the grid's labels; older ones a step further left each.
  const double x0 = v.graphView()->frame().size.width - v.graphView()->getGraphOffsetX();
  EXPECT_DOUBLE_EQ(gDecibelGraphX[0], x0);
  EXPECT_DOUBLE_EQ(gDecibelGraphX[1], x0 - gDecibelGraphStep);
  // Fifteen seconds span the width, so a poll of 0.1 s takes width / 150: 2 points on a graph 300
  // wide.
  EXPECT_NEAR(gDecibelGraphStep, v.graphView()->bounds().size.width / 30.0 * 0.1 * 2, 1e-4);
}

TEST_F(DecibelScreenTest, EachUpdateTruncatesReadoutsTurnsTheNeedleAndNamesTheSound) {
  // Silence reports no levels, so the engine does not overwrite the values the test hands to the
  // view.
  start(dev::MicrophoneSignal::silence());
  DecibelView& v = *meter();
  struct Case {
    float current, peak, max;
    const char *currentText, *peakText, *maxText, *caption;
    double angle;
  } cases[] = {
      {63.9f, 70.2f, 80.5f, " 63", " 70", " 80", "Avg Normal Conversation", DecibelNeedleView::angleFor(63.9f)},
      {55, 55, 105, " 55", " 55", "105", "Avg Quiet Street", 0},
      {110, 110, 110, "110", "110", "110", "Avg Power Mower", DecibelNeedleView::kHalfSweep},
      {121, 121, 121, "121", "121", "121", "Avg Amplified Rock and Roll", 1.2 * DecibelNeedleView::kHalfSweep},
      {119.5f, 0, 1000, "119", "  0", "999", "Avg Chainsaw", DecibelNeedleView::angleFor(119.5f)},
      {7, 19.99f, 20, "  7", " 19", " 20", "Avg Threshold of Hearing", DecibelNeedleView::angleFor(7)},
  };
  // The rows run on one view, and later ones go lower: a maximum of 1000 shows as 999, then 20
  // shows as 20. The view shows what it is given and keeps no maximum of its own in the readout.
  // At 121 the needle stands at (121 - 55) / 55 = 1.2 half sweeps, past the dial's end.
  for (const auto& c : cases) {
    v.updateWithCurrentValue(c.current, 0, c.peak, c.max);
    EXPECT_EQ(shown(v.currentLabel()), c.currentText) << c.current;
    EXPECT_EQ(shown(v.peakLabel()), c.peakText) << c.peak;
    EXPECT_EQ(shown(v.maxLabel()), c.maxText) << c.max;
    EXPECT_EQ(v.soundLevelReferenceLabel()->text(), c.caption) << c.current;
    EXPECT_NEAR(v.handView()->angle(), c.angle, 1e-6) << c.current;
  }
}

TEST_F(DecibelScreenTest, AUserStopSurvivesTheMenuAndARunningMeterComesBack) {
  start(dev::MicrophoneSignal::sine(16384, 1000));
  DecibelView& v = *meter();
  tap(*v.startStopButton());
  EXPECT_FALSE(engine().isRunning());
  EXPECT_EQ(v.startStopImageName(), "decibel_button_start.png");
  // The second round matters: coming back once must not turn the user's stop into a meter that
  // would start on the next return.
  for (int round = 0; round < 2; ++round) {
    tap(*v.menuButton());
    wait(2.0);
    EXPECT_FALSE(engine().isRunning());
    choose(kToolDecibel);
    EXPECT_EQ(meter(), &v);
    EXPECT_FALSE(engine().isRunning()) << round;
  }
  const int before = gDecibelGraphCount;
  wait(1.0);
  EXPECT_EQ(gDecibelGraphCount, before);  // stopped: nothing heard

  tap(*v.startStopButton());
  EXPECT_TRUE(engine().isRunning());
  tap(*v.menuButton());
  wait(2.0);
  EXPECT_FALSE(engine().isRunning());  // paused under the menu
  // A new update frequency set meanwhile is picked up on the way back.
  gGlobalInfo.set(kSettingDecibelSensitivity, core::Value(0.5f));
  choose(kToolDecibel);
  EXPECT_TRUE(engine().isRunning());
  EXPECT_DOUBLE_EQ(v.sensitiveValue(), 0.5);
  const int count = gDecibelGraphCount;
  // At 0.5 s a poll, two seconds hold four samples. The extra 0.01 s keeps the fourth from falling
  // just outside the wait.
  wait(2.01);
  EXPECT_EQ(gDecibelGraphCount, count + 4);
}

TEST_F(DecibelScreenTest, OnlyTheMaximumAsksForItsResetAndCancelKeepsIt) {
  start(dev::MicrophoneSignal::sine(16384, 1000));
  DecibelView& v = *meter();
  wait(2.0);
  // In silence no new level arrives, so the maximum cannot be raised again after OK has cleared
  // it.
  hear(dev::MicrophoneSignal::silence());
  wait(0.5);
  ASSERT_EQ(shown(v.maxLabel()), " 97");
  // The current and the peak readouts ask nothing.
  for (const ui::View* led : {static_cast<const ui::View*>(v.currentLabel()), static_cast<const ui::View*>(v.peakLabel())}) {
    const gfx::Rect f = led->frame();
    tapBottomScreen({f.midX(), f.midY()});
    wait(0.5);
    EXPECT_EQ(v.clearMaxAlert(), nullptr);
  }
  // The maximum's icon does; Cancel keeps the maximum and starts the meter again.
  tapBottomScreen({v.maxView()->frame().midX(), v.maxView()->frame().midY()});
  wait(0.5);
  ASSERT_TRUE(asks(v.clearMaxAlert(), DecibelView::kResetMaxMessage));
  EXPECT_FALSE(engine().isRunning());
  tapButton("Cancel");
  wait(1.0);
  EXPECT_TRUE(engine().isRunning());
  EXPECT_NEAR(engine().maxValue(), kToneLevel, 0.1);
  EXPECT_EQ(shown(v.maxLabel()), " 97");
  // The readout itself does too; OK clears it.
  tapBottomScreen({v.maxLabel()->frame().midX(), v.maxLabel()->frame().midY()});
  wait(0.5);
  ASSERT_TRUE(asks(v.clearMaxAlert(), DecibelView::kResetMaxMessage));
  tapButton("OK");
  wait(1.0);
  EXPECT_EQ(engine().maxValue(), 0);
  // A cleared maximum is shown as the number 0 with dark leading places, unlike the "000" of a
  // readout that was never set.
  EXPECT_EQ(shown(v.maxLabel()), "  0");
  EXPECT_TRUE(engine().isRunning());

  // A meter stopped by the user stays stopped after the question.
  tap(*v.startStopButton());
  tapBottomScreen({v.maxView()->frame().midX(), v.maxView()->frame().midY()});
  wait(0.5);
  tapButton("Cancel");
  wait(1.0);
  EXPECT_FALSE(engine().isRunning());
}

TEST_F(DecibelScreenTest, TheMailedRecordingIsTheLogAndTheMeterResumes) {
  start(dev::MicrophoneSignal::sine(16384, 1000));
  DecibelView& v = *meter();
  wait(2.0);
  tap(*v.graphView());
  wait(0.5);
  EXPECT_FALSE(engine().isRunning());
  // Taken after the tap has stopped the engine, so no sample can slip in between this text and the
  // exported file.
  const std::string log = DecibelView::logText(engine());
  tapButton("Export Data via Email");
  wait(1.0);
  EXPECT_EQ(readFile(tmp("DecibelData.csv")), log);
  auto* sheet = dynamic_cast<ui::MailComposeViewController*>(v.exporter().mail().composer());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->subjectField()->text(), "Decibel data");
  EXPECT_EQ(sheet->bodyView()->text(), "Thanks for using Orvanta.\nData recorded:\n");
  tapButton("Send");
  wait(1.0);
  EXPECT_TRUE(engine().isRunning());
  ASSERT_EQ(mailClient().handedOver().size(), 1u);
  const std::string zipPath = mailClient().handedOver()[0].attachmentPaths.at(0);
  EXPECT_EQ(std::filesystem::path(zipPath).filename(), "DecibelData.zip");
  std::string entry;
  EXPECT_EQ(unzipFirst(zipPath, &entry), log);
  EXPECT_EQ(entry, "DecibelData.csv");
  // rfind with position 0 can match only at the start, so this checks that the log begins with the
  // header.
  EXPECT_EQ(log.rfind("Date,Time,Average,Peak\n", 0), 0u);

  // A second export mails the same recording and what came after it.
  wait(1.0);
  tap(*v.graphView());
  wait(0.5);
  const std::string longer = DecibelView::logText(engine());
  EXPECT_GT(longer.size(), log.size());
  tapButton("Export Data via Email");
  wait(1.0);
  EXPECT_EQ(readFile(tmp("DecibelData.csv")), longer);
  // The first log must be an unchanged prefix of the second: sending a recording neither clears
  // nor restarts it.
  EXPECT_EQ(longer.compare(0, log.size(), log), 0);
}

TEST_F(DecibelScreenTest, ClearingEmptiesGraphAndLogAndTheHeaderComesBack) {
  start(dev::MicrophoneSignal::sine(16384, 1000));
  DecibelView& v = *meter();
  wait(2.0);
  // Quiet, so nothing new comes in while the answers are checked.
  hear(dev::MicrophoneSignal::silence());
  wait(0.5);
  const int count = gDecibelGraphCount;
  const std::string log = DecibelView::logText(engine());
  ASSERT_GT(count, 0);
  // Cancel has to come first, because OK empties the graph and log that Cancel is checked to have
  // kept.
  for (const char* answer : {"Cancel", "OK"}) {
    tap(*v.graphView());
    wait(0.5);
    tapButton("Clear Graph");
    wait(0.5);
    tapButton(answer);
    wait(0.5);
    EXPECT_TRUE(engine().isRunning()) << answer;
    if (std::string(answer) == "Cancel") {
      EXPECT_EQ(gDecibelGraphCount, count);
      EXPECT_EQ(DecibelView::logText(engine()), log);
    }
  }
  EXPECT_EQ(gDecibelGraphCount, 0);
  // Even the header is gone after clearing. It is written again with the first new sample, which
  // the check after the tone returns relies on.
  EXPECT_EQ(DecibelView::logText(engine()), "");
  EXPECT_EQ(engine().maxValue(), 0);
  EXPECT_EQ(v.maxValue(), 0);
  hear(dev::MicrophoneSignal::sine(16384, 1000));
  wait(0.5);
  EXPECT_EQ(DecibelView::logText(engine()).rfind("Date,Time,Average,Peak\n2027:", 0), 0u);
  EXPECT_GT(gDecibelGraphCount, 0);
}

TEST_F(DecibelScreenTest, AnExportThatCannotBeWrittenSaysSoAndTheMeterRunsOn) {
  start(dev::MicrophoneSignal::sine(16384, 1000));
  DecibelView& v = *meter();
  wait(1.0);
  tap(*v.graphView());
  wait(0.5);
  // Only the write step fails, as on a full disk; 0 lets the other steps go on. The hook covers
  // just the tap, since the file is written while the tap is handled.
  core::AtomicFile::setStepHookForTesting([](core::AtomicFile::Step s) { return s == core::AtomicFile::Step::Write ? ENOSPC : 0; });
  tapButton("Export Data via Email");
  core::AtomicFile::setStepHookForTesting(nullptr);
  wait(1.0);
  EXPECT_EQ(v.exporter().mail().composer(), nullptr);
  ASSERT_TRUE(asks(v.exporter().failureAlert(), ui::MailComposeViewController::kFailureMessage));
  tapButton("OK");
  wait(1.0);
  EXPECT_TRUE(engine().isRunning());
}

TEST_F(DecibelScreenTest, ARefusedMicrophoneSaysSoOverTheGraphAndReadsNothing) {
  // A tone is set although it will not be heard, so the empty readings below come from the refusal
  // and not from a quiet signal.
  start(dev::MicrophoneSignal::sine(16384, 1000), false);
  DecibelView& v = *meter();
  ASSERT_NE(v.refusedLabel(), nullptr);
  EXPECT_EQ(v.refusedLabel()->text(), DecibelView::kRefusedMessage);
  EXPECT_EQ(v.refusedLabel()->superview(), v.graphView());
  EXPECT_EQ(v.refusedLabel()->frame(), v.graphView()->bounds());
  EXPECT_FALSE(engine().isRunning());
  tap(*v.startStopButton());
  EXPECT_TRUE(engine().isRunning());  // the button still works; there is nothing to hear
  wait(1.0);
  // "000" rather than "  0" means that no value was ever shown, not that a level of 0 was read.
  EXPECT_EQ(shown(v.currentLabel()), "000");
  EXPECT_EQ(gDecibelGraphCount, 0);
}

TEST_F(DecibelScreenTest, AnnouncementsReachGraphAndHelp) {
  start(dev::MicrophoneSignal::silence());
  DecibelView& v = *meter();
  gGlobalInfo.set(kSettingDecibelSensitivity, core::Value(0.25f));
  core::NotificationCenter::defaultCenter().post(kNotifyDecibelSensitivityChanged);
  // At 0.25 s a poll the step is width / 60, or 5 points on a graph 300 wide. It must follow the
  // announcement at once, without leaving the screen.
  EXPECT_NEAR(gDecibelGraphStep, v.graphView()->bounds().size.width / 30.0 * 2 * 0.25, 1e-4);

  core::NotificationCenter::defaultCenter().post(kNotifyShowHelp);
  std::vector<std::string> tips;
  for (int tag = kFirstTooltipTag; tag < kFirstTooltipTag + 4; ++tag) {
    auto* tip = dynamic_cast<TooltipView*>(v.layoutView()->viewWithTag(tag));
    ASSERT_NE(tip, nullptr) << tag;
    tips.push_back(tip->messageLabel().text());
  }
  EXPECT_EQ(tips, (std::vector<std::string>{"Tap to send data via email", "Tap for info\n& settings",
                                            "Tap to\nstart/stop\ndecibel", "Tap to reset\nmax value"}));
  core::NotificationCenter::defaultCenter().post(kNotifyHideHelp);
  EXPECT_EQ(findView<TooltipView>(window()), nullptr);
}

TEST_F(DecibelScreenTest, AnotherToolEndsTheEngineAndComingBackStartsAFreshOne) {
  start(dev::MicrophoneSignal::sine(16384, 1000));
  // Gives at least 25 samples, more than the two seconds inside choose() can produce later, so the
  // limit of 21 below tells a new history from the old one carried on.
  wait(2.5);
  ASSERT_GT(gDecibelGraphCount, 24);
  tap(*meter()->menuButton());
  wait(2.0);
  choose(kToolSeismometer);
  // Going to the menu only pauses the engine; choosing another tool destroys it together with the
  // view.
  EXPECT_FALSE(DecibelCore::hasInstance());
  EXPECT_EQ(meter(), nullptr);
  choose(kToolDecibel);
  awaitAnswer();
  EXPECT_TRUE(engine().isRunning());
  EXPECT_LE(gDecibelGraphCount, 21);  // a new history, at most since the meter came back
  wait(1.0);
  EXPECT_EQ(shown(meter()->currentLabel()), " 97");
}

}  // namespace
}  // namespace metertest
