// The time-signature and subdivision popups: the current choice selected and checked, what a row
// tap stores and writes, the veil storing nothing, and where the subdivision box sits.
#include "App/Dimens.h"
#include "Common/CustomCell.h"
#include "MetronomeTestSupport.h"
#include "TimeTools/MeterListView.h"
#include "TimeTools/SubdivisionListView.h"

namespace {

using namespace metrotest;

// Each test puts a choice into the global settings, opens one popup on it through the fixture's
// helpers and drives it with taps at window points. The settings must be set before the popup is
// built, because its opening selection comes from them. One Answers object is the delegate of both
// lists and gathers the flag each passes when it finishes: true after a row tap, false after the
// veil. Results are then checked against the settings in memory, the settings file and that
// record.
struct Answers : MeterListViewDelegate, SubdivisionListViewDelegate {
  void meterListView(MeterListView&, bool changed) override { answers.push_back(changed); }
  void subdivisionListView(SubdivisionListView&, bool changed) override { answers.push_back(changed); }
  std::vector<bool> answers;
};

class MetronomeListsTest : public MetronomePartTest {
 protected:
  static constexpr float kAreaTop = 60;
  // The same margin goes on both sides to centre the box in 375 points. It is a whole number: a
  // width of 240 gives 135 / 2 = 67.
  std::shared_ptr<MeterListView> openMeters(const char* meter, const char* note) {
    gGlobalInfo.set(kSettingMetronomeMeter, meter);
    gGlobalInfo.set(kSettingMetronomeSubBeat, note);
    const int margin = (375 - dimenInt("GENERAL_PICKER_WIDTH")) / 2;
    auto view = std::make_shared<MeterListView>();
    view->initWithFrame(gfx::Rect(0, kAreaTop, 375, 560), margin, margin, {187, 80});
    view->setDelegate(answers);
    place(view);
    view->layoutIfNeeded();
    view->tableView().layoutIfNeeded();
    return view;
  }
  std::shared_ptr<SubdivisionListView> openSubdivisions(const char* sub) {
    gGlobalInfo.set(kSettingMetronomeSubdivision, sub);
    auto view = std::make_shared<SubdivisionListView>();
    view->initWithFrame(gfx::Rect(0, kAreaTop, 375, 560), {90, 300});
    view->setDelegate(answers);
    place(view);
    view->layoutIfNeeded();
    view->tableView().layoutIfNeeded();
    return view;
  }
  // Looks at visible rows only, so a check mark scrolled out of sight is not counted. A hidden
  // accessory counts as unchecked.
  static std::vector<int> checkedRows(ui::TableView& table) {
    std::vector<int> rows;
    for (const auto& p : table.indexPathsForVisibleRows()) {
      auto* cell = dynamic_cast<CustomCell*>(table.cellForRowAtIndexPath(p));
      if (cell && cell->accessoryView() && !cell->accessoryView()->isHidden()) rows.push_back(p.row);
    }
    return rows;
  }
  // The bottom of a row as the table shows it now.
  static float shownBottom(ui::TableView& table, int row) {
    // The row's rectangle is in content coordinates; taking off the scroll offset gives its
    // distance from the table's top edge.
    return table.rectForRowAtIndexPath(ui::IndexPath::forRow(row, 0)).maxY() - table.contentOffset().y;
  }
  // Does not scroll, so the row must already be in view. The null target converts the row's middle
  // to window coordinates, which the tap needs.
  void tapRow(ui::TableView& table, int row) {
    const gfx::Rect r = table.rectForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
    tap(table.convertPointToView({r.midX(), r.midY()}, nullptr));
  }

  std::shared_ptr<Answers> answers = std::make_shared<Answers>();
};

TEST_F(MetronomeListsTest, TimeSignatureOpensOnTheStoredOne) {
  // The list runs through 13 meters over 2, then 13 over 4 from row 13, so 4/4 is 13 + 3 = 16. A
  // meter of 20 lands on the last of the quarters, 25; a note value of 16 counts as a half, giving
  // row 6; unreadable text gives row 0.
  struct Case {
    const char *meter, *note;
    int row;
  } cases[] = {{"4", "4", 16}, {"12", "8", 29}, {"1", "2", 0}, {"20", "4", 25}, {"7", "16", 6}, {"x", "y", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.meter) + "/" + c.note);
    auto view = openMeters(c.meter, c.note);
    ui::TableView& table = view->tableView();
    ASSERT_TRUE(table.indexPathForSelectedRow());
    EXPECT_EQ(table.indexPathForSelectedRow()->row, c.row);
    // A row this far down is scrolled to just until it is the lowest one fully shown. Earlier rows
    // need no such scroll.
    if (c.row >= 7) {
      EXPECT_FLOAT_EQ(shownBottom(table, c.row), table.bounds().size.height);
    }
    EXPECT_EQ(checkedRows(table), std::vector<int>{c.row});
    view->removeFromSuperview();
  }
}

TEST_F(MetronomeListsTest, ARowTapStoresBothPartsAndTheVeilNothing) {
  setSounds(true);
  auto view = openMeters("4", "4");
  EXPECT_EQ(view->tableView().rectForRowAtIndexPath(ui::IndexPath::forRow(0, 0)).size.height,
            dimenInt("GENERAL_TABLEVIEW_ROW_HEIGHT"));
  // The count is cumulative, so the click is measured against this starting value.
  const int clicks = effectCount(kClick);
  // 6/8 lies below the visible rows: scroll to it as a finger would, then tap it.
  view->tableView().scrollToRowAtIndexPath(ui::IndexPath::forRow(27, 0), ui::TableViewScrollPosition::Middle, false);
  view->tableView().layoutIfNeeded();
  tapRow(view->tableView(), 27);
  EXPECT_EQ(gGlobalInfo[kSettingMetronomeMeter], core::Value("6"));
  EXPECT_EQ(gGlobalInfo[kSettingMetronomeSubBeat], core::Value("8"));
  EXPECT_EQ(settingsOnDisk()[kSettingMetronomeMeter], core::Value("6"));
  EXPECT_EQ(answers->answers, std::vector<bool>{true});
  EXPECT_EQ(effectCount(kClick), clicks + 1);
  EXPECT_EQ(checkedRows(view->tableView()), std::vector<int>{27});
  // The delegate only records the answer and takes nothing down, so the test removes the popup
  // itself.
  view->removeFromSuperview();

  auto again = openMeters("3", "4");
  // The file still holds 6/8 from the row tap while memory now says 3/4, so a save on dismissal
  // would change this text.
  const std::string before = TempDir::read(getSettingsFilePath());
  tap(gfx::Point{20, 590});  // the veil below the box
  EXPECT_EQ(answers->answers, (std::vector<bool>{true, false}));
  EXPECT_EQ(gGlobalInfo[kSettingMetronomeMeter], core::Value("3"));
  EXPECT_EQ(TempDir::read(getSettingsFilePath()), before);
}

TEST_F(MetronomeListsTest, SubdivisionChecksTheStoredOneAndStoresATap) {
  auto view = openSubdivisions("3");
  // Rows count from zero, so the stored "3" is row 2.
  EXPECT_EQ(view->tableView().indexPathForSelectedRow()->row, 2);
  EXPECT_EQ(checkedRows(view->tableView()), std::vector<int>{2});
  tapRow(view->tableView(), 0);
  EXPECT_EQ(gGlobalInfo[kSettingMetronomeSubdivision], core::Value("1"));
  EXPECT_EQ(settingsOnDisk()[kSettingMetronomeSubdivision], core::Value("1"));
  EXPECT_EQ(answers->answers, std::vector<bool>{true});
  view->removeFromSuperview();

  // A hand-edited 9 opens on the last glyph rather than past the list.
  auto odd = openSubdivisions("9");
  EXPECT_EQ(odd->tableView().indexPathForSelectedRow()->row, 3);
  tap(gfx::Point{20, 590});
  EXPECT_EQ(answers->answers, (std::vector<bool>{true, false}));
  // The limit applies to the selection alone: opening and dismissing leave the stored 9 as it was.
  EXPECT_EQ(gGlobalInfo[kSettingMetronomeSubdivision], core::Value("9"));
}

TEST_F(MetronomeListsTest, SubdivisionBoxSitsRightOfItsAnchor) {
  // Set before the popup is built, since the expected width of 160 depends on it.
  gDimens.set("GENERAL_PICKER_WIDTH", 240);
  auto view = openSubdivisions("1");
  const UIBorderView& box = view->borderView();
  EXPECT_FLOAT_EQ(box.frame().size.width, 160);
  EXPECT_FLOAT_EQ(box.frame().origin.x, 90);
  // The arrow's middle level with the anchor.
  EXPECT_FLOAT_EQ(box.frame().origin.y + box.getCornerCapSize() + box.getArrowCapSize() / 2, 300);
  // The bottom cap is cut to whole points: a cap of 10.5 would add 10 below the table.
  EXPECT_FLOAT_EQ(box.frame().size.height,
                  view->tableView().frame().maxY() + static_cast<float>(static_cast<int>(box.getCornerCapSize())));
}

}  // namespace
