// The meters' export flow on a stand-in meter: every way out of the panel, its alerts and the
// composer ends with exactly one resume; the archive is built whatever the account says.
#include <minizip/unzip.h>

#include "SensorMeters/MeterExport.h"
#include "SensorMeters/MeterTestSupport.h"
#include "SensorMeters/ZipArchive.h"
#include "Platform/UI/MailComposeViewController.h"
#include "App/TransitionViewController.h"

namespace metertest {
namespace {

// Runs the export flow with callbacks that write "stop", "clear" and "resume" to a list, so a test
// can check which were called, how often and in what order. open() shows the panel over a plain
// view, taps on titled buttons lead through alerts and composer, and the list is compared at the
// end. The recording is a real CSV file in the temporary directory, which the flow packs into an
// archive before it looks at the mail account. That file lives on between the cases of one test,
// so their order counts.
class MeterExportTest : public MeterAppTest {
 protected:
  void start(bool mailAccount = true) {
    boot(mailAccount);
    // Where a tool's view lies: in the root view, below the alerts.
    layout = ui::make<ui::View>(window().bounds());
    gAppDelegate->getTransitionViewController()->view()->addSubview(layout);
    MeterExportDescriptor d;
    d.csvName = "TestData.csv";
    d.archiveName = "TestData.zip";
    d.subject = "Seismometer recorded data";
    d.body = "Thanks for using Orvanta!\nData recorded:";
    d.stop = [this] { log.push_back("stop"); };
    d.resume = [this] { log.push_back("resume"); };
    // Leaves the file with its header alone, which is what the "clear, ok" case expects. The flow
    // is used here before it is assigned below, which works because the callback runs only after a
    // tap.
    d.clear = [this] {
      log.push_back("clear");
      flow->files().initDataFiles("Header\n");
    };
    flow = std::make_shared<MeterExport>(d);
    // The presenter is looked up when it is needed and may be null once the app is gone.
    flow->setPresenter([] { return gAppDelegate ? gAppDelegate->getTransitionViewController() : nullptr; });
    flow->files().initDataFiles("Header\n");
    flow->files().appendLine("1,2,3\n");
  }
  // The flow and the view are released while the app still exists; the base class closes it
  // afterwards. The failure hook is cleared too, as it would act on archives in later tests.
  void TearDown() override {
    ZipArchive::setFailureHookForTesting({});
    flow.reset();
    layout.reset();
    MeterAppTest::TearDown();
  }
  void open() {
    flow->openActionView(*layout, {0, 100, window().bounds().size.width, 300});
    wait(0.1);
  }
  std::vector<std::string> log;
  std::shared_ptr<ui::View> layout;
  std::shared_ptr<MeterExport> flow;
};

// Reads the first entry only. A missing or unreadable archive gives "<no archive>", while an entry
// that cannot be opened gives an empty string, so the two can be told apart in a failure.
std::string unzipOne(const std::string& path) {
  unzFile z = unzOpen64(path.c_str());
  if (!z) return "<no archive>";
  std::string bytes;
  if (unzGoToFirstFile(z) == UNZ_OK && unzOpenCurrentFile(z) == UNZ_OK) {
    char buf[4096];
    // A count of 0 is the end of the entry and a negative one an error; both end the loop, and the
    // bytes read so far are returned.
    for (int n; (n = unzReadCurrentFile(z, buf, sizeof buf)) > 0;) bytes.append(buf, static_cast<std::size_t>(n));
    unzCloseCurrentFile(z);
  }
  unzClose(z);
  return bytes;
}

TEST_F(MeterExportTest, EveryWayOutOfThePanelResumesOnce) {
  start();
  struct Case {
    const char* name;
    std::vector<std::string> taps;  // buttons by title, in order; "veil" taps the dimmed area
    std::vector<std::string> expected;
    const char* csvAfter;
  } cases[] = {
      {"close", {"Close"}, {"stop", "resume"}, "Header\n1,2,3\n"},
      {"veil", {"veil"}, {"stop", "resume"}, "Header\n1,2,3\n"},
      {"clear, cancel", {"Clear Graph", "Cancel"}, {"stop", "resume"}, "Header\n1,2,3\n"},
      {"clear, ok", {"Clear Graph", "OK"}, {"stop", "clear", "resume"}, "Header\n"},
      {"export, cancel", {"Export Data via Email", "Cancel"}, {"stop", "resume"}, "Header\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    open();
    ASSERT_NE(flow->actionPanel(), nullptr);
    for (const auto& t : c.taps) {
      if (t == "veil") {
        // Taps 5 points in from the bottom left corner, on the dimmed area outside the panel.
        run("tap 5 " + std::to_string(window().bounds().size.height - 5));
      } else {
        tapButton(t);
      }
      wait(1.0);
    }
    EXPECT_EQ(flow->actionPanel(), nullptr);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(TempDir::read(tmp("TestData.csv")), c.csvAfter);
  }
}

TEST_F(MeterExportTest, SendMailsTheArchiveAndReplacesItNextTime) {
  start();
  open();
  tapButton("Export Data via Email");
  wait(1.0);
  auto* sheet = dynamic_cast<ui::MailComposeViewController*>(flow->mail().composer());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->subjectField()->text(), "Seismometer recorded data");
  // The archive is complete as soon as the composer is up, before anything is sent.
  EXPECT_EQ(unzipOne(tmp("TestData.zip")), "Header\n1,2,3\n");
  tapButton("Send");
  wait(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"stop", "resume"}));
  EXPECT_EQ(flow->mail().composer(), nullptr);
  ASSERT_EQ(mailClient().handedOver().size(), 1u);
  const auto& mail = mailClient().handedOver()[0];
  EXPECT_EQ(mail.subject, "Seismometer recorded data");
  ASSERT_EQ(mail.attachmentPaths.size(), 1u);
  EXPECT_EQ(unzipOne(mail.attachmentPaths[0]), "Header\n1,2,3\n");
  EXPECT_EQ(filesIn(outbox(), ".eml").size(), 1u);

  // More recorded, exported again: the new archive holds both lines.
  flow->files().appendLine("4,5,6\n");
  log.clear();
  open();
  tapButton("Export Data via Email");
  wait(1.0);
  // Both lines stand in the first entry, so the old archive was replaced and not given a second
  // entry.
  EXPECT_EQ(unzipOne(tmp("TestData.zip")), "Header\n1,2,3\n4,5,6\n");
  tapButton("Send");
  wait(1.0);
  EXPECT_EQ(filesIn(outbox(), ".eml").size(), 2u);
}

TEST_F(MeterExportTest, ASendAnsweredWhileTheSheetSlidesInStillTakesItAway) {
  start();
  open();
  tapButton("Export Data via Email");
  // Much shorter than the other waits, so the sheet is still sliding in. send() is then called
  // directly instead of through its button.
  wait(0.05);
  auto* sheet = dynamic_cast<ui::MailComposeViewController*>(flow->mail().composer());
  ASSERT_NE(sheet, nullptr);
  sheet->send();
  wait(1.0);
  ui::ViewController* presenter = gAppDelegate->getTransitionViewController();
  EXPECT_EQ(presenter->presentedViewController(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"stop", "resume"}));
  EXPECT_FALSE(hasButton("Send"));
}

TEST_F(MeterExportTest, AFailedHandOverSaysSoAndStillResumes) {
  start();
  // Any status but 0 from the mail program counts as a failure; 3 is just an example.
  mailClient().setExitStatus(3);
  open();
  tapButton("Export Data via Email");
  wait(1.0);
  tapButton("Send");
  wait(0.5);
  auto* sheet = dynamic_cast<ui::MailComposeViewController*>(flow->mail().composer());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->statusLabel()->text(), "Unable to send email!");
  // The meter stays stopped while the failure message is open; resume follows the OK, not the
  // failure.
  EXPECT_EQ(log, (std::vector<std::string>{"stop"}));
  tapButton("OK");
  wait(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"stop", "resume"}));
  EXPECT_EQ(filesIn(outbox(), ".eml").size(), 1u);  // kept for the user
}

TEST_F(MeterExportTest, WithoutAMailAccountTheArchiveIsBuiltAndBothAnswersResume) {
  start(/*mailAccount=*/false);
  for (const char* answer : {"Settings...", "Close"}) {
    SCOPED_TRACE(answer);
    log.clear();
    urls().clear();
    // Without this the second answer could pass on the archive left by the first.
    std::filesystem::remove(tmp("TestData.zip"));
    open();
    tapButton("Export Data via Email");
    wait(1.0);
    EXPECT_EQ(unzipOne(tmp("TestData.zip")), "Header\n1,2,3\n");
    ASSERT_NE(flow->mail().configMailAccountAlert(), nullptr);
    EXPECT_EQ(flow->mail().configMailAccountAlert()->messageLabel().text(),
              "You must setup Mail account on your device to use this feature");
    tapButton(answer);
    wait(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"stop", "resume"}));
    EXPECT_EQ(urls().opened(), std::string(answer) == "Settings..." ? std::vector<std::string>{"mailto:"}
                                                                     : std::vector<std::string>{});
  }
  EXPECT_TRUE(mailClient().handedOver().empty());
}

TEST_F(MeterExportTest, APackingFailureSaysSoAndResumes) {
  start();
  for (auto step : {ZipArchive::Step::Create, ZipArchive::Step::Write, ZipArchive::Step::Finish}) {
    SCOPED_TRACE(static_cast<int>(step));
    log.clear();
    // Fails exactly one step in each round, so every stage of packing is shown to end in the same
    // message and a single resume.
    ZipArchive::setFailureHookForTesting([step](ZipArchive::Step s) { return s == step; });
    open();
    tapButton("Export Data via Email");
    wait(1.0);
    ASSERT_NE(flow->failureAlert(), nullptr);
    EXPECT_EQ(flow->failureAlert()->messageLabel().text(), "Unable to send email!");
    EXPECT_EQ(flow->mail().composer(), nullptr);
    tapButton("OK");
    wait(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"stop", "resume"}));
  }
  // A recording whose file has gone cannot be packed either.
  ZipArchive::setFailureHookForTesting({});
  // With the hook off, the missing file is the only thing that can make the packing fail.
  std::filesystem::remove(tmp("TestData.csv"));
  log.clear();
  open();
  tapButton("Export Data via Email");
  wait(1.0);
  ASSERT_NE(flow->failureAlert(), nullptr);
  tapButton("OK");
  wait(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"stop", "resume"}));
}

}  // namespace
}  // namespace metertest
