// The timers' presets: the table the rows, the settings page and the shell's picker read, the
// setting held to it, and the popup list a tap opens (its arrow, a choice, a dismissal).
#include <gmock/gmock.h>

#include "App/PickerDurationPresets.h"
#include "App/SettingsKeys.h"
#include "Common/UIBorderView.h"
#include "Platform/UI/TableViewCell.h"
#include "TimeTools/TimerDurationListView.h"
#include "TimersTestSupport.h"

namespace {

// Checks the timers' preset durations both as a table read through static lookups and as the popup
// list on the screen. The table tests pin the ends of the index range and what lies beyond them;
// the screen tests tap a row, choose a preset or dismiss the list, and read the digits back. The
// walk here relies on the label lookup giving nullopt at index 17, since a label clamped to the
// last one would keep the loop from ending there.
TEST(TimerPresetsTest, SeventeenPresetsReadTheSameWhicheverWayTheyAreWalked) {
  EXPECT_EQ(TimerDurationListView::getIntervalFromIndex(0), 5.0);
  EXPECT_EQ(TimerDurationListView::getIntervalFromIndex(16), 86400.0);
  EXPECT_EQ(TimerDurationListView::getStringIntervalFromIndex(5), std::optional<std::string>("1 minute"));
  EXPECT_EQ(TimerDurationListView::getStringIntervalFromIndex(16), std::optional<std::string>("24 hours"));
  EXPECT_EQ(TimerDurationListView::getStringIntervalFromIndex(17), std::nullopt);
  int walked = 0;
  while (auto label = TimerDurationListView::getStringIntervalFromIndex(walked)) {
    EXPECT_EQ(*label, PickerDurationPresets::getStringIntervalFromIndex(walked).value_or("?"));
    EXPECT_EQ(TimerDurationListView::getIntervalFromIndex(walked), PickerDurationPresets::getIntervalFromIndex(walked));
    ++walked;
  }
  EXPECT_EQ(walked, 17);
  EXPECT_EQ(TimerDurationListView::getStringIntervalCount(), walked);
}

TEST(TimerPresetsTest, AStoredIndexOutsideTheTableIsHeldToIt) {
  struct Case {
    core::Value stored;
    std::int32_t index;
  };
  // Text is read as a number, so "7" gives 7, while "x" gives 0 just as a missing value does.
  // Fractions drop, 2.9 to 2, and 17, one past the end, already falls back to 16.
  const Case cases[] = {
      {core::Value(3), 3},          {core::Value(25), 16},     {core::Value(-4), 0},
      {core::Value("7"), 7},        {core::Value("x"), 0},     {core::Value(2.9), 2},
      {core::Value(1e300), 16},     {core::Value(), 0},        {core::Value(17), 16},
  };
  for (const Case& c : cases) {
    const std::int32_t i = TimerDurationListView::presetIndexOf(c.stored);
    EXPECT_EQ(i, c.index) << c.stored.stringValue();
    EXPECT_TRUE(TimerDurationListView::getStringIntervalFromIndex(i)) << c.stored.stringValue();
  }
  // The class operations hold a stray index too.
  EXPECT_EQ(TimerDurationListView::getIntervalFromIndex(40), 86400.0);
  // The interval lookup clamps where the label lookup answers nullopt: -1 reads index 0, as 40
  // above reads index 16.
  EXPECT_EQ(TimerDurationListView::getIntervalFromIndex(-1), 5.0);
}

TEST(TimerPresetsTest, TheArrowHangsFromTheTopTwoAndRisesToTheBottomTwo) {
  struct Case {
    int timers, index;
    float fraction;
  };
  // With one timer, row 0 is among both the top two and the bottom two, and the top wins with
  // 0.08. With four there is no middle row, so index 2 already takes 0.92.
  const Case cases[] = {{5, 0, 0.08f}, {5, 1, 0.08f}, {5, 2, 0.5f},  {5, 3, 0.92f},
                        {5, 4, 0.92f}, {4, 2, 0.92f}, {4, 3, 0.92f}, {1, 0, 0.08f}};
  for (const Case& c : cases) {
    EXPECT_EQ(TimerDurationListView::arrowFractionFor(c.index, c.timers), c.fraction) << c.timers << " " << c.index;
  }
}

class TimerDurationListScreenTest : public timetest::TimersScreenTest {
 protected:
  void SetUp() override { openTimers(); }
};

TEST_F(TimerDurationListScreenTest, TwentyFourHoursOnTheFourthTimerArrivesAfterATenthOfASecond) {
  tapInRow(3, unitPoint(3, 0));
  TimerDurationListView* list = cell(3).durationListView();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->timerID(), 3);
  EXPECT_EQ(list->tableView().numberOfRowsInSection(0), 17);
  // Centred across the screen, its arrow at the row's middle.
  const gfx::Rect box = list->borderView().frame();
  EXPECT_NEAR(box.midX(), list->bounds().midX(), 1);
  const gfx::Point rowMiddle = cell(3).convertPointToView({0, cell(3).bounds().midY()}, list);
  EXPECT_NEAR(list->borderView().getAnchorPosition().y, rowMiddle.y, 0.5);

  // The last of the 17 rows has to be scrolled in and laid out before it can be tapped; doing so
  // without animation leaves nothing to wait for.
  const ui::IndexPath last = ui::IndexPath::forRow(16, 0);
  list->tableView().scrollToRowAtIndexPath(last, ui::TableViewScrollPosition::Bottom, false);
  list->tableView().layoutIfNeeded();
  ui::TableViewCell* row = list->tableView().cellForRowAtIndexPath(last);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->textLabel().text(), "24 hours");
  tap(*row);
  EXPECT_EQ(led(3), "00:00:30.00");
  // The choice takes effect 0.1 s after the tap: the digits still read 30 seconds just before this
  // wait, and 0.11 s passes the delay.
  wait(0.11);
  EXPECT_EQ(led(3), "24:00:00.00");
  EXPECT_EQ(cell(3).timer().timeInterval(), 86400.0);
  EXPECT_EQ(cell(3).durationListView(), nullptr);
  // A pause's elapsed time goes with a preset: the timer is stopped at the new duration.
  EXPECT_TRUE(cell(3).timer().isStopped());
}

// Row 1 starts at 10 seconds, so 3 seconds of running leave 7 on the digits. A dismissal that
// reset the timer would bring back 10.
TEST_F(TimerDurationListScreenTest, ARowOfAPausedTimerAndTheVeilAnswerAsTheyShould) {
  startStop(1);
  wait(3);
  startStop(1);
  tapInRow(1, unitPoint(1, 1));
  ASSERT_NE(cell(1).durationListView(), nullptr);
  // A touch on the dimmed screen outside the box closes the list and keeps the paused timer.
  run("tap 8 650");
  EXPECT_EQ(cell(1).durationListView(), nullptr);
  EXPECT_TRUE(cell(1).timer().isPaused());
  EXPECT_EQ(led(1), "00:00:07.00");
}

// Index 44 is held to 16 when the row is reset, yet the setting still holds 44 after a save:
// clamping happens on reading and is not written back.
TEST_F(TimerDurationListScreenTest, AStrayDefaultIndexGivesTheLastPresetAndStaysInTheFile) {
  info(2).set(kSettingTimerDefaultDuration, core::Value(44));
  cell(2).reset();
  EXPECT_EQ(led(2), "24:00:00.00");
  saveGlobalInfo();
  EXPECT_EQ(info(2)[kSettingTimerDefaultDuration].integerValue(), 44);
}

}  // namespace
