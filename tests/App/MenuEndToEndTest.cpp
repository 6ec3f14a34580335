// The whole program, headless: the first launch shows the notice over the menu, which is turned to
// the last-used tool; once the notice is closed, a drag and a tap turn the wheel to the spirit
// level, OK builds it, and the menu is gone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "App/BuiltInTools.h"
#include "App/GlobalInfo.h"
#include "App/MenuView.h"
#include "App/ObituaryAlertView.h"
#include "App/OrvantaAppDelegate.h"
#include "App/SettingsKeys.h"
#include "Core/TempDir.h"
#include "Platform/Host/ViewTreeDump.h"
#include "Platform/UI/Window.h"
#include "MenuTestSupport.h"
#include "Support/HeadlessApp.h"

namespace {

// Portrait on the 375 × 667 phone: the wheel's centre is at (188, 479). The drag runs along the
// chord from 60 degrees left of the top to 60 degrees right of it (120 degrees, two items on);
// the tap lands on the upper-left piece (one more).
constexpr const char* kScript =
    "wait 1.5\n"
    "drag 75.4 414 300.6 414 0.5\n"
    "wait 0.3\n"
    "tap 75.4 414\n"
    "wait 0.3\n"
    "tap 188 479\n"
    "wait 1.5\n";

class MenuEndToEndTest : public ::testing::Test {
 protected:
  MenuEndToEndTest() {
    registerBuiltInTools();
    headless = std::make_unique<testsupport::HeadlessApp>(home.path());
  }
  ~MenuEndToEndTest() override {
    if (headless) headless->session().terminate();
    headless.reset();
  }
  void run(const std::string& text) { headless->runScript(text); }

  TempDir home;
  std::unique_ptr<testsupport::HeadlessApp> headless;
};

TEST_F(MenuEndToEndTest, StartTurnConfirmAndTheMenuIsGone) {
  ASSERT_TRUE(headless->session().launch());
  ASSERT_TRUE(gAppDelegate);
  MenuView* menu = gAppDelegate->menuView();
  ASSERT_NE(menu, nullptr);
  EXPECT_NE(menu->superview(), nullptr);
  EXPECT_EQ(menu->wheel().getCurrentItem(), gGlobalInfo[kGeneralLastUsedTool].intValue());
  // The first launch: the notice lies over everything until it is closed.
  ObituaryAlertView* notice = nullptr;
  for (auto& v : menu->superview()->subviews()) {
    if (auto* n = dynamic_cast<ObituaryAlertView*>(v.get())) notice = n;
  }
  ASSERT_NE(notice, nullptr);
  const gfx::Point close = notice->closeButton().convertPointToView(
      {notice->closeButton().bounds().size.width / 2, notice->closeButton().bounds().size.height / 2}, nullptr);
  run("tap " + std::to_string(close.x) + " " + std::to_string(close.y) + "\n");
  run(kScript);
  EXPECT_EQ(menu->superview(), nullptr);
  EXPECT_EQ(menu->wheel().getCurrentItem(), 2);
  EXPECT_EQ(gCurrentTool, 2);
  EXPECT_EQ(gGlobalInfo[kGeneralLastUsedTool].intValue(), 2);
  const std::string tree = host::dumpViewTree(*headless->session().window());
  EXPECT_EQ(tree.find("\"MenuView\""), std::string::npos);
  EXPECT_NE(tree.find("\"SpiritLevelView\""), std::string::npos);
}

// A drag as a window delivers it, one far move between down and up: from the protractor on top,
// every face in sight shows its own item, none the one six places away.
TEST_F(MenuEndToEndTest, OneFarMoveLeavesEveryFaceOnItsOwnItem) {
  ASSERT_TRUE(headless->launchPastNotice());
  run("wait 1.5\n");
  MenuView* menu = gAppDelegate->menuView();
  ASSERT_NE(menu, nullptr);
  menu->wheel().rotateMenuToItem(0, false);
  run("down 330 500\nmove 335 600\nup 280 650\nwait 0.5\n");
  menutest::expectFacesFollowTheAngle(menu->wheel(), "after the drag");
}

}  // namespace
