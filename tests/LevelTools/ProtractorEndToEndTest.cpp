// The protractor as a user meets it: past the notice, through the wheel menu, a drag of the needle,
// a typed angle on the number pad, and the settings file after the program ends.
#include "App/SettingsFile.h"
#include "App/SettingsKeys.h"
#include "EndToEndSupport.h"
#include "LevelTools/ProtractorView.h"
#include "Platform/UI/Label.h"

namespace {

class ProtractorEndToEndTest : public leveltest::EndToEndTest {
 protected:
  ProtractorView* protractor() const {
    ui::ViewController* c = gAppDelegate ? gAppDelegate->toolController(kToolProtractor) : nullptr;
    return c ? dynamic_cast<ProtractorView*>(c->view().get()) : nullptr;
  }
  gfx::Point window(gfx::Point layout) const { return protractor()->layoutView()->convertPointToView(layout, nullptr); }
  std::string row(int r) const { return protractor()->label(r, 1)->text(); }
  void key(const std::string& title) { EndToEndTest::key(protractor()->numpadView(), title); }
};

TEST_F(ProtractorEndToEndTest, MenuDragTypeAndTheFileAfterExit) {
  launchAndCloseNotice();
  ASSERT_FALSE(HasFatalFailure());
  // The wheel stands on the last tool (the compass); the upper-left piece is the next one on,
  // the protractor, and the middle confirms it.
  run("wait 1.5\ntap 75.4 414\nwait 0.5\ntap 188 479\nwait 2");
  ASSERT_EQ(gCurrentTool, kToolProtractor);
  ASSERT_NE(protractor(), nullptr);
  EXPECT_EQ(row(0), "90.0");
  EXPECT_EQ(row(1), "1.57");

  // From (W/2 + 100, H − 100) to straight above the pivot: the finger's angle about the pivot goes
  // from π − atan(100/100) = 135° to 90°, so the needle turns from 90° by −45° to 45°, which is
  // π/4 = 0.785 rad, shown "0.79".
  const gfx::Size size = protractor()->layoutView()->bounds().size;
  const float W = size.width, H = size.height;
  run("drag " + pt(window({W / 2 + 100, H - 100})) + " " + pt(window({W / 2, H - 250})) + " 0.6\nwait 0.2");
  EXPECT_EQ(row(0), "45.0");
  EXPECT_EQ(row(1), "0.79");

  // Back and forth: to the right end and back to the top.
  run("drag " + pt(window({W / 2 - 100, H - 100})) + " " + pt(window({W / 2 + 100, H - 100})) + " 0.4\nwait 0.2");
  EXPECT_EQ(row(0), "135.0");

  // Typed: tap the degree value, 1 2 0, Done.
  tapView(*protractor()->label(0, 1));
  run("wait 0.5");
  ASSERT_NE(protractor()->numpadView(), nullptr);
  key("1");
  key("2");
  key("0");
  key("Done");
  run("wait 1");
  EXPECT_EQ(row(0), "120.0");
  EXPECT_EQ(protractor()->numpadView(), nullptr);

  app->session().terminate();
  const auto saved = SettingsFile::read(getSettingsFilePath());
  ASSERT_TRUE(saved);
  EXPECT_FLOAT_EQ((*saved)[kProtractorLastAngle].floatValue(), 2.0943952f);
  EXPECT_EQ((*saved)[kGeneralLastUsedTool].intValue(), kToolProtractor);
}

}  // namespace
