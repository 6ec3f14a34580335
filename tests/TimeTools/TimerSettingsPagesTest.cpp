// The timers' two settings pages: reached from the timers through the settings screen, a
// timer's name and message held to their lengths in characters, the return key, the rows that
// open the pickers, and the values each row shows.
#include <gmock/gmock.h>

#include "App/EventNames.h"
#include "App/SettingsKeys.h"
#include "App/SettingsViewController.h"
#include "App/UIViewStackManager.h"
#include "Common/UICustomSwitch.h"
#include "Common/UICustomTextField.h"
#include "Common/UICustomTextView.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "TimeTools/TimerCellSettingsView.h"
#include "TimeTools/TimerSettingsView.h"
#include "TimeTools/TimerTextLimit.h"
#include "TimersTestSupport.h"

namespace {

// Pins two rules of the length check: it counts characters of UTF-8 text, and it answers yes or no
// for a whole edit, so text is not trimmed to fit.
TEST(TimerTextLimitTest, CharactersNotBytesAndAnEditPastTheLimitIsRefusedWhole) {
  const std::string e32 = [] {
    std::string s;
    // Each é takes two bytes, so this string is 64 bytes long but 32 characters. A check on size()
    // would refuse it.
    for (int i = 0; i < 32; ++i) s += "\xC3\xA9";  // é
    return s;
  }();
  struct Case {
    const char* what;
    std::string current, proposed;
    bool accepted;
  };
  // The paste case goes from 30 to 33 characters and is refused even though two of its three
  // letters would fit. The last case goes from 40 to 39, still over 32, and is accepted: an edit
  // that shortens the text has to pass, or a long stored name could not be worked down to the
  // limit.
  const Case cases[] = {
      {"31 + 1", std::string(31, 'a'), std::string(32, 'a'), true},
      {"the 33rd", std::string(32, 'a'), std::string(33, 'a'), false},
      {"a paste across the limit", std::string(30, 'a'), std::string(30, 'a') + "bcd", false},
      {"32 accented letters", std::string(), e32, true},
      {"a deletion from 32", std::string(32, 'a'), std::string(31, 'a'), true},
      {"a deletion from a longer stored name", std::string(40, 'a'), std::string(39, 'a'), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimerTextLimit::acceptsChange(c.current, c.proposed, TimerTextLimit::kNameLimit), c.accepted) << c.what;
  }
  // The limit here is 128, so "Timer done!" with its 11 characters leaves 117. Zero takes the
  // singular form just as one does, and the five leading spaces are part of the text.
  EXPECT_EQ(TimerTextLimit::charactersLeftText(std::string(128, 'm')), "     0 character left");
  EXPECT_EQ(TimerTextLimit::charactersLeftText(std::string(127, 'm')), "     1 character left");
  EXPECT_EQ(TimerTextLimit::charactersLeftText("Timer done!"), "     117 characters left");
}

class TimerSettingsPagesTest : public timetest::TimersScreenTest {
 protected:
  // Ends with the settings screen open on the timers' page. The wait lets the screen come up after
  // the tap. A failed ASSERT here makes the test framework skip the test body, so the tests can
  // use settings() without a check of their own.
  void SetUp() override {
    openTimers();
    tap(tv()->infoButton());
    wait(1.5);
    ASSERT_NE(settings(), nullptr);
  }
  SettingsViewController* settings() const { return gAppDelegate->settingsViewController(); }
  ui::View* head() const { return settings()->viewStack()->headView(); }
  // Lays out the page and then its table before asking for the cell, so the lookup does not depend
  // on a frame having been drawn since the last change. The result can be null, and callers that
  // must survive that test for it.
  ui::TableViewCell* row(UIView_Settings& page, int section, int r) const {
    page.layoutIfNeeded();
    page.settingsTable()->layoutIfNeeded();
    return page.settingsTable()->cellForRowAtIndexPath({section, r});
  }
  // A missing cell or label reads as "?", so a comparison fails with a visible value instead of
  // following a null pointer.
  std::string detail(UIView_Settings& page, int section, int r) const {
    ui::TableViewCell* c = row(page, section, r);
    return c && c->detailTextLabel() ? c->detailTextLabel()->text() : "?";
  }
  // Opens timer `index`'s page from the timers' page, as a tap on its row does.
  TimerCellSettingsView* openTimerPage(int index) {
    auto* timers = dynamic_cast<TimerSettingsView*>(head());
    if (!timers) return nullptr;
    ui::TableViewCell* c = row(*timers, 1, index);
    if (!c) return nullptr;
    tap(*c);
    // The head view is read only after this wait, when the tapped row's page has taken its place.
    // If another page is on top the cast gives null, which is why callers assert on the result.
    wait(0.6);
    return dynamic_cast<TimerCellSettingsView*>(head());
  }
};

TEST_F(TimerSettingsPagesTest, TheTimersPageListsEveryTimerByNameAndOpensItsPage) {
  auto* timers = dynamic_cast<TimerSettingsView*>(head());
  ASSERT_NE(timers, nullptr);
  EXPECT_EQ(timers->settingsTable()->numberOfRowsInSection(1), tv()->timerCount());
  // Rows count from 0 and the default names from 1, so index 2 is "Timer 3". The same shift holds
  // for the alarm name below.
  EXPECT_EQ(row(*timers, 1, 2)->textLabel().text(), "Timer 3");
  EXPECT_EQ(detail(*timers, 1, 2), "Timer 3");
  // The switch is the retention setting.
  auto toggle = timers->retainSwitch();
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->isOn());
  toggle->setOn(false, false);
  // The test sends the event itself after moving the switch, standing in for a user's flip. The
  // setting is checked only after the event.
  toggle->sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
  EXPECT_FALSE(gGlobalInfo[kSettingTimerRetainEnable].boolValue());

  TimerCellSettingsView* page = openTimerPage(2);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->timerIndex(), 2);
  EXPECT_EQ(settings()->titleStack().back(), "Timer 3");
  EXPECT_EQ(detail(*page, 1, 0), "15 seconds");
  EXPECT_EQ(detail(*page, 3, 1), "Timer Alarm 3");
  EXPECT_EQ(page->nameField()->text(), "Timer 3");
  EXPECT_EQ(page->messageEditor()->text(), "Timer done!");
  EXPECT_EQ(page->limitLabel()->text(), "     117 characters left");
}

TEST_F(TimerSettingsPagesTest, ANameStopsAtThirtyTwoCharactersAndShowsOnTheTimersPage) {
  TimerCellSettingsView* page = openTimerPage(0);
  ASSERT_NE(page, nullptr);
  UICustomTextField& field = *page->nameField();
  tap(field);
  ui::Keyboard& keys = ui::Keyboard::shared();
  field.setText("");
  keys.typeText(std::string(31, 'n'));
  keys.typeText("xyz");  // would pass the limit: refused whole
  EXPECT_EQ(field.text(), std::string(31, 'n'));
  // The refused paste left 31 characters, so "x" takes the 32nd place and "y", which would be the
  // 33rd, is dropped.
  keys.typeText("x");
  keys.typeText("y");
  EXPECT_EQ(field.text(), std::string(31, 'n') + "x");
  // Deleting has to work in a full field: it goes back to 31, and "z" then fits as the 32nd
  // character.
  keys.pressBackspace();
  keys.typeText("z");
  EXPECT_EQ(field.text(), std::string(31, 'n') + "z");
  keys.pressReturn();
  EXPECT_EQ(info(0)[kSettingTimerName].stringValue(), std::string(31, 'n') + "z");
  // Back on the timers' page the new name shows.
  settings()->onBack();
  wait(0.6);
  auto* timers = dynamic_cast<TimerSettingsView*>(head());
  ASSERT_NE(timers, nullptr);
  EXPECT_EQ(detail(*timers, 1, 0), std::string(31, 'n') + "z");
  // An empty name is kept as empty text.
  page = openTimerPage(0);
  ASSERT_NE(page, nullptr);
  // The field is fetched again from the page just opened, since the reference taken above belongs
  // to the page that was left.
  tap(*page->nameField());
  page->onClearTextField();
  keys.pressReturn();
  EXPECT_EQ(info(0)[kSettingTimerName], core::Value(""));
}

TEST_F(TimerSettingsPagesTest, TheMessageEndsAtTheReturnKeyAndCountsDownToItsLimit) {
  TimerCellSettingsView* page = openTimerPage(1);
  ASSERT_NE(page, nullptr);
  UICustomTextView& editor = *page->messageEditor();
  tap(editor);
  ASSERT_TRUE(editor.isEditing());
  wait(0.4);
  // While the message is edited the page sits higher by kEditingLift, hence the negative offset.
  // The wait before this line gives the move time to finish, and the end of the test expects the
  // page back in place.
  EXPECT_NEAR(page->transform().ty, -TimerCellSettingsView::kEditingLift, 1e-3);
  ui::Keyboard& keys = ui::Keyboard::shared();
  editor.setText("");
  // 127 of 128 characters leaves one. Of the two single letters typed next, the first fills the
  // limit and the second is refused.
  keys.typeText(std::string(127, 'm'));
  EXPECT_EQ(page->limitLabel()->text(), "     1 character left");
  keys.typeText("m");
  keys.typeText("m");
  // size() counts bytes, which equals the number of characters here because "m" is a single byte.
  EXPECT_EQ(editor.text().size(), 128u);
  EXPECT_EQ(page->limitLabel()->text(), "     0 character left");
  // Return is pressed with the text already at its limit: it must still end the editing, and it
  // must not add a line break to the message.
  keys.pressReturn();
  EXPECT_FALSE(editor.isEditing());
  EXPECT_EQ(editor.text(), std::string(128, 'm'));
  EXPECT_EQ(info(1)[kSettingTimerMessage].stringValue(), std::string(128, 'm'));
  wait(0.4);
  EXPECT_TRUE(page->transform().isIdentity());
}

TEST_F(TimerSettingsPagesTest, OnlyDurationAndSoundOpenAPicker) {
  TimerCellSettingsView* page = openTimerPage(0);
  ASSERT_NE(page, nullptr);
  std::vector<std::int64_t> opened;
  // The observer writes into the list by reference, so the list is declared first and outlives the
  // handle held here.
  auto watch = core::NotificationCenter::defaultCenter().addObserver(kNotifyOpenUnitPicker, [&](const core::Notification& n) {
    // The pointer form of any_cast gives null for a payload of another type, where the value form
    // would throw.
    if (const auto* d = std::any_cast<core::Value>(&n.object)) opened.push_back((*d)["pickerType"].integerValue());
  });
  struct Case {
    int section, r;
    std::vector<std::int64_t> opens;
  };
  // Rows {2, 0} and {3, 0} carry the switches and must post nothing. The sound row {3, 1} asks for
  // picker type 23 and the duration row {1, 0} for 24.
  const Case cases[] = {{2, 0, {}}, {3, 0, {}}, {3, 1, {23}}, {1, 0, {24}}};
  for (const Case& c : cases) {
    // Emptied before each selection, so a case sees only its own posts and an empty expectation
    // really means that none came.
    opened.clear();
    page->tableViewDidSelectRowAtIndexPath(*page->settingsTable(), {c.section, c.r});
    EXPECT_EQ(opened, c.opens) << c.section << " " << c.r;
  }
}

TEST_F(TimerSettingsPagesTest, SwitchesStoreIntoTheTimersOwnDictionary) {
  TimerCellSettingsView* page = openTimerPage(4);
  ASSERT_NE(page, nullptr);
  auto* repeat = dynamic_cast<UICustomSwitch*>(row(*page, 2, 0)->accessoryView());
  auto* loop = dynamic_cast<UICustomSwitch*>(row(*page, 3, 0)->accessoryView());
  ASSERT_TRUE(repeat && loop);
  // Repeat starts off and loop starts on. Each is then flipped away from its start, so a write
  // that never happened would show in the checks below.
  EXPECT_FALSE(repeat->isOn());
  EXPECT_TRUE(loop->isOn());
  repeat->setOn(true, false);
  repeat->sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
  loop->setOn(false, false);
  loop->sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
  EXPECT_TRUE(info(4)[kSettingTimerRepeat].boolValue());
  EXPECT_FALSE(info(4)[kSettingTimerAlarmSoundRepeat].boolValue());
  // The neighbouring timer must keep its value, which shows that the page writes to its own
  // timer's dictionary and not to a shared one.
  EXPECT_FALSE(info(3)[kSettingTimerRepeat].boolValue());
  // A stray stored preset shows as the one the row uses.
  info(4).set(kSettingTimerDefaultDuration, core::Value("99"));
  // The preset was written straight into the dictionary, past the page, so this post announces the
  // change before the row is read. "99" then shows as "24 hours".
  core::NotificationCenter::defaultCenter().post(kUpdateAxisSetting);
  EXPECT_EQ(detail(*page, 1, 0), "24 hours");
}

}  // namespace
