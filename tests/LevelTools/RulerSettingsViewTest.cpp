// The ruler's settings page: its rows, names and step texts, the pickers they open, and the switch.
#include <any>

#include "App/EventNames.h"
#include "App/SettingsKeys.h"
#include "Common/UICustomSwitch.h"
#include "LevelTestSupport.h"
#include "LevelTools/RulerSettingsView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"

namespace {

// Builds a settings page over a test bundle and checks it through its table, the way a user would
// reach it. The tests write settings into gGlobalInfo, and detail() refreshes the page before
// reading a cell, so each check sees the values just written. Taps go through select(), which
// reads back the picker request that the page posts as a notification.
class RulerSettingsViewTest : public leveltest::LevelScreenTest {
 protected:
  void SetUp() override {
    boot(leveltest::bundleWithSettingsPictures(bundle));
    ASSERT_FALSE(HasFatalFailure());
    opened = core::NotificationCenter::defaultCenter().addObserver(kNotifyOpenUnitPicker, [this](const core::Notification& n) {
      // The pointer form of any_cast yields null for another payload type, so such a notification
      // is skipped instead of throwing.
      if (const auto* v = std::any_cast<core::Value>(&n.object)) pickers.push_back(*v);
    });
    // Set before the page is built, so that section 1 starts with its three rows.
    gGlobalInfo.set(kSettingRulerSnapEnable, true);
    page = std::make_shared<RulerSettingsView>();
    page->initWithFrame(gfx::Rect(0, 0, 375, 600));
    page->layoutIfNeeded();
  }
  std::string detail(int section, int r) {
    page->refreshData();
    page->layoutIfNeeded();
    ui::TableViewCell* c = page->settingsTable()->cellForRowAtIndexPath(ui::IndexPath::forRow(r, section));
    return c && c->detailTextLabel() ? c->detailTextLabel()->text() : "";
  }
  // Clearing first keeps an earlier tap's request from being read as this one's; 0 means that no
  // picker was requested, as for the switch row (1, 0).
  std::int64_t select(int section, int r) {
    pickers.clear();
    detail(section, r);
    page->tableViewDidSelectRowAtIndexPath(*page->settingsTable(), ui::IndexPath::forRow(r, section));
    return pickers.empty() ? 0 : pickers.back()["pickerType"].integerValue();
  }

  TempDir bundle;
  std::shared_ptr<RulerSettingsView> page;
  std::vector<core::Value> pickers;
  // Declared after pickers, so it is destroyed before the vector its callback appends to.
  core::Subscription opened;
};

TEST_F(RulerSettingsViewTest, RowsPickersAndStepTexts) {
  EXPECT_EQ(page->rowsInSection(0), 2);
  EXPECT_EQ(page->rowsInSection(1), 3);
  EXPECT_EQ(detail(0, 0), "Centimeter");
  EXPECT_EQ(detail(0, 1), "Inch");
  EXPECT_EQ(select(0, 0), 8);
  EXPECT_EQ(select(0, 1), 9);
  EXPECT_EQ(select(1, 1), 10);
  EXPECT_EQ(select(1, 0), 0);
  struct Case {
    int unit, row;
    const char* name;
    const char* step;
    std::int64_t picker;
  };
  const Case cases[] = {
      {0, 1, "Centimeter", "0.5 cm", 11}, {1, 0, "Inch", "1/16 inch", 12}, {2, 2, "Pixel", "50 pixels", 13},
      {3, 0, "Pica (PostScript)", "1 picas", 14},
      // No unit: no name; the pixel row stands in, and a damaged row reads as row 0.
      {7, 9, "", "10 pixels", 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    gGlobalInfo.set(kSettingRulerUnitToSnap, c.unit);
    const char* keys[] = {kSettingRulerCentimeterSnap, kSettingRulerInchSnap, kSettingRulerPixelSnap, kSettingRulerPicaSnap};
    // Unit 7 has no key of its own and would index past the four entries, so its row 9 is stored
    // under the pixel key, index 2.
    gGlobalInfo.set(keys[c.unit >= 0 && c.unit <= 3 ? c.unit : 2], c.row);
    EXPECT_EQ(detail(1, 1), c.name);
    EXPECT_EQ(detail(1, 2), c.step);
    EXPECT_EQ(select(1, 2), c.picker);
  }
}

TEST_F(RulerSettingsViewTest, TheSwitchShowsTheSnapRows) {
  // Called for its refresh and layout, with the text ignored, before the switch is fetched.
  detail(1, 0);
  auto toggle = page->snapToogle();
  ASSERT_NE(toggle, nullptr);
  toggle->setOn(false);
  // The action is sent by hand, so the test doesn't depend on setOn() raising it; section 1 then
  // drops from three rows to one.
  toggle->sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
  EXPECT_FALSE(gGlobalInfo[kSettingRulerSnapEnable].boolValue());
  EXPECT_EQ(page->rowsInSection(1), 1);
}

}  // namespace
