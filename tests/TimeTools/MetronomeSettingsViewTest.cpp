// The metronome's settings page: the flash switch showing and hiding "Flash on" (with the post the
// metronome screen listens for), the rows' texts, and the pickers the rows open.
#include <any>

#include "App/EventNames.h"
#include "App/SettingsPageRegistry.h"
#include "MetronomeTestSupport.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "TimeTools/MetronomeSettingsView.h"

namespace {

using namespace metrotest;

// Boots the application, builds the page through the registry and drives it directly: rows are
// selected through the table delegate method and the switch is flipped by hand. Results are read
// back from the global settings, the table's cells and two observers, one collecting picker
// requests and one counting flash posts. Each test must call openPage() before using the table
// helpers, and set any stored value the page should start from before that.
class MetronomeSettingsViewTest : public MetronomePartTest {
 protected:
  void SetUp() override {
    MetronomePartTest::SetUp();
    // Registered after the base SetUp, because boot() resets the notification centre and would
    // drop an earlier observer.
    opened = core::NotificationCenter::defaultCenter().addObserver(kNotifyOpenUnitPicker, [this](const core::Notification& n) {
      if (const auto* v = std::any_cast<core::Value>(&n.object)) pickers.push_back(*v);
    });
    flashPosts = count(kNotifyUpdateFlashState, flashes);
  }
  void openPage() {
    // As the settings screen makes it: by class name.
    auto view = SettingsPageRegistry::shared().make("MetronomeSettingsView", gfx::Rect(0, 0, 375, 600));
    page = std::dynamic_pointer_cast<MetronomeSettingsView>(view);
    ASSERT_NE(page, nullptr);
    page->layoutIfNeeded();
  }
  ui::TableView& table() const { return *page->settingsTable(); }
  UITableViewCellCustom* cell(int section, int row) {
    // Layout runs first so that a row just added or removed is reflected in the cell returned.
    page->layoutIfNeeded();
    return dynamic_cast<UITableViewCellCustom*>(table().cellForRowAtIndexPath(ui::IndexPath::forRow(row, section)));
  }
  std::string detail(int section, int row) {
    // Reloads the page before reading, so the text follows the latest stored value without a
    // notification.
    page->refreshData();
    auto* c = cell(section, row);
    return c && c->detailTextLabel() ? c->detailTextLabel()->text() : "";
  }
  void select(int section, int row) {
    page->tableViewDidSelectRowAtIndexPath(table(), ui::IndexPath::forRow(row, section));
  }
  void flip() {
    UICustomSwitch* s = page->flashToogle();
    ASSERT_NE(s, nullptr);
    // The action is sent explicitly after the state changes, standing in for a user's touch; the
    // page's handler then reads the new state.
    s->setOn(!s->isOn(), false);
    s->sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
  }

  std::shared_ptr<MetronomeSettingsView> page;
  std::vector<core::Value> pickers;
  int flashes = 0;
  core::Subscription opened, flashPosts;
};

TEST_F(MetronomeSettingsViewTest, FlashSwitchShowsAndHidesFlashOn) {
  gGlobalInfo.set(kSettingMetronomeFlashEnable, false);
  openPage();
  EXPECT_EQ(table().numberOfRowsInSection(0), 1);
  EXPECT_EQ(cell(0, 0)->position(), kCellPositionSingle);
  EXPECT_FALSE(page->flashToogle()->isOn());
  struct Step {
    bool on;
    int rows;
    // The enable row is drawn as a single cell when alone and as the first of a group once the
    // second row appears.
    std::int32_t enablePosition;
  } steps[] = {{true, 2, kCellPositionFirst}, {false, 1, kCellPositionSingle}, {true, 2, kCellPositionFirst}};
  // Grows by one per flip, so a missing post and a doubled one both fail.
  int expectedPosts = 0;
  for (const Step& s : steps) {
    flip();
    EXPECT_EQ(gGlobalInfo[kSettingMetronomeFlashEnable], core::Value(s.on));
    EXPECT_EQ(flashes, ++expectedPosts);
    EXPECT_EQ(table().numberOfRowsInSection(0), s.rows);
    EXPECT_EQ(cell(0, 0)->position(), s.enablePosition);
    if (s.on) {
      EXPECT_EQ(cell(0, 1)->textLabel().text(), "Flash on");
    }
  }
  EXPECT_EQ(detail(0, 1), "First Beat");
}

TEST_F(MetronomeSettingsViewTest, RowsOpenTheirPickersAndEnableDoesNothing) {
  // Sounds are on so that the silent enable row is told apart from the rows that click.
  setSounds(true);
  openPage();
  const int clicks = effectCount(kClick);
  select(0, 0);
  EXPECT_TRUE(pickers.empty());
  EXPECT_EQ(effectCount(kClick), clicks);
  struct Case {
    int section, row;
    int type;
    const char* title;
  } cases[] = {{0, 1, 25, "Flash Type"}, {1, 0, 26, "First Beat"}, {1, 1, 27, "Main Beat"}, {1, 2, 28, "Subdivision"}};
  for (const Case& c : cases) {
    pickers.clear();
    const int before = effectCount(kClick);
    select(c.section, c.row);
    // Stops the test before pickers[0] is read from an empty list.
    ASSERT_EQ(pickers.size(), 1u) << c.title;
    EXPECT_EQ(pickers[0]["pickerType"].intValue(), c.type);
    EXPECT_EQ(pickers[0]["title"].stringValue(), c.title);
    EXPECT_EQ(effectCount(kClick), before + 1) << c.title;
  }
}

TEST_F(MetronomeSettingsViewTest, SoundNamesShowCapitalisedWithoutExtension) {
  openPage();
  EXPECT_EQ(detail(1, 0), "Wood 6");
  EXPECT_EQ(detail(1, 1), "Wood 5");
  // Only the last extension goes and letters are raised after spaces, not dots: "my
  // fine.beat.wav" keeps its double space and inner dot, giving "My  Fine.beat".
  struct Case {
    const char* stored;
    const char* shown;
  } cases[] = {{"No sound", "No Sound"}, {"click.wav", "Click"}, {"my  fine.beat.wav", "My  Fine.beat"}, {"", ""}};
  for (const Case& c : cases) {
    gGlobalInfo.set(kSettingMetronomeSoundSubBeat, c.stored);
    // The picker says a sound was chosen; the page shows it at once.
    core::NotificationCenter::defaultCenter().post(kUpdateAxisSetting);
    page->layoutIfNeeded();
    // Uses cell() rather than detail(), whose own refresh would hide whether the post updated the
    // page.
    auto* c2 = cell(1, 2);
    ASSERT_NE(c2, nullptr);
    EXPECT_EQ(c2->detailTextLabel()->text(), c.shown) << c.stored;
  }
}

TEST_F(MetronomeSettingsViewTest, ThePageNeverWritesTheFile) {
  openPage();
  const std::string path = getSettingsFilePath();
  // Taken after the page opens, so the comparison covers just the two flips and the row selection.
  const std::string bytes = TempDir::read(path);
  flip();
  flip();
  select(1, 0);
  EXPECT_EQ(TempDir::read(path), bytes);
}

}  // namespace
