// The time-signature popup.
#include "TimeTools/MeterListView.h"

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

// Offers a fixed list of time signatures and stores the tapped one as two settings, beats and note
// value. Rows are indexes into mMeterList, which initInfo fills, so it has to run before the table
// is built. The checked row is not kept anywhere: currentRow works it out from the settings each
// time. A row tap saves and reports true, a touch on the veil reports false.
const std::vector<std::string>& MeterListView::meterList() {
  static const std::vector<std::string> list = {
      "1/2", "2/2", "3/2", "4/2", "5/2", "6/2", "7/2", "8/2", "9/2", "10/2", "11/2", "12/2", "13/2", "1/4", "2/4",
      "3/4", "4/4", "5/4", "6/4", "7/4", "8/4", "9/4", "10/4", "11/4", "12/4", "13/4", "3/8", "6/8", "9/8", "12/8"};
  return list;
}

void MeterListView::initWithFrame(const gfx::Rect& frame, int leftMargin, int rightMargin, gfx::Point anchorPoint) {
  initInfo();
  BaseActionView::initWithFrame(frame, leftMargin, rightMargin, anchorPoint);
}

// Leaves mDelegate alone, so this method does not undo an earlier setDelegate.
void MeterListView::initInfo() {
  mVisibleRowCount = 8;
  mRowHeight = dimenInt("GENERAL_TABLEVIEW_ROW_HEIGHT");
  mMeterList = meterList();
}

void MeterListView::initSubviewsOfBorderView() {
  const int c = MetronomeListRow::cornerCap(*mBorderView);
  // With mWidth 320, margins of 10 and a corner cap of 8, the table is 320 - 20 - 16 = 284 wide.
  const float width = static_cast<float>(mWidth - mLeftMargin - mRightMargin - 2 * c);
  mTableView = MetronomeListRow::makeTable(static_cast<float>(c), width, mVisibleRowCount, mRowHeight,
                                           weakAs<ui::TableViewDataSource>(), weakAs<ui::TableViewDelegate>());
  selectedRow();
  mBorderView->addSubview(mTableView);
  BaseActionView::initSubviewsOfBorderView();
}

int MeterListView::currentRow() const {
  // The clamped reader: a hand-edited "20" or "x" shows the nearest listed signature or none.
  const std::string current =
      std::to_string(MetronomeSettings::meter()) + "/" + std::to_string(MetronomeSettings::noteValue());
  // Whole strings are compared: 6 beats of note value 8 give "6/8", which is row 27. A pair that
  // is not listed, such as "5/8", falls through to row 0, so "1/2" is the row then checked.
  for (std::size_t i = 0; i < mMeterList.size(); ++i) {
    if (mMeterList[i] == current) return static_cast<int>(i);
  }
  return 0;
}

void MeterListView::selectedRow() {
  const ui::IndexPath p = ui::IndexPath::forRow(currentRow(), 0);
  mTableView->selectRowAtIndexPath(p, false, ui::TableViewScrollPosition::Bottom);
}

int MeterListView::tableViewNumberOfRowsInSection(ui::TableView&, int section) {
  return section == 0 ? static_cast<int>(mMeterList.size()) : 0;
}

float MeterListView::tableViewHeightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return static_cast<float>(mRowHeight);
}

std::shared_ptr<ui::TableViewCell> MeterListView::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                                 const ui::IndexPath& p) {
  if (p.row < 0 || p.row >= static_cast<int>(mMeterList.size())) return nullptr;
  auto cell = std::dynamic_pointer_cast<CustomCell>(tableView.dequeueReusableCellWithIdentifier("Cell"));
  // Colours and font are set once per cell; text and check mark are set on every pass, because a
  // reused cell still shows those of another row.
  if (!cell) {
    cell = MetronomeListRow::make("Cell", tableView.bounds().size.width, static_cast<float>(mRowHeight));
    cell->textLabel().setTextColor(gfx::Color::white());
    cell->textLabel().setBackgroundColor(gfx::Color::clear());
    cell->textLabel().setFont(gfx::Font::boldSystemFont(14));
  }
  cell->textLabel().setText(mMeterList[static_cast<std::size_t>(p.row)]);
  MetronomeListRow::setChecked(*cell, p.row == currentRow());
  return cell;
}

void MeterListView::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& p) {
  if (p.row < 0 || p.row >= static_cast<int>(mMeterList.size())) return;
  // Takes the tapped row directly, because currentRow() still gives the old signature until the
  // settings below are written. It also plays the click.
  MetronomeListRow::checkChosenRow(tableView, static_cast<int>(mMeterList.size()), p.row);
  const std::string& entry = mMeterList[static_cast<std::size_t>(p.row)];
  // "12/8" has its slash at position 2 and splits into "12" and "8". An entry added to the list
  // needs a slash too, or both settings would get the whole text.
  const std::size_t slash = entry.find('/');
  gGlobalInfo.set(kSettingMetronomeMeter, entry.substr(0, slash));
  gGlobalInfo.set(kSettingMetronomeSubBeat, entry.substr(slash + 1));
  saveGlobalInfoOnly();
  // Comes after the save, so a delegate that reads the settings in its callback gets the new
  // signature.
  report(true);
}

void MeterListView::touchesBegan(const ui::TouchSet& touches, const ui::Event&) {
  if (!MetronomeListRow::isVeilTouch(touches, *this)) return;
  MetronomeListRow::clickIfSoundOn();
  report(false);
}

void MeterListView::report(bool changed) {
  // With the delegate gone the popup stays as it is and nothing is called.
  auto delegate = mDelegate.lock();
  if (!delegate) return;
  // The screen takes the popup away while it hears the answer.
  auto keep = shared_from_this();
  delegate->meterListView(*this, changed);
}
