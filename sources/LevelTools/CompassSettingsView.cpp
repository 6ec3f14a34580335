// The compass's settings page: the heading type row and its picker.
#include "LevelTools/CompassSettingsView.h"

#include "App/EventNames.h"
#include "App/GlobalInfo.h"
#include "App/SettingsKeys.h"
#include "Platform/UI/Label.h"

namespace {

// Shows the current heading type in a single row and, when it is tapped, posts a request for the
// option picker. The page keeps no copy of the type: the cell reads it from gGlobalInfo whenever
// the table asks for it, so both observers only need to reload the table.
const char* headingTypeName(std::int64_t type) { return type == 0 ? "True north" : "Magnetic north"; }

}  // namespace

void CompassSettingsView::initWithFrame(const gfx::Rect& frame) {
  UIView_Settings::initWithFrame(frame);
  // Set before initSubviews connects the data source; the count would otherwise still be 0 and the
  // row would not appear.
  sectionRows[0] = 1;
  observeCloseUnitPicker();
  mHeadingTypeObserver = core::NotificationCenter::defaultCenter().addObserver(
      kNotifyUpdateCompassHeadingType, [this](const core::Notification&) { refreshData(); });
  initSubviews();
}

void CompassSettingsView::initSubviews() {
  UIView_Settings::initSubviews();
  // The base call above has to come first, because it creates the table. The references are weak
  // since the page owns the table, and strong ones would keep both alive.
  mSettingsTable->setDelegate(weakAs<ui::TableViewDelegate>());
  mSettingsTable->setDataSource(weakAs<ui::TableViewDataSource>());
}

void CompassSettingsView::refreshData() { UIView_Settings::refreshData(); }

std::shared_ptr<ui::View> CompassSettingsView::tableViewViewForHeaderInSection(ui::TableView&, int section) {
  return section == 0 ? makeSectionHeader("Heading") : nullptr;
}

std::shared_ptr<ui::TableViewCell> CompassSettingsView::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                                       const ui::IndexPath& indexPath) {
  if (indexPath.section != 0 || indexPath.row != 0) return nullptr;
  std::shared_ptr<UITableViewCellCustom> cell = dequeueCell(tableView, indexPath);
  if (!cell) {
    cell = makeOpeningCell(indexPath);
    // Makes the row gray whether or not its slot has a selected picture; playClickIfSelectable
    // relies on this style.
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    cell->textLabel().setText("Type");
  }
  if (ui::Label* detail = cell->detailTextLabel()) {
    // Outside the branch above on purpose: a reused cell still shows the type from its last
    // display.
    detail->setText(headingTypeName(gGlobalInfo[kSettingCompassHeadingType].integerValue()));
  }
  return cell;
}

void CompassSettingsView::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  if (indexPath.section != 0 || indexPath.row != 0) return;
  playClickIfSelectable(tableView.cellForRowAtIndexPath(indexPath));
  tableView.deselectRowAtIndexPath(indexPath, true);
  core::Value object = core::Value::emptyDictionary();
  // The picker type tells the receiver which options are wanted. No choice comes back here; the
  // reload on kNotifyCloseUnitPicker reads the setting again.
  object.set("pickerType", core::Value(kHeadingTypePickerType));
  object.set("title", core::Value("Heading Type"));
  core::NotificationCenter::defaultCenter().post(kNotifyOpenUnitPicker, object);
}
