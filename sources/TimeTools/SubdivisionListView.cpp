// The subdivision popup.
#include "TimeTools/SubdivisionListView.h"

#include <cmath>

#include "App/Dimens.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "App/SoundEffects.h"
#include "Common/CustomCell.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Touch.h"
#include "TimeTools/MetronomeListRow.h"
#include "TimeTools/MetronomeSettings.h"

namespace {

// Shows a table of note glyphs in an arrowed box over a dimmed background, and turns a row tap
// into the stored subdivision. Setup has a fixed order: row sizes and glyphs, then the box at the
// anchor point, then the table, whose bottom edge sets the final height of the box. The checked
// row is read from the stored setting, so no member holds the choice. A row tap and a veil touch
// both end in report, which tells the delegate which of the two happened.
constexpr int kGlyphTag = 3;

}  // namespace

const std::vector<std::string>& SubdivisionListView::subdivisionList() {
  static const std::vector<std::string> list = {"q", "n", "T", "y"};
  return list;
}

void SubdivisionListView::initWithFrame(const gfx::Rect& frame, gfx::Point anchorPoint) {
  BaseView::initWithFrame(frame);
  setBackgroundColor(gfx::Color(0, 0, 0, 0.4f));
  mArrowPosition = anchorPoint;
  const float w = bounds().size.width;
  // Casting NaN or a float beyond the int range is undefined, so such a width becomes 0.
  mWidth = std::fabs(w) < 1e9f ? static_cast<int>(w) : 0;
  initInfo();
  initSubviews();
  initSubviewsOfBorderView();
}

void SubdivisionListView::initInfo() {
  mVisibleRowCount = 4;
  mRowHeight = dimenInt("GENERAL_TABLEVIEW_ROW_HEIGHT");
  mSubdivisionList = subdivisionList();
}

void SubdivisionListView::initSubviews() {
  // Multiplying before the integer division keeps precision: a picker width of 100 gives 66, while
  // 2 / 3 alone would give 0.
  const float width = static_cast<float>(dimenInt("GENERAL_PICKER_WIDTH") * 2 / 3);
  // The height of 100 is provisional; initSubviewsOfBorderView replaces it once the table exists.
  mBorderView = ui::make<UIBorderView>(gfx::Rect(mArrowPosition.x, mArrowPosition.y, width, 100.0f), kBorderAnchorLeft, 0.0f);
  mBorderView->setUserInteractionEnabled(true);
  // The arrow's middle level with the anchor.
  gfx::Rect f = mBorderView->frame();
  // With the anchor at y 200, a corner cap of 10 and an arrow cap of 20, the box starts at 180.
  f.origin.y = mArrowPosition.y - mBorderView->getCornerCapSize() - mBorderView->getArrowCapSize() / 2;
  mBorderView->setFrame(f);
  addSubview(mBorderView);
}

void SubdivisionListView::initSubviewsOfBorderView() {
  const int c = MetronomeListRow::cornerCap(*mBorderView);
  const float width = mBorderView->bounds().size.width - 2 * mBorderView->getCornerCapSize();
  mTableView = MetronomeListRow::makeTable(static_cast<float>(c), width, mVisibleRowCount, mRowHeight,
                                           weakAs<ui::TableViewDataSource>(), weakAs<ui::TableViewDelegate>());
  selectedRow();
  mBorderView->addSubview(mTableView);
  gfx::Rect f = mBorderView->frame();
  // Only the height changes, so the origin set in initSubviews stays. A table ending at 180 with c
  // at 10 gives 190.
  f.size.height = mTableView->frame().maxY() + static_cast<float>(c);
  mBorderView->setFrame(f);
}

// The setting counts clicks from 1 and rows count from 0, so three clicks is row 2.
int SubdivisionListView::currentRow() const { return MetronomeSettings::subdivision() - 1; }

void SubdivisionListView::selectedRow() {
  mTableView->selectRowAtIndexPath(ui::IndexPath::forRow(currentRow(), 0), false, ui::TableViewScrollPosition::Bottom);
}

int SubdivisionListView::tableViewNumberOfRowsInSection(ui::TableView&, int section) {
  return section == 0 ? static_cast<int>(mSubdivisionList.size()) : 0;
}

float SubdivisionListView::tableViewHeightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return static_cast<float>(mRowHeight);
}

std::shared_ptr<ui::TableViewCell> SubdivisionListView::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                                       const ui::IndexPath& p) {
  if (p.row < 0 || p.row >= static_cast<int>(mSubdivisionList.size())) return nullptr;
  auto cell = std::dynamic_pointer_cast<CustomCell>(tableView.dequeueReusableCellWithIdentifier("Cell"));
  // The label is built once per cell and found again by its tag. Text and check mark are set on
  // every pass, because a reused cell still carries those of its former row.
  if (!cell) {
    cell = MetronomeListRow::make("Cell", tableView.bounds().size.width, static_cast<float>(mRowHeight));
    auto glyph = ui::make<ui::Label>(gfx::Rect(10, 5, 100, 25));
    glyph->setTag(kGlyphTag);
    glyph->setFont(gfx::Font("MusiSync", 25));
    glyph->setTextColor(gfx::Color::white());
    glyph->setBackgroundColor(gfx::Color::clear());
    glyph->setUserInteractionEnabled(false);
    cell->contentView().addSubview(glyph);
  }
  if (auto* glyph = dynamic_cast<ui::Label*>(cell->viewWithTag(kGlyphTag))) {
    glyph->setText(mSubdivisionList[static_cast<std::size_t>(p.row)]);
  }
  MetronomeListRow::setChecked(*cell, p.row == currentRow());
  return cell;
}

void SubdivisionListView::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& p) {
  if (p.row < 0 || p.row >= static_cast<int>(mSubdivisionList.size())) return;
  MetronomeListRow::checkChosenRow(tableView, static_cast<int>(mSubdivisionList.size()), p.row);
  // Stored before report, so a delegate that reads the setting gets the new value. Tapping the row
  // already chosen also reports true.
  gGlobalInfo.set(kSettingMetronomeSubdivision, std::to_string(p.row + 1));
  saveGlobalInfoOnly();
  report(true);
}

void SubdivisionListView::touchesBegan(const ui::TouchSet& touches, const ui::Event&) {
  if (!MetronomeListRow::isVeilTouch(touches, *this)) return;
  MetronomeListRow::clickIfSoundOn();
  report(false);
}

void SubdivisionListView::report(bool changed) {
  auto delegate = mDelegate.lock();
  if (!delegate) return;
  // The delegate may release the popup inside the callback; this reference keeps it alive until
  // the call returns.
  auto keep = shared_from_this();
  delegate->subdivisionListView(*this, changed);
}
