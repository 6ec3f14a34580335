// The stopwatch's settings page: its one row, the switch that stores the retention setting, and a
// change that leaves the living stopwatch as it is.
#include "App/SettingsKeys.h"
#include "Common/UICustomSwitch.h"
#include "Common/UILabel_VerticalAlignmentSupported.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "TimeToolsTestSupport.h"
#include "TimeTools/CStopWatch.h"
#include "TimeTools/StopWatchSettingsView.h"

namespace {

// Builds the settings page directly beside a booted app whose stopwatch is alive, so a change on
// the page can be checked both in the stored settings and on the running tool.
class StopWatchSettingsViewTest : public timetest::TimeToolsScreenTest {
 protected:
  void SetUp() override {
    boot();
    choose(kToolStopWatch);
    openPage();
  }
  // The page is set up in two steps, construction and then initWithFrame; the layout after them
  // prepares the table before a test reads its rows.
  void openPage() {
    page = std::make_shared<StopWatchSettingsView>();
    page->initWithFrame(gfx::Rect(0, 0, 375, 600));
    page->layoutIfNeeded();
  }
  // Sets the state and then sends ValueChanged by hand, standing in for a finger on the switch. A
  // missing switch ends this helper but not the calling test.
  void flip(bool on) {
    auto toggle = page->retainSwitch();
    ASSERT_NE(toggle, nullptr);
    toggle->setOn(on, false);
    toggle->sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
  }
  std::shared_ptr<StopWatchSettingsView> page;
};

TEST_F(StopWatchSettingsViewTest, OneSwitchRowUnderItsTitle) {
  ui::TableView& table = *page->settingsTable();
  EXPECT_EQ(table.numberOfSections(), 1);
  EXPECT_EQ(table.numberOfRowsInSection(0), 1);
  auto* title = dynamic_cast<ui::Label*>(table.headerViewForSection(0));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Keep Running When App Closed");
  ui::TableViewCell* row = table.cellForRowAtIndexPath({0, 0});
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->textLabel().text(), "Enable");
  // Compares pointers: the row must carry the very switch that the page hands out, since flip()
  // works on that one.
  EXPECT_EQ(row->accessoryView(), page->retainSwitch().get());
  EXPECT_TRUE(page->retainSwitch()->isOn());  // the default
  // Row 1 lies past the single row, and the page answers it with null.
  EXPECT_EQ(page->tableViewCellForRowAtIndexPath(table, {0, 1}), nullptr);
}

TEST_F(StopWatchSettingsViewTest, TheSwitchStoresTheSettingAndLeavesTheLivingStopwatchAlone) {
  StopWatchView* sw = stopWatchView();
  ASSERT_NE(sw, nullptr);
  sw->onStartStop();
  wait(2);
  flip(false);
  EXPECT_EQ(gGlobalInfo[kSettingStopWatchRetainEnable], core::Value(false));
  EXPECT_TRUE(sw->stopWatch()->isRunning());
  // Shown again from the stored value.
  gGlobalInfo.set(kSettingStopWatchRetainEnable, core::Value(true));
  // The switch was flipped off and the store then changed without it, so being on afterwards can
  // come only from this refresh.
  page->refreshData();
  page->layoutIfNeeded();
  EXPECT_TRUE(page->retainSwitch()->isOn());
  flip(true);
  EXPECT_EQ(gGlobalInfo[kSettingStopWatchRetainEnable], core::Value(true));
  // The two seconds from before the first flip are still counted, so neither change reset the
  // time.
  EXPECT_GE(sw->stopWatch()->elapsedSeconds(), 2);
}

}  // namespace
