// The general page's switches (sound effects, help tooltips, auto-lock) and the orientation row;
// and the root list: its rows, icons and which rows open a page.
#include "App/GeneralSettingsView.h"
#include "App/PickerView.h"
#include "Common/UICustomSwitch.h"
#include "SettingsTestSupport.h"

namespace settingstest {
namespace {

// Opens the general page from the root settings list, as a user would, and moves the fake clock
// past each animation before checking the result. A tapped switch changes its look at once but
// writes its setting only after its slide, so the tests advance the time between a tap and the
// check of the setting. Notifications, clicks and the idle timer show the effects outside the
// page. The last test stays on the root list and checks which rows may open.
class GeneralSettingsViewTest : public SettingsTest {
 protected:
  // Opens the root list, taps its first row and waits for the page to slide in; the page is then
  // the head of the screen's stack.
  GeneralSettingsView& openGeneral() {
    openScreen(-1);
    tapRow(*headAs<SettingsView>(), {0, 0});
    advance(0.36);
    auto* page = headAs<GeneralSettingsView>();
    EXPECT_NE(page, nullptr);
    return *page;
  }
};

TEST_F(GeneralSettingsViewTest, SwitchesShowTheStoredStates) {
  // The settings are written before the page opens, because the switches take their states when
  // the rows are built.
  gGlobalInfo.set(kGeneralSoundEnable, false);
  gGlobalInfo.set(kGeneralShowHelp, true);
  gGlobalInfo.set(kGeneralAutoLockScreenDisable, false);
  GeneralSettingsView& page = openGeneral();
  ASSERT_TRUE(page.soundSwitch() && page.helpSwitch() && page.autoLockSwitch());
  EXPECT_FALSE(page.soundSwitch()->isOn());
  EXPECT_TRUE(page.helpSwitch()->isOn());
  EXPECT_FALSE(page.autoLockSwitch()->isOn());
  // Building the rows set the switches without an event or a click.
  EXPECT_EQ(clicks(), 0);
}

TEST_F(GeneralSettingsViewTest, TheSoundSwitchClicksOnlyWhenItTurnsTheSoundOn) {
  gGlobalInfo.set(kGeneralSoundEnable, false);
  GeneralSettingsView& page = openGeneral();
  fakes.audio->clearEvents();
  UICustomSwitch& sw = *page.soundSwitch();
  tapView(sw);
  // The state flips at once; the setting follows when the slide has ended, then the click.
  EXPECT_TRUE(sw.isOn());
  EXPECT_FALSE(gGlobalInfo[kGeneralSoundEnable].boolValue());
  // The two advances add up to 0.21 s and bracket the moment of writing: not yet at 0.19 s, done
  // at 0.21 s.
  advance(0.19);
  EXPECT_FALSE(gGlobalInfo[kGeneralSoundEnable].boolValue());
  advance(0.02);
  EXPECT_TRUE(gGlobalInfo[kGeneralSoundEnable].boolValue());
  EXPECT_EQ(clicks(), 1);
  tapView(sw);
  advance(0.25);
  EXPECT_FALSE(gGlobalInfo[kGeneralSoundEnable].boolValue());
  // Still one: turning the sound off adds no click to the one from turning it on.
  EXPECT_EQ(clicks(), 1);
}

TEST_F(GeneralSettingsViewTest, TheHelpSwitchTellsEveryToolToShowOrHideItsTooltips) {
  GeneralSettingsView& page = openGeneral();
  // Recording starts after the page is open, so the list holds only what the two taps post.
  record({kNotifyShowHelp, kNotifyHideHelp});
  tapView(*page.helpSwitch());
  advance(0.25);
  EXPECT_TRUE(gGlobalInfo[kGeneralShowHelp].boolValue());
  tapView(*page.helpSwitch());
  advance(0.25);
  EXPECT_FALSE(gGlobalInfo[kGeneralShowHelp].boolValue());
  // The first tap turns help on and the second turns it off, so the order matters as well as the
  // count.
  EXPECT_EQ(events, (std::vector<std::string>{kNotifyShowHelp, kNotifyHideHelp}));
}

TEST_F(GeneralSettingsViewTest, TheAutoLockSwitchSetsTheIdleTimerAtOnce) {
  gGlobalInfo.set(kGeneralAutoLockScreenDisable, true);
  // The setting and the application's flag start out equal, so the tap has to change both. The
  // switch shows the setting as stored: on means that the idle timer is disabled.
  application->setIdleTimerDisabled(true);
  GeneralSettingsView& page = openGeneral();
  tapView(*page.autoLockSwitch());
  advance(0.25);
  EXPECT_FALSE(gGlobalInfo[kGeneralAutoLockScreenDisable].boolValue());
  EXPECT_FALSE(application->isIdleTimerDisabled());
  tapView(*page.autoLockSwitch());
  advance(0.25);
  EXPECT_TRUE(application->isIdleTimerDisabled());
}

TEST_F(GeneralSettingsViewTest, ASwitchWhosePageHasGoneDoesNothing) {
  gGlobalInfo.set(kGeneralSoundEnable, true);
  GeneralSettingsView& page = openGeneral();
  tapView(*page.soundSwitch());
  fakes.audio->clearEvents();
  // The screen goes before the slide has ended.
  screen->view()->removeFromSuperview();
  // The page goes with the screen, so its reference must not be used from here on.
  screen.reset();
  // Runs well past the roughly 0.2 s at which the switch would have written its setting. The tap
  // had flipped it to off, yet the stored value stays true.
  advance(0.5);
  EXPECT_TRUE(gGlobalInfo[kGeneralSoundEnable].boolValue());
  EXPECT_EQ(clicks(), 0);
}

TEST_F(GeneralSettingsViewTest, TheOrientationRowShowsAndChangesTheWheelsOrientation) {
  EXPECT_EQ(GeneralSettingsView::orientationLabel(0), "Auto Rotate");
  EXPECT_EQ(GeneralSettingsView::orientationLabel(1), "Always Portrait");
  EXPECT_EQ(GeneralSettingsView::orientationLabel(2), "Always Landscape");
  // A number outside the three choices gives an empty text.
  EXPECT_EQ(GeneralSettingsView::orientationLabel(7), "");
  GeneralSettingsView& page = openGeneral();
  // Looks the cell up on each call, so it also reads the row as it stands after the picker has
  // closed.
  auto detail = [&] { return page.settingsTable()->cellForRowAtIndexPath({3, 0})->detailTextLabel()->text(); };
  EXPECT_EQ(detail(), "Auto Rotate");
  tapRow(page, {3, 0});
  advance(0.31);
  auto* picker = headAs<PickerView>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->pickerType(), 0);
  EXPECT_EQ(screen->titleStack().back(), "Orientation");
  // Choosing a row stores its index and closes the picker by itself; the row's index 2 is the
  // value read back below.
  tapRow(*picker, {0, 2});
  advance(0.31);
  // The same page object is on top again, not a new one, so the reference is still good.
  EXPECT_EQ(head(), &page);
  EXPECT_EQ(gGlobalInfo[kMenuOrientation].intValue(), 2);
  EXPECT_EQ(detail(), "Always Landscape");
}

TEST_F(GeneralSettingsViewTest, TheRootListOpensOnlyPagesThatAreBuilt) {
  openScreen(-1);
  SettingsView& list = *headAs<SettingsView>();
  EXPECT_EQ(list.settingsTable()->numberOfSections(), 3);
  EXPECT_EQ(list.settingsTable()->numberOfRowsInSection(1), 12);
  // Icons are numbered through all sections in one run: one row in section 0 and twelve in section
  // 1 come first, so {1, 10} is 1 + 10 = 11 and {2, 0} is 1 + 12 = 13.
  EXPECT_EQ(SettingsView::iconColumn({1, 10}), 11);  // Teslameter
  EXPECT_EQ(SettingsView::iconColumn({2, 0}), 13);   // About
  EXPECT_EQ(SettingsView::iconColumn({0, 0}), 0);
  EXPECT_EQ(list.titleFromIndex({1, 7}), "Timers");
  EXPECT_EQ(list.classFromIndex({1, 7}), "TimerSettingsView");
  // Rows of section 1 end at 11 and sections at 2, so both this path and the next lie just past
  // the end and give an empty name.
  EXPECT_EQ(list.classFromIndex({1, 12}), "");
  EXPECT_EQ(list.classFromIndex({3, 0}), "");
  record({kNotifyOpenSettings});
  // Neither the timers nor their page are built: the row opens nothing and does not click.
  tapRow(list, {1, 7});
  advance(0.4);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(clicks(), 0);
  // The page alone is not enough either.
  registerPage("TimerSettingsView");
  // The list is refreshed after each registration, before the tap that depends on it.
  list.refreshData();
  tapRow(list, {1, 7});
  EXPECT_TRUE(events.empty());
  // Tool 7 belongs to row 7 of section 1. With both the tool and its page registered, the same tap
  // now opens the page and clicks once.
  registerTool(7);
  list.refreshData();
  tapRow(list, {1, 7});
  advance(0.4);
  EXPECT_EQ(events, std::vector<std::string>{kNotifyOpenSettings});
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(screen->titleStack(), (std::vector<std::string>{"Settings", "Timers"}));
}

}  // namespace
}  // namespace settingstest
