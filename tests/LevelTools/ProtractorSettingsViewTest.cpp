// The protractor's settings page: the rows each section shows, their texts, the pickers they open
// and the snap switch that adds and removes rows.
#include <any>

#include "App/EventNames.h"
#include "App/SettingsKeys.h"
#include "Common/UICustomSwitch.h"
#include "LevelTestSupport.h"
#include "LevelTools/ProtractorSettingsView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"

namespace {

// Drives the protractor's settings page through direct calls: the tests write gGlobalInfo, refresh
// the table and read its cells back, or call the row-selection handler themselves. A request for a
// picker leaves the page as a notification, which the fixture collects and select() turns into a
// type and a title. Section 1 has more than its switch row only while snapping is enabled, so
// tests that need those rows store the setting before they build the page.
constexpr const char* kClick = "soundfx/menu_item_rotated.wav";

class ProtractorSettingsViewTest : public leveltest::LevelScreenTest {
 protected:
  void SetUp() override {
    boot(leveltest::bundleWithSettingsPictures(bundle));
    // A fatal failure inside boot() returns only from boot(), so it has to be tested here to stop
    // the set-up as well.
    ASSERT_FALSE(HasFatalFailure());
    opened = core::NotificationCenter::defaultCenter().addObserver(kNotifyOpenUnitPicker, [this](const core::Notification& n) {
      // The pointer form of any_cast gives null for an object of another type, so such a
      // notification is ignored instead of throwing.
      if (const auto* v = std::any_cast<core::Value>(&n.object)) pickers.push_back(*v);
    });
  }
  void openPage() {
    page = std::make_shared<ProtractorSettingsView>();
    page->initWithFrame(gfx::Rect(0, 0, 375, 600));
    page->layoutIfNeeded();
  }
  // Refreshes and lays out before each look-up, so a setting written just before the call is
  // already in the cell.
  ui::TableViewCell* cell(int section, int r) {
    page->refreshData();
    page->layoutIfNeeded();
    return page->settingsTable()->cellForRowAtIndexPath(ui::IndexPath::forRow(r, section));
  }
  std::string text(int section, int r) {
    ui::TableViewCell* c = cell(section, r);
    // A missing cell reads as "?", which fails the comparison with a message instead of crashing
    // on null.
    return c ? c->textLabel().text() : "?";
  }
  std::string detail(int section, int r) {
    ui::TableViewCell* c = cell(section, r);
    return c && c->detailTextLabel() ? c->detailTextLabel()->text() : "";
  }
  // The picker type and title the row asks for, or (0, "") when it asks for none.
  std::pair<std::int64_t, std::string> select(int section, int r) {
    pickers.clear();
    cell(section, r);
    page->tableViewDidSelectRowAtIndexPath(*page->settingsTable(), ui::IndexPath::forRow(r, section));
    if (pickers.empty()) return {0, ""};
    return {pickers.back()["pickerType"].integerValue(), pickers.back()["title"].stringValue()};
  }

  TempDir bundle;
  std::shared_ptr<ProtractorSettingsView> page;
  std::vector<core::Value> pickers;
  // Its callback writes to pickers through this. Being declared last, it is destroyed before
  // pickers.
  core::Subscription opened;
};

TEST_F(ProtractorSettingsViewTest, RowsAndTheirPickers) {
  gGlobalInfo.set(kSettingProtractorSnapEnable, true);
  openPage();
  EXPECT_EQ(page->numberOfSectionsInTableView(*page->settingsTable()), 2);
  EXPECT_EQ(page->rowsInSection(0), 2);
  EXPECT_EQ(page->rowsInSection(1), 3);
  EXPECT_EQ(text(0, 0), "Primary Unit");
  EXPECT_EQ(detail(0, 0), "Degree");
  EXPECT_EQ(text(0, 1), "Secondary Unit");
  EXPECT_EQ(detail(0, 1), "Radian");
  EXPECT_EQ(text(1, 0), "Enable");
  EXPECT_EQ(text(1, 1), "Unit to Snap");
  EXPECT_EQ(text(1, 2), "Sensitivity");
  EXPECT_EQ(select(0, 0), (std::pair<std::int64_t, std::string>{1, "Primary Unit"}));
  EXPECT_EQ(select(0, 1), (std::pair<std::int64_t, std::string>{2, "Secondary Unit"}));
  EXPECT_EQ(select(1, 1), (std::pair<std::int64_t, std::string>{3, "Snap Unit"}));
  // Drops the sounds of the selections above, so the check below hears only the switch row, which
  // must neither click nor open a picker.
  audio().clearEvents();
  EXPECT_EQ(select(1, 0), (std::pair<std::int64_t, std::string>{0, ""}));
  EXPECT_TRUE(effects(kClick).empty());
}

TEST_F(ProtractorSettingsViewTest, TheStepRowFollowsTheUnitToSnap) {
  gGlobalInfo.set(kSettingProtractorSnapEnable, true);
  // The step text comes from the row stored for the current unit: unit 4 with row 2 gives "1/12"
  // and picker 7. Picker types don't run in unit order, as radian (1) has 6 and gradian (2) has 5.
  struct Case {
    int unit;
    int row;
    const char* unitName;
    const char* step;
    std::int64_t picker;
  };
  const Case cases[] = {
      {0, 1, "Degree", "5", 4},       {1, 2, "Radian", "0.1", 6},
      {2, 0, "Gradian", "1", 5},      {4, 1, "Revolution", "1/18", 7},
      {4, 2, "Revolution", "1/12", 7},
      // No unit: no name, and the revolution row stands in; a damaged row reads as row 0.
      {9, 1, "", "1/18", 7},          {0, 7, "Degree", "1", 4},
  };
  openPage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    gGlobalInfo.set(kSettingProtractorUnitToSnap, c.unit);
    const char* key = c.unit == 0 ? kSettingProtractorDegreeSnap
                      : c.unit == 1 ? kSettingProtractorRadianSnap
                      : c.unit == 2 ? kSettingProtractorGradianSnap
                                    : kSettingProtractorRevolutionSnap;
    gGlobalInfo.set(key, c.row);
    EXPECT_EQ(detail(1, 1), c.unitName);
    EXPECT_EQ(detail(1, 2), c.step);
    EXPECT_EQ(select(1, 2), (std::pair<std::int64_t, std::string>{c.picker, "Snap Sensitivity"}));
  }
}

TEST_F(ProtractorSettingsViewTest, TheSwitchAddsAndRemovesTheSnapRows) {
  gGlobalInfo.set(kSettingProtractorSnapEnable, false);
  openPage();
  EXPECT_EQ(page->rowsInSection(1), 1);
  // Called for its refresh and layout, before the switch is fetched; the cell itself isn't needed.
  cell(1, 0);
  auto toggle = page->snapToogle();
  ASSERT_NE(toggle, nullptr);
  EXPECT_FALSE(toggle->isOn());
  toggle->setOn(true);
  toggle->sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
  EXPECT_TRUE(gGlobalInfo[kSettingProtractorSnapEnable].boolValue());
  EXPECT_EQ(page->rowsInSection(1), 3);
  EXPECT_EQ(text(1, 2), "Sensitivity");
  // text() has refreshed the table since the first fetch, so the switch is asked for again.
  toggle = page->snapToogle();
  toggle->setOn(false);
  toggle->sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
  EXPECT_EQ(page->rowsInSection(1), 1);
  // No helper has refreshed the page since the switch changed, so the table's own count shows that
  // the removal reached it.
  EXPECT_EQ(page->settingsTable()->numberOfRowsInSection(1), 1);
}

TEST_F(ProtractorSettingsViewTest, SwappedUnitsShowOnThePageAfterThePickerCloses) {
  openPage();
  gGlobalInfo.set(kSettingProtractorPrimaryUnit, 4);
  gGlobalInfo.set(kSettingProtractorSecondaryUnit, 2);
  core::NotificationCenter::defaultCenter().post(kNotifyCloseUnitPicker);
  page->layoutIfNeeded();
  // Reads the table directly, because detail() would refresh the page itself and hide a
  // notification that had no effect.
  EXPECT_EQ(page->settingsTable()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0))->detailTextLabel()->text(),
            "Revolution");
  EXPECT_EQ(detail(0, 1), "Gradian");
}

}  // namespace
