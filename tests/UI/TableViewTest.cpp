// The table view: section layout, only the rows in sight as subviews, reuse by identifier, scroll
// positions, taps that select and drags that scroll; and the scroll view's drag.
#include <memory>
#include <string>
#include <vector>

#include "Platform/UI/TableView.h"
#include "Platform/UI/Window.h"
#include "UiTestSupport.h"

namespace {

using gfx::Point;
using gfx::Rect;
using ui::IndexPath;
using ui::TouchPhase;

// Two sections of 3 and 40 rows; headers 20 and 10 high, a footer of 5 under the last section.
class Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  int numberOfSectionsInTableView(ui::TableView&) override { return 2; }
  int tableViewNumberOfRowsInSection(ui::TableView&, int s) override { return s == 0 ? 3 : 40; }
  // Dequeues first and builds a cell only when the table has none to hand back, counting each path
  // so a test can tell reuse from creation. The text is set on both paths, because a reused cell
  // still carries its former row's label: the cell that showed 0.0 may come back for 1.20.
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& t, const IndexPath& p) override {
    auto cell = t.dequeueReusableCellWithIdentifier("row");
    if (cell) {
      ++reused;
    } else {
      cell = ui::allocate<ui::TableViewCell>();
      cell->initWithStyle(ui::TableViewCellStyle::Value1, "row");
      ++made;
    }
    cell->textLabel().setText(std::to_string(p.section) + "." + std::to_string(p.row));
    // Row 1 of each section gets no selection style, which gives the tap test its row 0.1.
    if (p.row == 1) cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return cell;
  }
  // Together with three rows of 44 these heights place everything: 20 + 3 * 44 = 152 is where
  // section 1 starts, and its rows begin at 162.
  float tableViewHeightForHeaderInSection(ui::TableView&, int s) override { return s == 0 ? 20 : 10; }
  float tableViewHeightForFooterInSection(ui::TableView&, int s) override { return s == 1 ? 5 : 0; }
  void tableViewDidSelectRowAtIndexPath(ui::TableView&, const IndexPath& p) override { selected.push_back(p); }

  // Running totals over the whole test; nothing resets them, so later expectations include the
  // cells made by the fixture's first layout.
  int made = 0, reused = 0;
  std::vector<IndexPath> selected;
};

// Puts a 400-point-high table 40 points down in a window and drives it with synthetic touches. The
// constructor finishes with a layout pass, so each test starts with the first rows already on
// screen.
class TableViewTest : public uitest::UiTest {
 protected:
  TableViewTest() {
    window = ui::make<ui::Window>(Rect(0, 0, 320, 480));
    window->makeKeyAndVisible();
    table = ui::allocate<ui::TableView>();
    table->initWithFrame(Rect(0, 40, 320, 400), ui::TableViewStyle::Grouped);
    table->setDataSource(rows);
    table->setDelegate(rows);
    window->addSubview(table);
    window->layoutIfNeeded();
  }
  // Builds a fresh finger for each call. Its callbacks read the test's clock and let the window
  // settle and lay out, so the cells can catch up with what a touch changed.
  testsupport::Finger finger() {
    return testsupport::Finger(*window, [this] { return clock.now(); }, [this] {
      settle();
      window->layoutIfNeeded();
    });
  }
  void touch(TouchPhase phase, Point p) { finger().touch(phase, p); }
  void drag(Point from, Point to) { finger().drag(from, to, 10); }
  // Goes from content coordinates to window coordinates, which is what touches are sent in. Row
  // 0.2 unscrolled has its centre at 130 in the content, so at 170 in the window. The result
  // follows the scroll offset, so ask again after scrolling.
  Point centreOf(const IndexPath& p) { return table->convertRectToView(table->rectForRowAtIndexPath(p), nullptr).center(); }
  // Counts by type, since the table may hold subviews that are not cells.
  std::size_t cellSubviews() {
    std::size_t n = 0;
    for (auto& v : table->subviews()) n += dynamic_cast<ui::TableViewCell*>(v.get()) != nullptr;
    return n;
  }

  // Initialised before the constructor body runs, so it exists when the table is given its data
  // source. This is the fixture's owning reference; the last test depends on the table not keeping
  // the object alive.
  std::shared_ptr<Rows> rows = std::make_shared<Rows>();
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::TableView> table;
};

TEST_F(TableViewTest, SectionsStackHeadersRowsAndFooters) {
  EXPECT_EQ(table->numberOfSections(), 2);
  EXPECT_EQ(table->rectForHeaderInSection(0), Rect(0, 0, 320, 20));
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}), Rect(0, 20, 320, 44));
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 2}), Rect(0, 108, 320, 44));
  EXPECT_EQ(table->rectForHeaderInSection(1), Rect(0, 152, 320, 10));
  EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}), Rect(0, 162, 320, 44));
  // Forty rows of 44 end at 162 + 1760 = 1922, and the footer brings the content to 1927.
  EXPECT_EQ(table->rectForFooterInSection(1), Rect(0, 162 + 40 * 44, 320, 5));
  EXPECT_EQ(table->contentSize().height, 162 + 40 * 44 + 5);
  // Section 1 has rows 0 to 39, so row 40 is one past the end and gets an empty rectangle, as does
  // a section that does not exist.
  EXPECT_EQ(table->rectForRowAtIndexPath({1, 40}), Rect());
  EXPECT_EQ(table->rectForRowAtIndexPath({2, 0}), Rect());
  EXPECT_EQ(table->indexPathForRowAtPoint({10, 170}), (IndexPath{1, 0}));
  // 155 lies in the header of section 1, between 152 and 162, so no row is found there.
  EXPECT_FALSE(table->indexPathForRowAtPoint({10, 155}));
}

TEST_F(TableViewTest, OnlyRowsInSightExistAndScrolledOutRowsAreReused) {
  // 400 points show rows 0.0 to 0.2 and 1.0 to 1.5.
  EXPECT_EQ(table->indexPathsForVisibleRows().size(), 9u);
  EXPECT_EQ(cellSubviews(), 9u);
  EXPECT_EQ(rows->made, 9);
  // 1000 to 1400 cuts into ten rows: the nine that went out of sight come back as nine of them.
  table->setContentOffset({0, 1000});
  // Setting the offset alone does not promise new cells; the layout pass brings them in line
  // before they are counted.
  window->layoutIfNeeded();
  // Row 1.19 spans 998 to 1042 and row 1.28 spans 1394 to 1438, so both are cut by the edges and
  // still count.
  EXPECT_EQ(table->indexPathsForVisibleRows().size(), 10u);
  EXPECT_EQ(cellSubviews(), 10u);
  EXPECT_EQ(rows->reused, 9);
  EXPECT_EQ(rows->made, 10);
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), nullptr);
  ASSERT_NE(table->cellForRowAtIndexPath({1, 20}), nullptr);
  EXPECT_EQ(table->cellForRowAtIndexPath({1, 20})->textLabel().text(), "1.20");
}

TEST_F(TableViewTest, ScrollToRowPlacesItAndIgnoresRowsThatDoNotExist) {
  table->scrollToRowAtIndexPath({1, 10}, ui::TableViewScrollPosition::Top, false);
  EXPECT_EQ(table->contentOffset().y, 162 + 440);
  table->scrollToRowAtIndexPath({1, 10}, ui::TableViewScrollPosition::Middle, false);
  // Row 1.10 starts at 602; its middle at 624 is put 200 below the top of the view, giving 424.
  EXPECT_EQ(table->contentOffset().y, 162 + 440 + 22 - 200);
  table->scrollToRowAtIndexPath({1, 10}, ui::TableViewScrollPosition::Bottom, false);
  EXPECT_EQ(table->contentOffset().y, 162 + 440 + 44 - 400);
  // The last row cannot come to the top: the offset stops at the end of the content.
  table->scrollToRowAtIndexPath({1, 39}, ui::TableViewScrollPosition::Top, false);
  EXPECT_EQ(table->contentOffset().y, table->maxContentOffset().y);
  const Point before = table->contentOffset();
  // One past the last row, a negative row, a section too many and a negative section. Selecting
  // asks for Top as well, so a path wrongly accepted would show up as a moved offset or as a
  // selection.
  for (IndexPath bad : {IndexPath{1, 40}, IndexPath{1, -1}, IndexPath{5, 0}, IndexPath{-1, 0}}) {
    table->scrollToRowAtIndexPath(bad, ui::TableViewScrollPosition::Top, false);
    table->selectRowAtIndexPath(bad, false, ui::TableViewScrollPosition::Top);
  }
  EXPECT_EQ(table->contentOffset(), before);
  EXPECT_FALSE(table->indexPathForSelectedRow());
  // None scrolls just far enough. The row lies above the view, so its top edge at 20 becomes the
  // offset and the header stays out of sight.
  table->scrollToRowAtIndexPath({0, 0}, ui::TableViewScrollPosition::None, false);
  EXPECT_EQ(table->contentOffset().y, 20);
}

TEST_F(TableViewTest, ATapSelectsTheRowAndADragScrollsWithoutSelecting) {
  const Point p = centreOf({0, 2});
  touch(TouchPhase::Began, p);
  EXPECT_TRUE(table->cellForRowAtIndexPath({0, 2})->isHighlighted());
  touch(TouchPhase::Ended, p);
  ASSERT_EQ(rows->selected.size(), 1u);
  EXPECT_EQ(rows->selected[0], (IndexPath{0, 2}));
  EXPECT_TRUE(table->cellForRowAtIndexPath({0, 2})->isSelected());
  EXPECT_FALSE(table->cellForRowAtIndexPath({0, 2})->isHighlighted());
  table->deselectRowAtIndexPath({0, 2}, false);
  EXPECT_FALSE(table->cellForRowAtIndexPath({0, 2})->isSelected());
  EXPECT_FALSE(table->indexPathForSelectedRow());
  // A row without selection style is still reported, but shows no selection.
  touch(TouchPhase::Began, centreOf({0, 1}));
  touch(TouchPhase::Ended, centreOf({0, 1}));
  ASSERT_EQ(rows->selected.size(), 2u);
  EXPECT_EQ(rows->selected[1], (IndexPath{0, 1}));
  // Drag up by 150 in steps of 15: the content follows the finger from the step that passed the
  // threshold on, without jumping.
  drag({160, 300}, {160, 150});
  EXPECT_EQ(rows->selected.size(), 2u);
  // Ten steps of 15 make 150, but the first is spent on passing the threshold, which leaves nine:
  // 135.
  EXPECT_FLOAT_EQ(table->contentOffset().y, 135);
  // The finger went down on row 1.2, so its highlight has to be taken back once the touch turns
  // into a drag.
  for (auto& p : table->indexPathsForVisibleRows()) EXPECT_FALSE(table->cellForRowAtIndexPath(p)->isHighlighted());
  // Dragging past the top stops there.
  drag({160, 100}, {160, 460});
  EXPECT_EQ(table->contentOffset().y, 0);
  // A small wobble is still a tap.
  touch(TouchPhase::Began, centreOf({1, 0}));
  touch(TouchPhase::Moved, {centreOf({1, 0}).x + 3, centreOf({1, 0}).y + 3});
  touch(TouchPhase::Ended, {centreOf({1, 0}).x + 3, centreOf({1, 0}).y + 3});
  ASSERT_EQ(rows->selected.size(), 3u);
  EXPECT_EQ(rows->selected[2], (IndexPath{1, 0}));
}

TEST_F(TableViewTest, ReloadAsksAgainAndKeepsAValidSelection) {
  // Row 1.3 spans 294 to 338 and is on screen, so its cell can be checked without scrolling.
  table->selectRowAtIndexPath({1, 3}, false, ui::TableViewScrollPosition::None);
  table->reloadData();
  window->layoutIfNeeded();
  EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{1, 3}));
  EXPECT_TRUE(table->cellForRowAtIndexPath({1, 3})->isSelected());
  // A neighbour is checked too, so that a selected look left on the wrong cell after the reload is
  // noticed.
  EXPECT_FALSE(table->cellForRowAtIndexPath({1, 2})->isSelected());
}

TEST_F(TableViewTest, ADataSourceThatHasGoneShowsNothing) {
  // Drops the last owning reference, so the table's link to its data source and delegate must come
  // up empty rather than dangle.
  rows.reset();
  table->reloadData();
  window->layoutIfNeeded();
  EXPECT_EQ(table->numberOfSections(), 0);
  EXPECT_EQ(cellSubviews(), 0u);
  EXPECT_EQ(table->contentSize().height, 0);
}

}  // namespace
