// The tool contract: which tool hears pause, resume, stopTimer and saveSession, in what order,
// and what an unbuilt or out-of-range tool index does.
#include <gtest/gtest.h>

#include "App/BuiltInTools.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/MenuView.h"
#include "AppTestSupport.h"
#include "Platform/Core/PropertyList.h"

using apptest::toolLog;

namespace {

class ToolSwitchingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    apptest::registerRecordingTools<0, 2, 3, 5, 6, 7, 8, 11>();
    toolLog().clear();
  }
  void TearDown() override { ToolRegistry::shared().clear(); }
  std::vector<std::string> take() {
    auto l = toolLog();
    toolLog().clear();
    return l;
  }
  apptest::TempHome home;
};

using Log = std::vector<std::string>;

TEST_F(ToolSwitchingTest, ChoosingAToolReleasesTheOthersInOrderAndPausesTheLevels) {
  apptest::AppHarness app(home.path());
  auto& d = app.delegate();
  d.precreateTool(3);
  EXPECT_EQ(take(), (Log{"3:create", "3:pause"}));
  d.precreateTool(5);
  // The surface level gets stopTimer before it goes; the seismometer is paused at once.
  EXPECT_EQ(take(), (Log{"3:stopTimer", "3:release", "5:create", "5:pause"}));
  EXPECT_EQ(gCurrentTool, 5);
  EXPECT_EQ(gGlobalInfo[kGeneralLastUsedTool].intValue(), 5);
  auto saved = core::PropertyList::parseFile((home.documents() / "settings_4.0.1b11.dat").string());
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)[kGeneralLastUsedTool].intValue(), 5);

  // The same tool again keeps its controller: paused again, not created again.
  d.precreateTool(5);
  EXPECT_EQ(take(), (Log{"5:pause"}));
}

TEST_F(ToolSwitchingTest, PauseAndResumeFollowTheMatrix) {
  struct Case {
    int tool;
    Log onPause;
    Log onResume;
  } cases[] = {
      {0, {}, {}},                                  // protractor: never paused
      {2, {"2:pause"}, {"2:resume"}},
      {6, {}, {}},                                  // stopwatch runs on
      {7, {"7:saveSession", "7:pause"}, {"7:resume"}},  // timers save before pausing
      {8, {"8:pause"}, {"8:resume"}},
      {11, {"11:pause"}, {"11:resume"}},
  };
  apptest::AppHarness app(home.path());
  auto& d = app.delegate();
  for (const auto& c : cases) {
    d.precreateTool(c.tool);
    take();
    d.pause();
    EXPECT_EQ(take(), c.onPause) << "tool " << c.tool;
    d.resume();
    EXPECT_EQ(take(), c.onResume) << "tool " << c.tool;
  }
}

TEST_F(ToolSwitchingTest, BackgroundSavesTheSessionOfTheCurrentTimeToolOnly) {
  apptest::AppHarness app(home.path());
  auto& d = app.delegate();
  d.precreateTool(7);
  take();
  app.host().session().enterBackground();
  EXPECT_EQ(take(), (Log{"7:saveSession"}));
  app.host().session().enterForeground();
  d.precreateTool(2);
  take();
  app.host().session().enterBackground();
  EXPECT_TRUE(take().empty());
}

TEST_F(ToolSwitchingTest, TheStopwatchSessionIsSavedWheneverItsControllerLives) {
  apptest::AppHarness app(home.path());
  auto& d = app.delegate();
  d.precreateTool(6);
  take();
  app.host().session().enterBackground();
  EXPECT_EQ(take(), (Log{"6:saveSession"}));
  app.host().session().enterForeground();
  // Beneath the settings screen the stopwatch is not the current tool, and is saved all the same.
  d.switchToSettingsFromTool(d.toolController(6));
  app.advance(1.0);
  ASSERT_EQ(gCurrentTool, static_cast<int>(kToolSettings));
  take();
  app.host().session().enterBackground();
  EXPECT_EQ(take(), (Log{"6:saveSession"}));
  app.host().session().enterForeground();
  // Released with another tool chosen: nothing of it is left to save.
  d.precreateTool(2);
  take();
  app.host().session().enterBackground();
  EXPECT_TRUE(take().empty());
}

TEST_F(ToolSwitchingTest, UnbuiltAndOutOfRangeToolsBuildNothingAndBringTheMenuBack) {
  apptest::AppHarness app(home.path());
  auto& d = app.delegate();
  d.precreateTool(2);
  take();
  // The ruler (1) is not registered: the level is released, nothing is built.
  d.precreateTool(1);
  EXPECT_EQ(take(), (Log{"2:stopTimer", "2:release"}));
  EXPECT_EQ(gCurrentTool, 1);
  EXPECT_EQ(d.toolController(1), nullptr);
  EXPECT_EQ(gGlobalInfo[kGeneralLastUsedTool].intValue(), 1);
  // Out of range, negative included: every tool released, the index unchanged and saved.
  d.precreateTool(8);
  take();
  for (int bad : {-1, 12, 1000}) {
    d.precreateTool(bad);
    EXPECT_EQ(gCurrentTool, 8);
  }
  EXPECT_EQ(take(), (Log{"8:release"}));
  EXPECT_EQ(gGlobalInfo[kGeneralLastUsedTool].intValue(), 8);
}

TEST_F(ToolSwitchingTest, ConfirmingAnUnbuiltToolOnTheMenuBringsTheMenuBack) {
  apptest::AppHarness app(home.path());
  auto& d = app.delegate();
  app.advance(2.0);  // the menu has opened
  ASSERT_NE(d.menuView(), nullptr);
  d.menuView()->onOK(core::Value(1));  // the ruler is not part of this build
  app.advance(1.3);  // shutter closes, parts slide away, the menu fades and leaves
  EXPECT_EQ(d.toolController(1), nullptr);
  // The empty screen is never left alone: the menu is back in the tree and opens again.
  EXPECT_NE(d.menuView()->superview(), nullptr);
  app.advance(2.0);
  d.menuView()->onOK(core::Value(2));
  app.advance(2.0);
  EXPECT_NE(d.toolController(2), nullptr);
  EXPECT_EQ(d.menuView()->superview(), nullptr);
  EXPECT_EQ(gCurrentTool, 2);
}

TEST_F(ToolSwitchingTest, QueuedCallsRunOnALaterTurnAndNeverReachAGoneTool) {
  apptest::AppHarness app(home.path());
  auto& d = app.delegate();
  d.queuePrecreateTool(2);
  EXPECT_TRUE(toolLog().empty());
  app.settle();
  EXPECT_EQ(take(), (Log{"2:create", "2:pause"}));
  // An info tap queued for a controller that is released before the call runs does nothing.
  ui::ViewController* level = d.toolController(2);
  d.queueSwitchToSettingsFromTool(level);
  d.precreateTool(3);
  take();
  app.settle();
  EXPECT_EQ(gCurrentTool, 3);
}

TEST_F(ToolSwitchingTest, BuiltInstrumentsDeclareThePolicyOfTheirRow) {
  registerBuiltInTools();
  int built = 0;
  for (int i = 0; i < kToolCount; ++i) {
    const ToolEntry* entry = ToolRegistry::shared().entry(i);
    if (!entry) continue;
    ++built;
    const auto& row = testsupport::kToolPolicyTable[static_cast<std::size_t>(i)];
    EXPECT_TRUE(entry->policy == row.policy) << row.tool;
    EXPECT_EQ(static_cast<bool>(entry->destroyEngine), row.hasEngine) << row.tool;
  }
  EXPECT_GT(built, 0);
}

TEST_F(ToolSwitchingTest, ToolsAreReleasedInTheOrderOfTheirRanks) {
  apptest::registerRecordingTools<0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11>();
  EXPECT_EQ(ToolRegistry::shared().releaseOrder(), (std::array<int, kToolCount>{0, 1, 3, 2, 4, 5, 6, 7, 8, 10, 9, 11}));
}

}  // namespace
