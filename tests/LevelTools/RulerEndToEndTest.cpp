// The ruler as a user meets it: past the notice, through the wheel menu, a typed length on the
// number pad, and the settings file after the program ends.
#include "App/SettingsFile.h"
#include "App/SettingsKeys.h"
#include "EndToEndSupport.h"
#include "LevelTools/RulerView.h"
#include "Platform/UI/Label.h"
#include "Common/UILabel_VerticalAlignmentSupported.h"

namespace {

class RulerEndToEndTest : public leveltest::EndToEndTest {
 protected:
  RulerView* ruler() const {
    ui::ViewController* c = gAppDelegate ? gAppDelegate->toolController(kToolRuler) : nullptr;
    return c ? dynamic_cast<RulerView*>(c->view().get()) : nullptr;
  }
  void key(const std::string& title) { EndToEndTest::key(ruler()->numpadView(), title); }
};

TEST_F(RulerEndToEndTest, MenuTypeAndTheFileAfterExit) {
  launchAndCloseNotice();
  ASSERT_FALSE(HasFatalFailure());
  // From the compass, 120° round the wheel is two tools on: the ruler; the middle confirms it.
  run("wait 1.5\ndrag 75.4 414 300.6 414 0.5\nwait 0.5\ntap 188 479\nwait 2");
  ASSERT_EQ(gCurrentTool, kToolRuler);
  ASSERT_NE(ruler(), nullptr);
  EXPECT_EQ(ruler()->label(0, 0)->text(), "3.74");

  tapView(*ruler()->label(0, 0));
  run("wait 0.5");
  ASSERT_NE(ruler()->numpadView(), nullptr);
  key("2");
  key("0");
  key("Done");
  run("wait 1");
  EXPECT_EQ(ruler()->label(0, 0)->text(), "20.00");
  EXPECT_EQ(ruler()->label(1, 0)->text(), "7.87");

  // 20 cm at 163 points per inch: 163 × 20 / 2.54 = 1283.46 points, on page ⌊1283.46 / 667⌋ = 1
  // at x = 1283.46 − 667 = 616.46.
  app->session().terminate();
  const auto saved = SettingsFile::read(getSettingsFilePath());
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)[kRulerCurrentPage].intValue(), 1);
  EXPECT_NEAR((*saved)[kRulerCurrentX].doubleValue(), 616.46, 0.01);
}

}  // namespace
