// Cell positions and their pictures, the drawn row pictures, the popup rows' slices, and the page
// base's heights and header labels.
#include "Common/CellBackgroundView.h"
#include "Common/CustomCell.h"
#include "Common/SettingsCellPosition.h"
#include "Common/UILabel_VerticalAlignmentSupported.h"
#include "Common/UITableViewCellCustom.h"
#include "SettingsTestSupport.h"

namespace settingstest {
namespace {

// The place decides which corners and lines a row gets: 0 is the first row, 1 a middle one, 2 the
// last and 3 a row alone in its group. A group of no rows is treated like a single row.
TEST(SettingsCellPositionTest, RowsGetTheirPlaceInTheGroup) {
  struct Case {
    int rows, row, position;
  };
  for (Case c : {Case{1, 0, 3}, Case{2, 0, 0}, Case{2, 1, 2}, Case{3, 0, 0}, Case{3, 1, 1}, Case{3, 2, 2},
                 Case{12, 5, 1}, Case{12, 11, 2}, Case{0, 0, 3}}) {
    EXPECT_EQ(settingsCellPosition(c.rows, c.row), c.position) << c.rows << " rows, row " << c.row;
  }
}

TEST(SettingsCellPositionTest, PositionsUseTheirSlots) {
  struct Case {
    int position, background, selected;
  };
  // Positions 0 to 2 use the slot pairs starting at 2 * (position + 1), so position 1 has 4 and 5.
  // The single row has the first pair, 0 and 1. Positions 4 and 5 have a background but no
  // selected picture, marked by -1. Values outside the range, 6 and -1 here, fall back to the pair
  // of the single row.
  for (Case c : {Case{0, 2, 3}, Case{1, 4, 5}, Case{2, 6, 7}, Case{3, 0, 1}, Case{4, 8, -1}, Case{5, 9, -1},
                 Case{6, 0, 1}, Case{-1, 0, 1}}) {
    const SettingsCellSlots s = settingsCellSlots(c.position);
    EXPECT_EQ(s.background, c.background) << c.position;
    EXPECT_EQ(s.selectedBackground, c.selected) << c.position;
  }
}

class SettingsCellsTest : public SettingsTest {};

TEST_F(SettingsCellsTest, RowPicturesHaveTheHeightsAndSeparatorsOfTheirVariants) {
  const gfx::Image item = loadImageWithName("settings_list_item.png");
  const gfx::Size s = item.size();
  // The upper half of the item picture serves as the source for one row, so the heights below are
  // counted from sh, half the height of the whole picture.
  const gfx::Image upper = imageInRect(item, {0, 0, s.width, s.height / 2});
  const float sh = s.height / 2;
  struct Case {
    int variant, factor;
    float height;
    bool separator;
  };
  // Variants 0 and 2 are 2 points lower than the source and variant 1 is 4 points lower. Variant 5
  // is drawn with factor 2 and so is twice as high. The line appears in variants 0 and 1 only.
  for (Case c : {Case{0, 1, sh - 2, true}, Case{1, 1, sh - 4, true}, Case{2, 1, sh - 2, false},
                 Case{3, 1, sh, false}, Case{4, 1, sh, false}, Case{5, 2, 2 * sh, false}}) {
    SCOPED_TRACE(c.variant);
    const ui::StretchableImage img = createCellBackgroundImage(c.variant, upper, c.factor, true);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size().height, c.height);
    EXPECT_EQ(img.size().width, std::trunc(s.width));
    // The caps are half the picture, so stretching repeats its middle and leaves the corners as
    // drawn.
    EXPECT_EQ(img.leftCapWidth, std::trunc(img.size().width / 2));
    EXPECT_EQ(img.topCapHeight, std::trunc(img.size().height / 2));
    // The separator: grey 64 on the last point row, 7 points in from each side.
    const int y = static_cast<int>((c.height - 0.5f) * 2);
    const auto mid = img.image.pixel(static_cast<int>(s.width), y);
    const bool grey = mid.a == 255 && mid.r == 64 && mid.g == 64 && mid.b == 64;
    EXPECT_EQ(grey, c.separator);
    if (c.separator) {
      // Column 13 is the last pixel before the line, which begins 7 points in, at pixel 14.
      const auto edge = img.image.pixel(2 * 7 - 1, y);
      EXPECT_FALSE(edge.r == 64 && edge.g == 64 && edge.b == 64 && edge.a == 255);
    }
  }
  // Without the flag the first and middle rows have no line.
  const ui::StretchableImage plain = createCellBackgroundImage(0, upper, 1, false);
  const auto px = plain.image.pixel(static_cast<int>(s.width), static_cast<int>((plain.size().height - 0.5f) * 2));
  EXPECT_FALSE(px.r == 64 && px.g == 64 && px.b == 64);
  // An empty source gives an empty picture, so a missing file does not lead to drawing from
  // nothing.
  EXPECT_TRUE(createCellBackgroundImage(0, gfx::Image(), 1, true).isNull());
}

TEST_F(SettingsCellsTest, TheSharedSlotsAreFilledWhileTheScreenIsOpen) {
  for (std::size_t i = 0; i < kSettingsCellImageCount; ++i) EXPECT_FALSE(gSettingsCellImages[i].isNull()) << i;
  // Slot 9 is the double-height background, so it has to be exactly twice as high as slot 8.
  EXPECT_EQ(gSettingsCellImages[9].size().height, 2 * gSettingsCellImages[8].size().height);
  releaseSettingsCellImages();
  for (std::size_t i = 0; i < kSettingsCellImageCount; ++i) EXPECT_TRUE(gSettingsCellImages[i].isNull()) << i;
  // The slots are shared by the whole program, so they are filled again while the screen is still
  // open.
  loadSettingsCellImages();
}

TEST_F(SettingsCellsTest, SettingsRowsTakeThePicturesOfTheirPosition) {
  auto cell = ui::allocate<UITableViewCellCustom>();
  cell->initWithStyle(ui::TableViewCellStyle::Value1, "x");
  struct Case {
    int position;
    bool selectable;
    int background;
    int selected;  // -1: none
  };
  // A selected picture needs both a selectable row and a position that has one. Position 2 is
  // passed as not selectable and gets none, and positions 4 and 5 get none although they are
  // selectable. The unknown position 9 looks like a single row.
  for (Case c : {Case{0, true, 2, 3}, Case{1, true, 4, 5}, Case{2, false, 6, -1}, Case{3, true, 0, 1},
                 Case{4, true, 8, -1}, Case{5, true, 9, -1}, Case{9, true, 0, 1}}) {
    SCOPED_TRACE(c.position);
    cell->setPosition(c.position, c.selectable);
    auto* bg = dynamic_cast<ui::ImageView*>(cell->backgroundView());
    ASSERT_NE(bg, nullptr);
    // Compares pixels, so it does not matter whether the cell shares the picture or holds a copy.
    EXPECT_TRUE(bg->image().samePixels(gSettingsCellImages[static_cast<std::size_t>(c.background)].image));
    if (c.selected < 0) {
      EXPECT_EQ(cell->selectedBackgroundView(), nullptr);
      EXPECT_EQ(cell->selectionStyle(), ui::TableViewCellSelectionStyle::None);
    } else {
      auto* sel = dynamic_cast<ui::ImageView*>(cell->selectedBackgroundView());
      ASSERT_NE(sel, nullptr);
      EXPECT_TRUE(sel->image().samePixels(gSettingsCellImages[static_cast<std::size_t>(c.selected)].image));
      EXPECT_EQ(cell->selectionStyle(), ui::TableViewCellSelectionStyle::Gray);
    }
  }
  cell->setCheckmark(true);
  EXPECT_NE(cell->accessoryView(), nullptr);
  cell->setCheckmark(false);
  EXPECT_EQ(cell->accessoryView(), nullptr);
  // Selected text stays white.
  cell->setPosition(3, true);
  cell->setSelected(true);
  EXPECT_EQ(cell->textLabel().textColor().color(), gfx::Color::white());
}

TEST(CellBackgroundViewTest, EachPositionDrawsItsSlices) {
  using P = CellBackgroundView::Piece;
  const gfx::Size view{300, 44}, piece{10, 14};
  // A slice that was not placed comes back as the null rectangle, so the tests can also ask for
  // its absence.
  auto find = [](const std::vector<CellBackgroundView::Placement>& v, P p) {
    for (auto& pl : v) if (pl.piece == p) return pl.rect;
    return gfx::Rect::null();
  };
  // Position 0 is a closed box of nine slices. The centre is what the corners leave over: 300 - 2
  // * 10 = 280 wide and 44 - 2 * 14 = 16 high.
  auto box = CellBackgroundView::placements(0, view, piece, 2);
  EXPECT_EQ(box.size(), 9u);
  EXPECT_EQ(find(box, P::C), gfx::Rect(10, 14, 280, 16));
  EXPECT_EQ(find(box, P::BR), gfx::Rect(290, 30, 10, 14));
  // The first row is open at the bottom, so its sides run from 14 down to the lower edge, 30
  // points.
  auto top = CellBackgroundView::placements(1, view, piece, 2);
  EXPECT_EQ(find(top, P::ML), gfx::Rect(0, 14, 10, 30));
  EXPECT_TRUE(find(top, P::BM).isNull());
  // The last row is open at the top and begins with the separator. Its centre starts at 0 and ends
  // above the lower edge slices, at 44 - 14 = 30.
  auto bottom = CellBackgroundView::placements(2, view, piece, 2);
  EXPECT_EQ(find(bottom, P::Separator), gfx::Rect(0, 0, 300, 2));
  EXPECT_EQ(find(bottom, P::C), gfx::Rect(10, 0, 280, 30));
  // A middle row has no rounded ends, so its side slices take the full height of 44.
  auto middle = CellBackgroundView::placements(3, view, piece, 2);
  EXPECT_EQ(middle.size(), 4u);
  EXPECT_EQ(find(middle, P::MR), gfx::Rect(290, 0, 10, 44));
  // Position 4 draws nothing but a line along the lower edge, at 44 - 2 = 42.
  auto plain = CellBackgroundView::placements(4, view, piece, 2);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].rect, gfx::Rect(0, 42, 300, 2));
  // For a selected row the centre slice is stretched over the entire view, without corners.
  auto selected = CellBackgroundView::placements(5, view, piece, 2);
  ASSERT_EQ(selected.size(), 2u);
  EXPECT_EQ(selected[0].piece, P::C);
  EXPECT_EQ(selected[0].rect, gfx::Rect(0, 0, 300, 44));
  EXPECT_TRUE(CellBackgroundView::placements(6, view, piece, 2).empty());
}

TEST_F(SettingsCellsTest, ABackgroundSetToItsOwnPositionIsNotRedrawn) {
  auto cell = ui::allocate<CustomCell>();
  cell->initWithStyle(ui::TableViewCellStyle::Default, "row");
  // The cell was asked for the Default style but uses Value1 whatever it is given here.
  EXPECT_EQ(cell->style(), ui::TableViewCellStyle::Value1);
  CellBackgroundView& bg = *cell->cellBackground();
  EXPECT_TRUE(cell->selectedCellBackground()->isSelect());
  bg.setPosition(4);
  // Drawing once clears the mark for redrawing. Without this step the mark would still be set from
  // before, and the check after the second setPosition(4) would say nothing.
  bg.displayIfNeeded(2);
  EXPECT_FALSE(bg.needsDisplay());
  bg.setPosition(4);
  EXPECT_FALSE(bg.needsDisplay());
  bg.setPosition(5);
  EXPECT_TRUE(bg.needsDisplay());
  cell->setCheckMark();
  EXPECT_NE(cell->accessoryView(), nullptr);
  cell->setUnCheck();
  EXPECT_EQ(cell->accessoryView(), nullptr);
}

TEST_F(SettingsCellsTest, PagesHaveTallerFirstHeadersAndAFooterOnlyAtTheEnd) {
  openScreen(-1);
  SettingsView& list = *headAs<SettingsView>();
  ui::TableView& t = *list.settingsTable();
  const float header = static_cast<float>(dimenInt("TABLEVIEW_SECTION_HEADER_HEIGHT"));
  // Naming the base class skips virtual dispatch, so this tests the height of UIView_Settings
  // itself and not one that the list may put in its place.
  EXPECT_EQ(list.UIView_Settings::tableViewHeightForHeaderInSection(t, 0), header + 10);
  EXPECT_EQ(list.UIView_Settings::tableViewHeightForHeaderInSection(t, 1), header);
  EXPECT_EQ(list.tableViewHeightForFooterInSection(t, 0), 0);
  // Section 2 is the last one of this list, and the only one of the two asked about that has a
  // footer.
  EXPECT_EQ(list.tableViewHeightForFooterInSection(t, 2), dimenInt("TABLEVIEW_SECTION_FOOTER_HEIGHT"));
  EXPECT_EQ(list.getRowHeightWithIndexPath({1, 3}), loadImageWithName("settings_list_item.png").size().height / 2);
  // The table keeps half the slider margin off each side of the page.
  const float m = static_cast<float>(dimenInt("SLIDER_ROW_WITH_ICONS_HMARGIN") / 2);
  EXPECT_EQ(t.frame(), gfx::Rect(m, 0, 375 - 2 * m, 623));
}

TEST_F(SettingsCellsTest, BottomAlignedTitlesKeepTheirMargins) {
  auto label = ui::make<UILabel_VerticalAlignmentSupported>(gfx::Rect(0, 0, 200, 30));
  label->setFont(gfx::Font::systemFont(12));
  label->setText("Sound FX");
  label->setLeftMargin(16);
  label->setBottomMargin(4);
  label->setVerticalAlignment(UILabel_VerticalAlignmentSupported::kAlignBottom);
  const gfx::Rect r = label->textRectForBounds(label->bounds(), 1);
  EXPECT_EQ(r.origin.x, 16);
  // The text ends 4 points above the lower edge of the 30-point label, at 26.
  EXPECT_FLOAT_EQ(r.maxY(), 26);
  label->setVerticalAlignment(UILabel_VerticalAlignmentSupported::kAlignTop);
  // The bottom margin of 4 has no effect on top alignment, so the text starts at 0.
  EXPECT_EQ(label->textRectForBounds(label->bounds(), 1).origin.y, 0);
  // An alignment the label does not know gives the bounds unchanged, without the margins.
  label->setVerticalAlignment(7);
  EXPECT_EQ(label->textRectForBounds(label->bounds(), 1), label->bounds());
  label->setTextAlignment(gfx::TextAlignment::Right);
  label->setVerticalAlignment(UILabel_VerticalAlignmentSupported::kAlignMiddle);
  const gfx::Rect right = label->textRectForBounds(label->bounds(), 1);
  // Right-aligned text is measured back from the right edge, 200, and cut to a whole point. The
  // left margin of 16 does not move it.
  EXPECT_EQ(right.origin.x, std::trunc(200 - right.size.width));
}

}  // namespace
}  // namespace settingstest
