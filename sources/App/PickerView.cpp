// The option picker page: rows, check mark, and committing a choice.
#include "App/PickerView.h"

#include "App/Dimens.h"
#include "App/EventNames.h"
#include "App/SharedFunctions.h"
#include "App/SoundEffects.h"
#include "Common/CustomAlertView.h"
#include "Platform/Core/Paths.h"
#include "Platform/Devices/LocationManager.h"

namespace {
// Shows the rows of one picker type and stores the tapped choice. Setting up builds a PickerTable,
// connects the table view to this view and scrolls to the stored row. A tap schedules
// performWhenSelectUnit, which stores the value and posts the notifications that close the picker
// or announce the change. The check mark is read back from the dictionary each time, so no
// separate selection has to be kept in step.
void post(const char* name) { core::NotificationCenter::defaultCenter().post(name); }
}  // namespace

void PickerView::initWithFrame(const gfx::Rect& frame) { initWithFrame(frame, 0); }

void PickerView::initWithFrame(const gfx::Rect& frame, std::int32_t andType) {
  UIView_Settings::initWithFrame(frame);
  mPickerType = andType;
  if (mPickerType == 31) {
    // The callback captures a bare this, so the observation must not outlive the view.
    mHeadingObserver = core::NotificationCenter::defaultCenter().addObserver(
        kNotifyUpdateCompassHeadingType, [this](const core::Notification&) { reloadData(); });
  }
  // Has to exist before the data source is connected, because the row callbacks dereference it.
  mTable = std::make_unique<PickerTable>(mPickerType, core::Paths::shared().bundleFolder());
  initSubviews();
  mSettingsTable->setDataSource(weakAs<ui::TableViewDataSource>());
  mSettingsTable->setDelegate(weakAs<ui::TableViewDelegate>());
  // The stored row at the top; a stored value that names no row scrolls nowhere.
  reloadData();
  // Lays the rows out first, so that the scroll below works on their final positions.
  layoutIfNeeded();
  mSettingsTable->scrollToRowAtIndexPath({0, getCurrentValue()}, ui::TableViewScrollPosition::Top, false);
}

std::int32_t PickerView::getCurrentValue() const {
  const core::Value* dict = mTable->targetDictionary();
  // With no open timer to read from, row 0 counts as the current one.
  return dict ? mTable->currentRow(*dict) : 0;
}

void PickerView::reloadData() {
  if (mSettingsTable) mSettingsTable->reloadData();
}

int PickerView::tableViewNumberOfRowsInSection(ui::TableView&, int section) {
  return section == 0 ? mTable->rowCount() : 0;
}

float PickerView::tableViewHeightForHeaderInSection(ui::TableView&, int) {
  return dimenFloat("TABLEVIEW_SECTION_HEADER_NO_TITLE_HEIGHT");
}

// True only when the device can give a heading but gIsHeadingAvailable is off. Without heading
// support it is false, and the first row stays selectable.
bool PickerView::isTrueNorthRefused() { return dev::LocationManager::headingAvailable() && !gIsHeadingAvailable; }

std::shared_ptr<ui::TableViewCell> PickerView::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                              const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<UITableViewCellCustom>(tableView.dequeueReusableCellWithIdentifier("cellID"));
  if (!cell) {
    cell = ui::allocate<UITableViewCellCustom>();
    cell->initWithStyle(ui::TableViewCellStyle::Default, "cellID");
  }
  const std::int32_t rows = mTable->rowCount();
  cell->setPosition(settingsCellPosition(rows, indexPath.row), true);
  const std::size_t r = static_cast<std::size_t>(indexPath.row);
  cell->textLabel().setText(mTable->isValidRow(indexPath.row) ? mTable->labels()[r] : std::string());
  // Cells are reused, so the white text is set every time; otherwise a cell greyed for a refused
  // row could stay grey elsewhere. The selection style below is set again for the same reason.
  cell->textLabel().setTextColor(gfx::Color::white());
  cell->setTextHighlightedColor(gfx::Color::white());
  if (mPickerType == 31) {
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Blue);
    if (indexPath.row == 0 && isTrueNorthRefused()) {
      cell->textLabel().setTextColor(gfx::Color::gray(0.33f));
      cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    }
  }
  cell->setCheckmark(indexPath.row == getCurrentValue());
  return cell;
}

void PickerView::tableViewDidSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (indexPath.section != 0) return;
  auto* loop = core::RunLoop::main();
  if (!loop) return;
  // The commit runs after the tap's handling has returned; leaving the picker drops it.
  const ui::IndexPath path = indexPath;
  // The row is captured by value, since the index path passed in may be gone when the commit runs.
  auto commit = [this, path] { performWhenSelectUnit(path); };
  mPendingCommit = PickerTable::isSoundType(mPickerType) ? loop->callAfter(kSoundCommitDelay, commit)
                                                         : loop->callNextTurn(commit);
}

void PickerView::store(const core::Value& value) {
  // With no target dictionary the choice is dropped silently.
  if (core::Value* dict = mTable->targetDictionary()) dict->set(mTable->key(), value);
}

void PickerView::performWhenSelectUnit(const ui::IndexPath& indexPath) {
  const std::int32_t r = indexPath.row;
  if (mSettingsTable) mSettingsTable->deselectRowAtIndexPath(indexPath, true);
  if (!mTable->isValidRow(r)) return;
  // Posting may take the picker off the stack; it stays alive until the commit has returned.
  auto keep = weak_from_this().lock();
  const core::Value value = mTable->valueForRow(r);
  const std::int32_t t = mPickerType;
  // Comes before any store, so a refused choice leaves the old setting and its check mark as they
  // were.
  if (t == 31 && r == 0 && isTrueNorthRefused()) {
    auto alert = std::make_shared<CustomAlertView>();
    alert->initWithMessage(kHeadingRefusal, {"Close"});
    alert->show();
    return;
  }
  if (t == 21) {
    post(kNotifyUpdateSettingsChanged);
    store(value);
    post(kNotifyCloseUnitPicker);
  } else if (t == 29) {
    // Stored before either notification, so a listener that reads the setting gets the new unit.
    store(value);
    post(kNotifyCloseUnitPicker);
    post(kNotifyUpdateSettingsChanged);
  } else if (t == 24) {
    store(value);
    post(kUpdateAxisSetting);
    post(kNotifyCloseUnitPicker);
  } else if (t == 22 || t == 23) {
    // The sound types post no closing notification, so the user can go on listening. The reload
    // after the store moves the check mark.
    store(value);
    reloadData();
    playSoundPreview(value.stringValue(), PickerTable::soundFolder(t), true);
    post(kUpdateAxisSetting);
  } else if (t == 30 || (t >= 26 && t <= 28)) {
    store(value);
    reloadData();
    // Row 0 is "No sound", which names no file, so choosing it silences a running preview.
    if (r == 0) {
      stopSoundPreview();
    } else {
      // The teslameter alert, type 30, loops until stopped; the metronome beats play once.
      playSoundPreview(value.stringValue(), PickerTable::soundFolder(t), t == 30);
    }
    post(kUpdateAxisSetting);
  } else {
    store(value);
    post(kNotifyCloseUnitPicker);
  }
}
