// The settings screen: the landing page, opening pages by event, the bar's items and titles in
// step with the pages, the timer page's index, back, Done and the announcement at the end.
#include <filesystem>

#include "App/AboutView.h"
#include "App/GeneralSettingsView.h"
#include "App/PickerView.h"
#include "App/SettingsFile.h"
#include "App/UINavigationBar_CustomBackground.h"
#include "Platform/UI/Button.h"
#include "SettingsTestSupport.h"

namespace settingstest {
namespace {

// Drives the settings screen by posted events, taps on its bar and direct calls, and checks that
// pages, titles and bar items move together. A test opens the screen, posts an event whose payload
// is often built with dict(), and reads the stack and the bar. Effects such as a new page or the
// open timer are checked right after the post, with no wait. A push or pop is refused while a
// slide runs, so tests advance the clock past its 0.35 s before the next step, unless the refusal
// is what they check.
core::Value dict(std::initializer_list<std::pair<const char*, core::Value>> entries) {
  core::Value d = core::Value::emptyDictionary();
  for (auto& [k, v] : entries) d.set(k, v);
  return d;
}

// Without an object the notification carries an empty std::any, which is how the tests post an
// event with no payload.
void post(const char* name, std::any object = {}) { core::NotificationCenter::defaultCenter().post(name, object); }

class SettingsViewControllerTest : public SettingsTest {
 protected:
  std::size_t barItems() { return screen->navigationBar()->items().size(); }
  // Null when the bar is empty, the top item has no left item, or its custom view is not a button.
  ui::Button* backButton() {
    auto* item = screen->navigationBar()->topItem();
    if (!item || !item->leftBarButtonItem()) return nullptr;
    return dynamic_cast<ui::Button*>(item->leftBarButtonItem()->customView().get());
  }
  // An empty bar gives null, but a top item must have a right item, which is used unchecked.
  ui::Button* doneButton() {
    auto* item = screen->navigationBar()->topItem();
    return item ? dynamic_cast<ui::Button*>(item->rightBarButtonItem()->customView().get()) : nullptr;
  }
  // The pages, the titles and the bar's items agree.
  void expectInStep() {
    // Only the number of titles and items is compared. Pages are counted separately, since a page
    // without a title raises stack().count() alone.
    EXPECT_EQ(screen->titleStack().size(), barItems());
  }
};

TEST_F(SettingsViewControllerTest, OpensOnThePageOfTheToolInUse) {
  registerTool(7);
  registerPage("TimerSettingsView");
  openScreen(7);
  ASSERT_EQ(stack().count(), 2u);
  EXPECT_EQ(screen->titleStack(), (std::vector<std::string>{"Settings", "Timers"}));
  expectInStep();
  // Landed without a slide: the page is in place at once, the list beneath is out of sight.
  EXPECT_EQ(head()->frame(), gfx::Rect(0, 0, 375, 623));
  // One full width to the left, from where Back brings it in again.
  EXPECT_EQ(stack().views()[0]->frame().origin.x, -375);
  ASSERT_NE(backButton(), nullptr);
  EXPECT_EQ(backButton()->currentTitle(), "  Settings ");
  // Back slides the page out to the right in 0.35 s.
  tapView(*backButton());
  // The frame holds its final value as soon as the slide starts, while the page stays on the stack
  // until the slide ends. The count, not the frame, tells whether the pop is over.
  EXPECT_EQ(head()->frame().origin.x, 375);
  EXPECT_EQ(stack().count(), 2u);
  advance(0.36);
  EXPECT_EQ(stack().count(), 1u);
  EXPECT_EQ(screen->titleStack(), std::vector<std::string>{"Settings"});
  expectInStep();
}

TEST_F(SettingsViewControllerTest, ToolsWithoutAPageOpenOnTheRootList) {
  struct Case {
    int tool;
    bool built;
  };
  // Tool 7 is left unregistered and the others are registered, but no page class is added for any
  // of them, so each round must land on the list alone.
  for (Case c : {Case{7, false}, Case{12, true}, Case{-1, true}, Case{99, true}}) {
    SCOPED_TRACE(c.tool);
    if (c.built) registerTool(c.tool);
    openScreen(c.tool);
    EXPECT_EQ(stack().count(), 1u);
    EXPECT_NE(headAs<SettingsView>(), nullptr);
    EXPECT_EQ(screen->titleStack().size(), 1u);
    // The root view holds the screen's view, so it is taken out before the screen is released and
    // the next round opens another.
    screen->view()->removeFromSuperview();
    screen.reset();
  }
}

TEST_F(SettingsViewControllerTest, OpeningEventsWithoutWhatTheyNeedOpenNothing) {
  openScreen(-1);
  registerPage("StubPageView");
  // In turn: no payload, a number instead of a dictionary, no class, and a class nobody
  // registered. A missing title alone would not stop a page, as the next test shows.
  post(kNotifyOpenSettings);
  post(kNotifyOpenSettings, core::Value(3));
  post(kNotifyOpenSettings, dict({{"title", core::Value("X")}}));
  post(kNotifyOpenSettings, dict({{"class", core::Value("NoSuchView")}, {"title", core::Value("X")}}));
  post(kNotifyOpenUnitPicker);
  // The title is present in both posts, so it is the picker type, 32 or -1, that gets them
  // refused.
  post(kNotifyOpenUnitPicker, dict({{"pickerType", core::Value(32)}, {"title", core::Value("X")}}));
  post(kNotifyOpenUnitPicker, dict({{"pickerType", core::Value(-1)}, {"title", core::Value("X")}}));
  post(kNotifyOpenUnitPifscker, core::Value("2"));
  post(kNotifyOpenUnitPifscker, dict({{"index", core::Value(2)}}));
  settle();
  EXPECT_EQ(stack().count(), 1u);
  expectInStep();
}

TEST_F(SettingsViewControllerTest, APageWithoutTitleKeepsTheBarInStep) {
  registerPage("StubPageView");
  openScreen(-1);
  post(kNotifyOpenSettings, dict({{"class", core::Value("GeneralSettingsView")}, {"title", core::Value("General")}}));
  advance(0.4);
  post(kNotifyOpenSettings, dict({{"class", core::Value("StubPageView")}}));
  advance(0.4);
  ASSERT_EQ(stack().count(), 3u);
  // Settings and General have an item each; the untitled page adds none, so three pages go with
  // two items.
  EXPECT_EQ(barItems(), 2u);
  // Back takes the untitled page away and leaves the general page's item and title.
  screen->onBack();
  advance(0.4);
  EXPECT_EQ(stack().count(), 2u);
  EXPECT_EQ(screen->titleStack(), (std::vector<std::string>{"Settings", "General"}));
  expectInStep();
  // The next page's back button names its real parent.
  post(kNotifyOpenUnitPicker, dict({{"pickerType", core::Value(0)}, {"title", core::Value("Orientation")}}));
  advance(0.4);
  EXPECT_EQ(backButton()->currentTitle(), "  General ");
  expectInStep();
}

TEST_F(SettingsViewControllerTest, PushesAndPopsAreRefusedDuringASlide) {
  openScreen(-1);
  post(kNotifyOpenSettings, dict({{"class", core::Value("GeneralSettingsView")}, {"title", core::Value("General")}}));
  // 0.1 s into a 0.35 s slide, so the posts and backs below arrive while it runs.
  advance(0.1);
  // A second page while the first still slides in: dropped, bar and titles untouched.
  post(kNotifyOpenSettings, dict({{"class", core::Value("AboutView")}, {"title", core::Value("About")}}));
  EXPECT_EQ(stack().count(), 2u);
  // Two quick backs while it slides: neither pops.
  screen->onBack();
  screen->onBack();
  EXPECT_EQ(stack().count(), 2u);
  EXPECT_EQ(screen->titleStack(), (std::vector<std::string>{"Settings", "General"}));
  // Makes 0.4 s in all, past the end of the slide.
  advance(0.3);
  // The first back starts the pop and the second is refused because that pop is sliding. Were both
  // accepted, the root list would go too.
  screen->onBack();
  screen->onBack();
  advance(0.4);
  EXPECT_EQ(stack().count(), 1u);
  expectInStep();
}

TEST_F(SettingsViewControllerTest, TheTimerPageSetsTheOpenTimerOnlyWhenItIsPushed) {
  openScreen(-1);
  // None of the refused posts below carries 1, so a wrongly accepted index would show.
  gCurrentTimerCell = 1;
  // Without a timer page class nothing opens and the open timer stays.
  post(kNotifyOpenUnitPifscker, core::Value(3));
  EXPECT_EQ(gCurrentTimerCell, 1);
  registerPage("TimerCellSettingsView");
  // -1 and 10 lie just outside the ten timers, 0 to 9; 4000000000 does not fit a 32-bit int and
  // must be refused as well.
  for (long long bad : {-1LL, 10LL, 4000000000LL}) post(kNotifyOpenUnitPifscker, core::Value(bad));
  // With a count of 4 the valid indices are 0 to 3. Entry 4 is still filled, so it is the count
  // that decides.
  gTimerCellCount = 4;
  post(kNotifyOpenUnitPifscker, core::Value(4));
  EXPECT_EQ(gCurrentTimerCell, 1);
  EXPECT_EQ(stack().count(), 1u);
  post(kNotifyOpenUnitPifscker, core::Value(3));
  EXPECT_EQ(gCurrentTimerCell, 3);
  // Titles count from one: index 3 gives "Timer 4".
  EXPECT_EQ(screen->titleStack().back(), "Timer 4");
  // During the slide another timer's page is refused and the open timer stays.
  post(kNotifyOpenUnitPifscker, core::Value(0));
  EXPECT_EQ(gCurrentTimerCell, 3);
  EXPECT_EQ(stack().count(), 2u);
  expectInStep();
}

TEST_F(SettingsViewControllerTest, DoneSavesClicksAndAsksForTheFlipOnce) {
  openScreen(-1);
  gGlobalInfo.set(kMenuOrientation, 2);
  tapView(*doneButton());
  tapView(*doneButton());
  // The second tap must add neither a flip nor a click.
  EXPECT_EQ(flipsBack, 1);
  EXPECT_EQ(clicks(), 1);
  // Read back from disk, because gGlobalInfo holds the 2 set above whether or not anything was
  // saved.
  auto saved = SettingsFile::read(getSettingsFilePath());
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)[kMenuOrientation].intValue(), 2);
  EXPECT_TRUE(std::filesystem::exists(getTimerCellFilePath(1)));
}

TEST_F(SettingsViewControllerTest, ReleasingTheScreenAnnouncesTheChangeOnce) {
  openScreen(-1);
  record({kNotifyUpdateSettingsChanged});
  screen->onDone();
  // Done alone announces nothing; the event comes when the screen is released below.
  EXPECT_TRUE(events.empty());
  screen->view()->removeFromSuperview();
  screen.reset();
  EXPECT_EQ(events, std::vector<std::string>{kNotifyUpdateSettingsChanged});
}

TEST_F(SettingsViewControllerTest, TheAboutPageGetsTheScreensPresenter) {
  openScreen(-1);
  tapRow(*headAs<SettingsView>(), {2, 0});
  advance(0.4);
  auto* about = headAs<AboutView>();
  ASSERT_NE(about, nullptr);
  // The presenter is the controller that openScreen() passed to setRootViewController(), not the
  // settings screen itself.
  EXPECT_EQ(about->mailController(), root.get());
  EXPECT_EQ(screen->titleStack().back(), "About");
}

TEST_F(SettingsViewControllerTest, ABackButtonGrowsWithALongParentTitle) {
  registerPage("ShortTitleView");
  registerPage("DeeperView");
  openScreen(-1);
  const float imageWidth = loadImageWithName("settings_button_back.png").size().width;
  const float margin = static_cast<float>(dimenInt("NAVIGATION_BAR_BACK_BUTTON_TITLE_MARGIN"));
  const gfx::Font font = gfx::Font::boldSystemFont(static_cast<float>(dimenInt("TABLEVIEWCELL_FONT_SIZE")));
  post(kNotifyOpenSettings, dict({{"class", core::Value("ShortTitleView")}, {"title", core::Value("A")}}));
  advance(0.4);
  // This title belongs to the picker page, so it shows on a back button only once a further page
  // is pushed over it.
  const std::string longTitle = "A very long page title";
  post(kNotifyOpenUnitPicker, dict({{"pickerType", core::Value(0)}, {"title", core::Value(longTitle)}}));
  advance(0.4);
  // A short parent title keeps the picture's width.
  ASSERT_LT(font.measure("  A ").width + margin, imageWidth);
  EXPECT_EQ(backButton()->frame().size.width, imageWidth);
  post(kNotifyOpenSettings, dict({{"class", core::Value("DeeperView")}, {"title", core::Value("B")}}));
  advance(0.4);
  ASSERT_EQ(stack().count(), 4u);
  // The width is the measured text, spaces included, plus the margin, cut to a whole number: a
  // text of 170.4 with a margin of 20 would give 190.
  const float wide = std::trunc(font.measure("  " + longTitle + " ").width + margin);
  EXPECT_GT(wide, imageWidth);
  EXPECT_EQ(backButton()->frame().size.width, wide);
  expectInStep();
}

}  // namespace
}  // namespace settingstest
